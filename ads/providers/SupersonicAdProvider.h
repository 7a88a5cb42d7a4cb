#pragma once
#include "ads/providers/NetworkAdProvider.h"

#include <memory>
#include <string>
#include <vector>

// Rewarded videos and interstitials of the Supersonic mediation. The network keeps
// videos loaded on its own and only reports whether one is available, and loads one
// interstitial at a time without naming it: each report answers every waiting
// request of its type at once, under each slot's current tier. The cache id serves
// only as the placement name of a show. On Android the user id is the advertising
// identifier when tracking allows it.
class SupersonicAdProvider final : public Tessal::Monetization::NetworkAdProvider<SupersonicAdProvider> {
public:
    using AdCacheSlotInfo = Tessal::Common::Ads::AdCacheSlotInfo;
    using AdLocationInfo = Tessal::Common::Ads::AdLocationInfo;
    using AdProviderConfiguration = Tessal::Common::Ads::AdProviderConfiguration;

    static constexpr const char* ID = "supersonic";
    static constexpr const char* DEBUG_ID = "su";

    ~SupersonicAdProvider() override;

    std::vector<AdType> adTypesWithClickCallbackSupport() const override { return {AdType::Interstitial}; }
    static bool Supports(AdType adType, const AdProviderConfiguration& configuration);

protected:
    void CheckPlatformSupport(const AdProviderConfiguration& configuration) override;
    void OnInitialize(const AdProviderConfiguration& configuration) override;
    void OnCacheTimeout(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo) override;
    void ShowInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                          const std::string& cacheID) override;
    void CacheInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) override;
    void ShowVideo(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                   const std::string& cacheID) override;
    void CacheVideo(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) override;
    bool HasCachedVideo(const std::string& cacheID) override;
    bool HasCachedInterstitial(const std::string& cacheID) override;

private:
    void AddListeners();
    // Starts the network, or takes the answer to the offer wall's start; from
    // OnInitialize or from the advertising identifier's answer after it returned.
    void StartLater(const std::string& appID, const std::string& userID);
    void OnAvailabilityChanged(bool available);
    // Takes every waiting request of the type out of the table.
    std::vector<const AdCacheSlotInfo*> TakeWaiting(AdType adType);

    bool _videoWatched = false;
    bool _isVideoCaching = false;
    // The identifier's answer may come after the provider is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
