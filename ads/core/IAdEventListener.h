#pragma once
#include "ads/core/AdProviderInfo.h"
#include "ads/setup/AdCacheSlotInfo.h"
#include "ads/setup/AdLocationInfo.h"

#include <cstdint>
#include <memory>
#include <string>

// How every outcome of a cache or show request is announced: requests never answer
// their callers, they end in one of these events. Providers raise the first eleven
// through the provider base's shared invoker; the ad controller raises the last
// eight (limits reached, provider changes, wraps) to its own listeners only. Slots
// and locations are the shared table entries. Main thread.
namespace Tessal::Common::Ads {

class IAdEventListener {
public:
    virtual ~IAdEventListener() = default;

    virtual void WillShowAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                            const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) = 0;
    virtual void ShowedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                          const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) = 0;
    virtual void CachedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                          const AdCacheSlotInfo* adCacheSlotInfo, bool wasAlreadyCached) = 0;
    virtual void DismissedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                             const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) = 0;
    virtual void StartedCachingAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                                  const AdCacheSlotInfo* adCacheSlotInfo) = 0;
    // Always a video: the reward is earned.
    virtual void FinishedWatchingVideo(const std::string& providerID, const std::string& providerTier,
                                       const AdCacheSlotInfo* adCacheSlotInfo,
                                       const AdLocationInfo* adLocationInfo) = 0;
    virtual void FailedToCacheAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                                 const AdCacheSlotInfo* adCacheSlotInfo) = 0;
    virtual void FailedToShowAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                                const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) = 0;
    virtual void FailedToInitAdProvider(const std::string& providerID) = 0;
    virtual void CachingTimedOut(AdType adType, const std::string& providerID, const std::string& providerTier,
                                 const AdCacheSlotInfo* adCacheSlotInfo) = 0;
    virtual void ClickedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                           const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) = 0;

    // The controller's events; `limit` is the configured value that was reached.
    virtual void ReachedDailyInterstitialLimit(int32_t limit) = 0;
    virtual void ReachedHourlyInterstitialLimit(int32_t limit) = 0;
    virtual void ReachedNewUserInterstitialLimit(int32_t limit) = 0;
    virtual void ReachedTimeBetweenAdsInterstitialLimit(int32_t limit) = 0;
    virtual void ReachedDailyVideoLimit(int32_t limit) = 0;
    virtual void ReachedHourlyVideoLimit(int32_t limit) = 0;
    virtual void ChangedProvider(AdType adType, const std::shared_ptr<AdProviderInfo>& newProviderInfo,
                                 const std::string& changedWaterfallID) = 0;
    virtual void PriorityListWrapped(const std::string& waterfallID) = 0;
};

} // namespace Tessal::Common::Ads
