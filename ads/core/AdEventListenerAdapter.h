/*
 * Lets a concrete listener, such as AdController's EventHandler, override just the events it
 * reacts to. The class holds no state, and a forwarded failure reaches AdFailed by a virtual call
 * before the event returns to its sender.
 */
#pragma once
#include "ads/core/IAdEventListener.h"

// The listener that most listeners derive from: every event does nothing, except
// that the three failures (caching failed, caching timed out, showing failed) all
// arrive at AdFailed, without the show failure's location.
namespace Tessal::Common::Ads {

class AdEventListenerAdapter : public IAdEventListener {
public:
    void WillShowAd(AdType, const std::string&, const std::string&, const AdCacheSlotInfo*,
                    const AdLocationInfo*) override {}
    void ShowedAd(AdType, const std::string&, const std::string&, const AdCacheSlotInfo*,
                  const AdLocationInfo*) override {}
    void CachedAd(AdType, const std::string&, const std::string&, const AdCacheSlotInfo*, bool) override {}
    void DismissedAd(AdType, const std::string&, const std::string&, const AdCacheSlotInfo*,
                     const AdLocationInfo*) override {}
    void StartedCachingAd(AdType, const std::string&, const std::string&, const AdCacheSlotInfo*) override {}
    void FinishedWatchingVideo(const std::string&, const std::string&, const AdCacheSlotInfo*,
                               const AdLocationInfo*) override {}
    // An override of this event replaces the forwarding too: AdFailed then hears of failed caching
    // only if the override calls this version. The same holds for the other two forwarding events.
    void FailedToCacheAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                         const AdCacheSlotInfo* adCacheSlotInfo) override {
        AdFailed(adType, providerID, providerTier, adCacheSlotInfo);
    }
    // A subclass that needs the location must override this event, not AdFailed.
    void FailedToShowAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                        const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo*) override {
        AdFailed(adType, providerID, providerTier, adCacheSlotInfo);
    }
    // Not forwarded, as it carries no ad type, tier or slot to hand on; a subclass that counts
    // these must override it as well.
    void FailedToInitAdProvider(const std::string&) override {}
    // Passes on the same arguments as failed caching, so AdFailed cannot tell a timeout from a
    // failure.
    void CachingTimedOut(AdType adType, const std::string& providerID, const std::string& providerTier,
                         const AdCacheSlotInfo* adCacheSlotInfo) override {
        AdFailed(adType, providerID, providerTier, adCacheSlotInfo);
    }
    void ClickedAd(AdType, const std::string&, const std::string&, const AdCacheSlotInfo*,
                   const AdLocationInfo*) override {}
    void ReachedDailyInterstitialLimit(int32_t) override {}
    void ReachedHourlyInterstitialLimit(int32_t) override {}
    void ReachedNewUserInterstitialLimit(int32_t) override {}
    void ReachedTimeBetweenAdsInterstitialLimit(int32_t) override {}
    void ReachedDailyVideoLimit(int32_t) override {}
    void ReachedHourlyVideoLimit(int32_t) override {}
    void ChangedProvider(AdType, const std::shared_ptr<AdProviderInfo>&, const std::string&) override {}
    void PriorityListWrapped(const std::string&) override {}

    // The strings are provider id, then tier; swapped, they would still compile. The slot info
    // arrives unchecked, null if the sender gave null.
    virtual void AdFailed(AdType, const std::string&, const std::string&, const AdCacheSlotInfo*) {}
};

} // namespace Tessal::Common::Ads
