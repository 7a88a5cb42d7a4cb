#pragma once
#include "ads/core/AdController.h"
#include "ads/core/AdEventListenerAdapter.h"
#include "ads/setup/AdEventLogger.h"
#include "ads/setup/AdSystemEventLogger.h"
#include "engine/rendering/Screen.h"
#include "foundation/Event.h"
#include "foundation/random/containers/OrderedMap.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The one entry through which the game uses ads: whether an ad is ready at a
// location, and showing one there with the payout of a rewarded video. It owns the
// ad controller and is the first listener of every ad event: it republishes them as
// its static events, switches the ad overlays, turns the sound off during a video
// and back on after it, puts the portrait orientation back, pays a watched video
// and records which provider and slot showed last. At most one exists; before it
// does every query gives its fallback. Main thread.
class AdSystemManager : public Tessal::Common::Ads::AdEventListenerAdapter {
public:
    using AdType = ::AdType;
    using AdCacheSlotInfo = Tessal::Common::Ads::AdCacheSlotInfo;
    using AdLocationInfo = Tessal::Common::Ads::AdLocationInfo;
    using AdProviderInfo = Tessal::Common::Ads::AdProviderInfo;
    using AdController = Tessal::Common::Ads::AdController;
    using ImpressionLimitType = Tessal::Common::Ads::ImpressionLimitType;

    static constexpr const char* LAST_SHOWED_PROVIDER_SAVED_SUFFIX = "_(saved)";
    static constexpr const char* ONLINE_SETTINGS_ALLOW_RECACHE_DURING_RUN_KEY = "allow_recache_during_run";

    static inline engine::Event<> onAdSystemInitialized;
    static inline engine::Event<const AdCacheSlotInfo*, const AdLocationInfo*> onWillShowVideo;
    static inline engine::Event<const AdCacheSlotInfo*, const AdLocationInfo*> onShowedVideo;
    static inline engine::Event<const AdCacheSlotInfo*, const AdLocationInfo*> onFinishedWatchingVideo;
    static inline engine::Event<const AdCacheSlotInfo*, const AdLocationInfo*> onFailedToShowVideo;
    static inline engine::Event<const AdCacheSlotInfo*, const AdLocationInfo*> onDismissedVideo;
    static inline engine::Event<const AdCacheSlotInfo*, bool, bool> onCachedVideo;
    static inline engine::Event<const AdCacheSlotInfo*> onFailedToCacheVideo;
    static inline engine::Event<const AdCacheSlotInfo*, const AdLocationInfo*> onWillShowInterstitial;
    static inline engine::Event<const AdCacheSlotInfo*, const AdLocationInfo*> onShowedInterstitial;
    static inline engine::Event<const AdCacheSlotInfo*, const AdLocationInfo*> onFailedToShowInterstitial;
    static inline engine::Event<const AdCacheSlotInfo*, const AdLocationInfo*> onDismissedInterstitial;
    static inline engine::Event<const AdCacheSlotInfo*, bool> onCachedInterstitial;
    static inline engine::Event<const AdCacheSlotInfo*> onFailedToCacheInterstitial;
    static inline engine::Event<const std::string&> onPriorityListWrapped;
    static inline engine::Event<const std::string&> onChangedProvider;

    // Creates the one manager (a second call only warns) and starts caching.
    static void CreateAdSystemManager();
    static bool isInitialized();
    static AdSystemManager* instance() { return _instance; }
    static void Cache();

    static bool IsCached(const AdLocationInfo* location);
    static void Show(const AdLocationInfo* location, std::function<void()> payout);
    static bool GetAvailabilityForLocation(const std::string& locationID);
    static bool GetAvailabilityForCacheSlot(const std::string& cacheSlotID);
    static bool AreInterstitialsAllowed();
    static bool IsImpressionLimitReached(AdType adType, ImpressionLimitType type);
    static int32_t GetImpressionLimit(AdType adType, ImpressionLimitType type);
    static bool HasPriorityListWrapped(const std::string& cacheSlotID);
    static bool HaveAllCachePoolPriorityListsWrapped(const AdLocationInfo* location);
    static std::string GetNextProviderInWaterfall(const AdLocationInfo* location);
    // A copy of the entries of the slot's waterfall; none when the waterfall is
    // unknown or the manager is not initialised. The slots read their waterfalls here.
    static std::optional<std::vector<std::shared_ptr<AdProviderInfo>>>
    GetProvidersForCacheSlot(const Tessal::Common::Ads::AdCacheSlot& slot);
    static const AdCacheSlotInfo* GetAdCacheSlotInfoFromID(const std::string& cacheSlotID);
    static std::string GetCurrentProviderIDForCacheSlot(const AdCacheSlotInfo* slot);
    static std::string GetCurrentProviderTierForCacheSlot(const AdCacheSlotInfo* slot);
    static std::string GetHighestPriorityCachedProviderTierForSlot(const AdCacheSlotInfo* slot);
    static std::string GetLastShowedProviderTierForCacheSlot(const AdCacheSlotInfo* slot);
    static std::string GetLastPlayedCacheSlotID(AdType adType);
    static std::string GetIdOfAdlocationBeingShown();

