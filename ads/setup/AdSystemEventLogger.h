#pragma once
#include "ads/core/AdEventListenerAdapter.h"

#include <cstdint>
#include <string>

// Follows a video or interstitial as the player meets it (why a button had no ad,
// how a shown ad ended) and reports it as flow events. The one constructed last is
// the one the button logging reads.
namespace Tessal::Common::JsonUtil {

enum class AdState : int32_t { ShownButNotFinished = 0, ShownAndFinished = 1, NotShown = 2 };
enum class CacheFailSource : int32_t { NoFail = 0, Timeout = 1, Waterfall = 2, CacheFail = 3 };

class AdSystemEventLogger final : public Ads::AdEventListenerAdapter {
public:
    using AdCacheSlotInfo = Ads::AdCacheSlotInfo;
    using AdLocationInfo = Ads::AdLocationInfo;

    AdSystemEventLogger();
    ~AdSystemEventLogger() override;

    bool clicked = false;
    CacheFailSource cacheFailSource = CacheFailSource::NoFail;
    AdState adState = AdState::ShownButNotFinished;

    void ShowedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                  const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) override;
    void CachedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                  const AdCacheSlotInfo* adCacheSlotInfo, bool wasAlreadyCached) override;
    void DismissedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                     const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) override;
    void FinishedWatchingVideo(const std::string& providerID, const std::string& providerTier,
                               const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) override;
    void FailedToCacheAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                         const AdCacheSlotInfo* adCacheSlotInfo) override;
    void FailedToShowAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                        const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) override;
    void CachingTimedOut(AdType adType, const std::string& providerID, const std::string& providerTier,
                         const AdCacheSlotInfo* adCacheSlotInfo) override;
    void ClickedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                   const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) override;
    void PriorityListWrapped(const std::string& waterfallID) override;
};

// The flow events' texts, sent through the analytics facade. The game's video
// buttons call the button logging when a button is offered and when it is tapped.
class AdTrackingSystemLogger {
public:
    using AdLocationInfo = Ads::AdLocationInfo;

    static void LogFlow(AdType adType, const std::string& adLocationId, const std::string& providerTier,
                        const std::string& flowId, const std::string& result);
    static void LogFlow(AdType adType, const AdLocationInfo* adLocation, const std::string& flowId,
                        const std::string& result);
    static void LogAttemptToCacheResult(AdType adType, const std::string& providerTier, const std::string& result);
    static std::string GetAdPrefix(AdType adType);
    static void LogAttemptToShowButtonFlow(const AdLocationInfo* adLocation);
    static void LogAttemptToShowButtonFlow(const AdLocationInfo* adLocation, bool isCached);
    static void LogAttemptToShowButtonFlow(const AdLocationInfo* adLocation, const std::string& result);
    // A literal result is a text, not a cached flag.
    static void LogAttemptToShowButtonFlow(const AdLocationInfo* adLocation, const char* result) {
        LogAttemptToShowButtonFlow(adLocation, std::string(result));
    }
    static void LogVideoAdButtonClick(const AdLocationInfo* adLocation);

private:
    friend class AdSystemEventLogger;
    static inline AdSystemEventLogger* _adSystemEventLogger = nullptr;
};

} // namespace Tessal::Common::JsonUtil
