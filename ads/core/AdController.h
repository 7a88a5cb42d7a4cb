#pragma once
#include "ads/core/AdCacheSlot.h"
#include "ads/core/AdEventListenerAdapter.h"
#include "ads/core/IAdSettingsProvider.h"
#include "ads/core/PriorityList.h"
#include "ads/records/InterstitialStats.h"
#include "ads/records/VideoStats.h"
#include "engine/loop/Routine.h"
#include "foundation/Event.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The generic core of the ad system: it owns the cache slots, one waterfall per
// waterfall id (shared by the slots of that id), a cache list per ad type with its
// show pointer, and the list of its listeners. It decides whether an ad may show at
// a location (availability, impression limits, the new player's grace period, the
// time between interstitials), picks the slot round robin, keeps the slots cached
// and checks every 10 to 30 seconds of game time for slots that lost their ad. Its
// reactions to the providers' outcomes are its EventHandler's. The statistics
// belong to the save record; the controller changes them in place. Main thread.
namespace Tessal::Common::Ads {

class AdController {
public:
    static constexpr int32_t DEFAULT_NUMBER_OF_VIDEO_ADS_TO_CACHE = 2;
    static constexpr int32_t DEFAULT_NUMBER_OF_INTERSTITIALS_TO_CACHE = 1;
    static constexpr float DEFAULT_AD_EXPIRY_MIN_CHECK_INTERVAL = 10.0f;
    static constexpr float DEFAULT_AD_EXPIRY_MAX_CHECK_INTERVAL = 30.0f;
    static constexpr const char* ONLINE_SETTINGS_KEY_AD_MIN_EXPIRY_CHECK_INTERVAL = "ad_expiry_min_check_interval";
    static constexpr const char* ONLINE_SETTINGS_KEY_AD_MAX_EXPIRY_CHECK_INTERVAL = "ad_expiry_max_check_interval";

    // The developer popup's switch: a caching pass recaches slots that hold an ad.
    // A build for players has no such popup: the switch is a constant there.
#ifdef RUNNER_RELEASE_BUILD
    static constexpr bool forceRefreshAdSystem = false;
#else
    static inline bool forceRefreshAdSystem = false;
#endif

    class CacheList {
    public:
        explicit CacheList(int32_t capacity) : capacity(capacity) { list.reserve(static_cast<size_t>(capacity)); }
        void Add(AdCacheSlot* slot) { list.push_back(slot); }
        int32_t count() const { return static_cast<int32_t>(list.size()); }
        AdCacheSlot* GetSlotToShow() const {
            return list.empty() ? nullptr : list[static_cast<size_t>(_slotToShowNext)];
        }
        void AdvanceShowPointer() {
            if (++_slotToShowNext >= count()) _slotToShowNext = 0;
        }
        int32_t slotToShowNext() const { return _slotToShowNext; }

        std::vector<AdCacheSlot*> list;
        const int32_t capacity;

    private:
        int32_t _slotToShowNext = 0;
    };

    // Counts impressions, stamps the interstitial times, restarts the expiry check,
    // and counts failures against the waterfall's current provider.
    class EventHandler : public AdEventListenerAdapter {
    public:
        explicit EventHandler(AdController& controller) : _controller(controller) {}