    // The tester screens' operations. Those that cache, show or list refuse (with an
    // error logged) unless the manager is initialised in a debug build.
    static void DebugCacheAdOnSlot(const AdCacheSlotInfo* slot);
    static void DebugShowAdOnSlot(const AdCacheSlotInfo* slot, std::function<void()> payout);
    static void DebugCacheAdForProvider(const AdProviderInfo& provider, const AdCacheSlotInfo* slot);
    static void DebugShowAdForProvider(const AdProviderInfo& provider, const AdCacheSlotInfo* slot,
                                       std::function<void()> payout);
    static OrderedMap<std::string, bool>* GetDebugProviderListState(AdType adType);
    static std::optional<std::vector<std::shared_ptr<AdProviderInfo>>>
    DebugGetProviderListForSlot(const AdCacheSlotInfo* slot);
    static std::string DebugGetCacheIdForProvider(const AdProviderInfo& provider, const AdCacheSlotInfo* slot);
    static void ChangeToNextProviderDebug();
    static void UpdateDebugPriorityListVersion(AdType adType);
    static bool IsCachingDebug(const AdCacheSlotInfo* slot);
    static bool IsCachedDebug(const AdCacheSlotInfo* slot);
    static bool IsProviderCachedDebug(const AdProviderInfo& provider, const AdCacheSlotInfo* slot);
    static bool IsProviderCachingDebug(const AdProviderInfo& provider, const AdCacheSlotInfo* slot);
    static void DebugCache() { Cache(); }
    // Only while the manager exists.
    static std::string GetDebugProviderId(const std::string& providerID);

    AdController& controller() { return *_adController; }

    void WillShowAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                    const AdCacheSlotInfo* slot, const AdLocationInfo* location) override;
    void ShowedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                  const AdCacheSlotInfo* slot, const AdLocationInfo* location) override;
    void CachedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                  const AdCacheSlotInfo* slot, bool wasAlreadyCached) override;
    void DismissedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                     const AdCacheSlotInfo* slot, const AdLocationInfo* location) override;
    void FinishedWatchingVideo(const std::string& providerID, const std::string& providerTier,
                               const AdCacheSlotInfo* slot, const AdLocationInfo* location) override;
    void FailedToCacheAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                         const AdCacheSlotInfo* slot) override;
    void FailedToShowAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                        const AdCacheSlotInfo* slot, const AdLocationInfo* location) override;
    void ChangedProvider(AdType adType, const std::shared_ptr<AdProviderInfo>& newProviderInfo,
                         const std::string& changedWaterfallID) override;
    void PriorityListWrapped(const std::string& waterfallID) override;

    void HandleOnWillShowScreen(const std::string& screenName);

    ~AdSystemManager() override;
    // Drops the manager and its controller (tests).
    static void ResetForTests();
    // The settings the next manager reads instead of the online settings' (tests).
    static void UseSettingsForTests(std::shared_ptr<Tessal::Common::Ads::IAdSettingsProvider> settings) {
        _settingsForTests = std::move(settings);
    }

private:
    AdSystemManager();
    void Initialize();
    void LoadLastShowedProviders();
    void ShowAd(const AdLocationInfo* location);
    void SkipVideoAd();
    void SaveCurrentOrientation();
    void ResetOrientationIfNeeded();
    static void DisableAudio();
    static void EnableAudio();
    void ShowOverlay(AdType adType, const AdCacheSlotInfo* slot);
    void HideOverlay(AdType adType);
    void GiveReward(const AdCacheSlotInfo* slot, const AdLocationInfo* location);
    static bool DebugAllowed(const char* refusal);
    void TakeDebugPayout(const AdCacheSlotInfo* slot, std::function<void()> payout);
    void DropPayout() {
        _videoReward = nullptr;
        _videoRewardLocation = nullptr;
        _videoRewardSlot = nullptr;
    }
    void UpdateLastShowedProviders(const AdCacheSlotInfo* slot, const std::string& providerID,
                                   const std::string& providerTier, bool save);
    void UpdateLastShowedAdCacheSlots(AdType adType, const AdCacheSlotInfo* slot, bool save);

    // Kept for the process, never torn down: nothing it reaches outlives static destruction.
    static inline AdSystemManager* _instance = nullptr;
    static inline std::shared_ptr<Tessal::Common::Ads::IAdSettingsProvider> _settingsForTests;

    bool _isInitialized = false;
    bool _showAllowed = true;
    std::unique_ptr<AdController> _adController;
    std::unique_ptr<AdController::EventHandler> _eventHandler;
    // Report to the analytics service only; they change nothing.
    std::unique_ptr<Tessal::Common::JsonUtil::AdSystemEventLogger> _adSystemEventLogger;
    std::unique_ptr<AdEventLogger> _adEventLogger;
    const AdLocationInfo* _currentlyShowingAdAtLocation = nullptr;
    OrderedMap<std::string, std::string> _lastShowedProviderPerSlot;
    engine::ScreenOrientation _currentScreenOrientation = engine::ScreenOrientation::Portrait;
    // The payout belongs to the accepted show at this location; nothing else pays it.
    std::function<void()> _videoReward;
    const AdLocationInfo* _videoRewardLocation = nullptr;
    const AdCacheSlotInfo* _videoRewardSlot = nullptr; // once the show's slot is known
    std::vector<engine::Connection> _connections;
};
