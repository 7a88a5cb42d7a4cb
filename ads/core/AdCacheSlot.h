#pragma once
#include "ads/core/AdEventListenerAdapter.h"
#include "ads/core/IAdSettingsProvider.h"
#include "engine/loop/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Keeps one ad of one cache slot ready: it holds the provider of its waterfall's
// current entry, asks it to cache (after waiting while the provider starts up or is
// busy with another slot), watches the caching for its time-out, answers whether it
// holds an ad (any cached entry of the waterfall counts, by default) and shows it.
// It hears every provider's events and reacts to those of its provider or itself.
// Its routines run on the shared runner; the slot stops them when it goes. Main thread.
namespace Tessal::Common::Ads {

class AbstractAdProvider;

class AdCacheSlot : public AdEventListenerAdapter {
public:
    static constexpr float CHECK_TIMEOUT_INTERVAL = 0.5f;
    static constexpr float INITIALIZE_WAIT_TIME_SECONDS = 5.0f;
    static constexpr bool DEFAULT_SHOULD_TRAVERSE_WATERFALL_ON_SHOW = true;
    static constexpr bool DEFAULT_SHOULD_TRAVERSE_WATERFALL_FOR_IS_CACHED = true;
    static constexpr const char* ONLINE_SETTINGS_KEY_SHOULD_TRAVERSE_WATERFALL_ON_SHOW =
        "should_traverse_waterfall_on_show";
    static constexpr const char* ONLINE_SETTINGS_KEY_SHOULD_TRAVERSE_WATERFALL_FOR_IS_CACHED =
        "should_traverse_waterfall_for_is_cached";

    // The entries of the slot's waterfall; none when the waterfall is unknown.
    using ProviderListSource =
        std::function<std::optional<std::vector<std::shared_ptr<AdProviderInfo>>>(const AdCacheSlot&)>;

    AdCacheSlot(const AdCacheSlotInfo* info, std::string waterfallID);
    ~AdCacheSlot() override;
    AdCacheSlot(const AdCacheSlot&) = delete;
    AdCacheSlot& operator=(const AdCacheSlot&) = delete;

    void SetSettingsProvider(IAdSettingsProvider* settingsProvider) { _settingsProvider = settingsProvider; }
    void SetProviderListSource(ProviderListSource source) { _providerListSource = std::move(source); }
    void SetAdProvider(const std::shared_ptr<AdProviderInfo>& newProviderInfo);

    bool hasProvider() const { return _adProvider != nullptr; }
    bool isCurrentProviderCaching() const;
    AbstractAdProvider* adProvider() const { return _adProvider; }
    const std::shared_ptr<AdProviderInfo>& adProviderInfo() const { return _adProviderInfo; }

    std::string GetCurrentAdProviderTier() const;
    std::string GetCacheId(const std::string& providerTier) const;
    std::optional<std::vector<std::shared_ptr<AdProviderInfo>>> GetSortedProviderList() const;
    std::string GetHighestPriorityCachedProviderTier() const;
    bool IsCurrentProviderCached() const;
    bool IsCached() const;
    bool Show(const AdLocationInfo* adLocationInfo);
    void Cache();
    void MakeSureAdIsCached(const std::string& providerID, const AdCacheSlotInfo* adCacheSlotInfo);

    engine::Routine WaitWhileUnavailableThenCache();
    static engine::Routine WaitWhileConditionOrUntilTimedOut(std::function<bool()> condition, float timeoutInSeconds);
    engine::Routine CacheCoroutine();

    // The tester screens' operations on one entry of the waterfall.
    bool HasProviderTierCachedAdDebug(const AdProviderInfo& entry) const;
    bool IsProviderTierCachingAdDebug(const AdProviderInfo& entry) const;
    void DebugCacheAdOnProviderTier(const AdProviderInfo& entry);
    void DebugShowAdOnProviderTier(const AdProviderInfo& entry);
    std::string DebugGetCacheIdForProvider(const AdProviderInfo& entry) const { return GetCacheId(entry.providerTier); }
    std::optional<std::vector<std::shared_ptr<AdProviderInfo>>>
    DebugGetProviderListForSlot(const AdCacheSlotInfo*) const {
        return GetSortedProviderList();
    }

    void DismissedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                     const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) override;
    void StartedCachingAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                          const AdCacheSlotInfo* adCacheSlotInfo) override;
    void FinishedWatchingVideo(const std::string& providerID, const std::string& providerTier,
                               const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) override;
    void FailedToCacheAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                         const AdCacheSlotInfo* adCacheSlotInfo) override;
    void FailedToShowAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                        const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) override;
    void ChangedProvider(AdType adType, const std::shared_ptr<AdProviderInfo>& newProviderInfo,
                         const std::string& changedWaterfallID) override;

    const AdCacheSlotInfo* const info;
    const std::string waterfallID;

private:
    bool HasCachedAdFor(const AdProviderInfo& entry) const;

    AbstractAdProvider* _adProvider = nullptr;
    std::shared_ptr<AdProviderInfo> _adProviderInfo;
    IAdSettingsProvider* _settingsProvider = nullptr;
    engine::RoutineHandle _cacheCoroutine;
    bool _shouldRestartIsCachingCheck = false;
    engine::RoutineHandle _unavailableCoroutine;
    ProviderListSource _providerListSource;
};

} // namespace Tessal::Common::Ads
