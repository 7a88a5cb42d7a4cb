/*
 * Holds what has to be remembered between two ad callbacks: the caching attempt that waits for an
 * answer in each slot, and how often each waterfall wrapped. A request's start opens an attempt
 * and its answer closes it, while the application's pause and resume events correct the time in
 * between. The other callbacks keep no state and are reported as they come.
 */
#pragma once
#include "ads/core/IAdEventListener.h"
#include "foundation/Event.h"
#include "foundation/utilities/time/DateTime.h"
#include "foundation/utilities/time/TimeSpan.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Reports each provider's outcomes per cache slot and per location to the outside
// analytics service, with the time each cache request took in the foreground, the
// impression limits that were hit and how often each waterfall wrapped. Listens only.
class AdEventLogger final : public Tessal::Common::Ads::IAdEventListener {
public:
    using AdCacheSlotInfo = Tessal::Common::Ads::AdCacheSlotInfo;
    using AdLocationInfo = Tessal::Common::Ads::AdLocationInfo;

    // The last wrap count reported as its own number; higher ones share a single key.
    static constexpr int32_t WATERFALL_COUNT_LIMIT = 20;

    // One request in flight. Its type and tier are compared with those of an answer, so a late
    // answer to a replaced request is not timed.
    struct CacheAttemptInfo {
        AdType adType;
        std::string providerID;
        std::string providerTier;
        DateTime startCacheTime;
        // Total time in the background since the start, taken off the duration at the end.
        TimeSpan timePaused;
    };

    AdEventLogger();

    // Built from WATERFALL_COUNT_LIMIT in the constructor, so the two cannot disagree.
    const std::string EVENT_ARGKEY_WATERFALL_ABOVE_LIMIT;

    // Seconds rounded to the nearest half, a half going to the even count of halves,
    // written without trailing zeros ("4", "12.5").
    static std::string RoundedSeconds(double seconds);

    // Deliberately silent: the show is reported by ShowedAd or FailedToShowAd.
    void WillShowAd(AdType, const std::string&, const std::string&, const AdCacheSlotInfo*,
                    const AdLocationInfo*) override {}
    void ShowedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                  const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) override;
    void CachedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                  const AdCacheSlotInfo* adCacheSlotInfo, bool wasAlreadyCached) override;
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
    void FailedToInitAdProvider(const std::string& providerID) override;
    void CachingTimedOut(AdType adType, const std::string& providerID, const std::string& providerTier,
                         const AdCacheSlotInfo* adCacheSlotInfo) override;
    void ClickedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                   const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) override;
    void ReachedDailyInterstitialLimit(int32_t limit) override;
    void ReachedHourlyInterstitialLimit(int32_t limit) override;
    void ReachedNewUserInterstitialLimit(int32_t limit) override;
    void ReachedTimeBetweenAdsInterstitialLimit(int32_t limit) override;
    void ReachedDailyVideoLimit(int32_t limit) override;
    void ReachedHourlyVideoLimit(int32_t limit) override;
    void ChangedProvider(AdType, const std::shared_ptr<Tessal::Common::Ads::AdProviderInfo>&,
                         const std::string&) override {}
    void PriorityListWrapped(const std::string& waterfallID) override;

private:
    // Sends the time only if the slot's waiting attempt has the same type and tier, and then
    // forgets the attempt. The callers report the outcome itself separately.
    void LogCacheTime(AdType adType, const std::string& providerTier, const AdCacheSlotInfo* slot, const char* status);

    std::map<std::string, int32_t> _priorityListIterationCounter;
    // Keyed by the slot's address, not by its id; a slot has at most one attempt.
    std::map<const AdCacheSlotInfo*, CacheAttemptInfo> _cacheInfo;
    // Written on pause and read on the next resume.
    DateTime _onPauseTime;
    // Declared last and so destroyed first, before the map and the pause time that the handlers
    // use.
    std::vector<Connection> _applicationState;
};