        void ShowedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                      const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) override;
        void CachedAd(AdType, const std::string&, const std::string&, const AdCacheSlotInfo*, bool) override {}
        void DismissedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                         const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) override;
        void FailedToCacheAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                             const AdCacheSlotInfo* adCacheSlotInfo) override;
        void FailedToShowAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                            const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) override;
        void FailedToInitAdProvider(const std::string& providerID) override;
        void CachingTimedOut(AdType adType, const std::string& providerID, const std::string& providerTier,
                             const AdCacheSlotInfo* adCacheSlotInfo) override;

        void HandleFail(const std::string& providerID, const std::string& providerTier,
                        const AdCacheSlotInfo* adCacheSlotInfo);
        bool IncrementFailCount(const std::string& waterfallID);

    private:
        AdController& _controller;
    };

    AdController(std::shared_ptr<IAdSettingsProvider> settings, const std::vector<const AdCacheSlotInfo*>& adCacheSlots,
                 std::shared_ptr<InterstitialStats> interstitialStats, std::shared_ptr<VideoStats> videoStats);
    ~AdController();
    AdController(const AdController&) = delete;
    AdController& operator=(const AdController&) = delete;

    void AddEventListener(IAdEventListener* listener);
    void RemoveEventListener(IAdEventListener* listener);
    void UpdateStats(std::shared_ptr<InterstitialStats> interstitialStats, std::shared_ptr<VideoStats> videoStats);
    void RestartCacheCoroutine();

    void Cache(AdCacheSlot* specificCacheSlot = nullptr);
    bool IsCached(const AdLocationInfo* adLocationInfo);
    bool IsCaching(const AdCacheSlotInfo* adCacheSlotInfo);
    std::vector<AdCacheSlot*> GetCachedSlots(AdType adType) const;
    bool Show(const AdLocationInfo* adLocationInfo);
    void ChangeToNextProvider();

    AdCacheSlot* GetAdCacheSlotFromID(const std::string& adCacheSlotId) const;
    std::string GetWaterfallID(const AdCacheSlotInfo* adCacheSlotInfo);
    PriorityList* CreatePriorityListForID(const std::string& waterfallID, AdType adType,
                                          const AdCacheSlotInfo* adCacheSlotInfo);
    bool HasPriorityListChanged(const AdCacheSlot& adCacheSlot);
    void UpdatePriorityListForID(const std::string& waterfallID, AdType adType, const AdCacheSlotInfo* adCacheSlotInfo);
    PriorityList* GetPriorityList(const std::string& waterfallID) const;
    std::shared_ptr<AdProviderInfo> GetCurrentProviderInfo(const AdCacheSlot& adCacheSlot);
    AbstractAdProvider* GetCurrentProvider(const AdCacheSlot& adCacheSlot);
    std::string GetCurrentProviderIDForCacheSlot(const AdCacheSlotInfo* info);
    std::string GetCurrentProviderTierForCacheSlot(const AdCacheSlotInfo* info) const;
    std::string GetHighestPriorityCachedProviderTierForSlot(const AdCacheSlotInfo* info) const;
    std::optional<std::vector<std::shared_ptr<AdProviderInfo>>>
    GetProvidersForCacheSlot(const AdCacheSlot& adCacheSlot) const;
    bool GetAvailabilityForLocation(const std::string& locationID);
    bool GetAvailabilityForAdCacheSlot(const std::string& cacheSlotId);
    bool AreInterstitialsAllowed() {
        return _settings->AreInterstitialsAllowed();
    }
    // Seconds after the first install before the first interstitial.
    uint32_t GetGracePeriodValue() {
        return _settings->GetGracePeriodValue();
    }
    bool IsImpressionLimitReached(AdType adType, ImpressionLimitType type);
    int32_t GetImpressionLimit(AdType adType, ImpressionLimitType type) {
        return _settings->GetImpressionLimit(adType, type);
    }
    bool HasPriorityListWrapped(const std::string& cacheSlotId) const;
    std::string GetNextProviderInWaterfall(const AdLocationInfo* adLocationInfo) const;
    // Two lines per slot: its id with its current provider, then whether it holds an ad.
    std::string GetInfo();

    // The tester screens'.
    void SetDebugPriorityListVersion(AdType adType, const std::string& version) {
        _settings->SetDebugPriorityListVersion(adType, version);
    }
    OrderedMap<std::string, bool>& GetDebugProviderListState(AdType adType) {
        return _settings->GetDebugProviderListState(adType);
    }
    std::string GetDebugProviderId(const std::string& providerID) {
        return _settings->GetDebugProviderId(providerID);
    }
    bool IsCachedDebug(const AdCacheSlotInfo* info) const;
    bool IsProviderCachedDebug(const AdProviderInfo& entry, const AdCacheSlotInfo* info) const;
    bool IsProviderCachingDebug(const AdProviderInfo& entry, const AdCacheSlotInfo* info) const;
    std::optional<std::vector<std::shared_ptr<AdProviderInfo>>>
    DebugGetProviderListForSlot(const AdCacheSlotInfo* info) const;
    void DebugShowAdOnSlot(const AdCacheSlotInfo* info);
    void DebugCacheAdOnSlot(const AdCacheSlotInfo* info);
    void DebugShowAdForProvider(const AdProviderInfo& entry, const AdCacheSlotInfo* info);
    void DebugCacheAdForProvider(const AdProviderInfo& entry, const AdCacheSlotInfo* info);
    std::string DebugGetCacheIdForProvider(const AdProviderInfo& entry, const AdCacheSlotInfo* info) const;

    bool allowReCacheOnFail = true;

    const std::vector<std::unique_ptr<AdCacheSlot>>& adCacheSlots() const {
        return _adCacheSlots;
    }
    const CacheList& cacheList(AdType adType) const;
    bool isExpiryCheckRunning() const;

private:
    friend class EventHandler;

    engine::Routine CheckCacheExpiredCoroutine();
    CacheList& MutableCacheList(AdType adType);
    AdStats& StatsFor(AdType adType);
    template <class Call>
    void Tell(Call call);

    std::shared_ptr<IAdSettingsProvider> _settings;
    std::vector<std::unique_ptr<AdCacheSlot>> _adCacheSlots;
    OrderedMap<std::string, std::unique_ptr<PriorityList>> _idToPriorityList;
    DateTime _timeOfLastInterstitial;
    OrderedMap<const AdLocationInfo*, DateTime> _timeOfLastAdAtLocation;
    std::shared_ptr<InterstitialStats> _interstitialStats;
    std::shared_ptr<VideoStats> _videoStats;
    std::vector<IAdEventListener*> _eventListeners;
    // Video first, then interstitial.
    std::vector<std::pair<AdType, CacheList>> _cacheLists;
    engine::RoutineHandle _checkCachesCoroutine;
    Connection _constantsConnection;
};

} // namespace Tessal::Common::Ads
