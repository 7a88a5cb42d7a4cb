#pragma once
#include "ads/providers/NetworkAdProvider.h"

#include <vector>

// Rewarded videos of MobVista by unit (the cache id), and interstitials on iOS.
// The network reports no start: the provider counts as started once the start
// call is made. Reports for units nothing waits for are ignored. An interstitial
// counts as shown when asked for and again when the network reports it.
namespace Tessal::Monetization::MobVista {

class MobVistaAdProvider : public NetworkAdProvider<MobVistaAdProvider> {
public:
    static constexpr const char* ID = "mobvista";
    static constexpr const char* DEBUG_ID = "mo";

    std::vector<AdType> adTypesWithClickCallbackSupport() const override { return {AdType::Video}; }
    static bool Supports(AdType adType, const AdProviderConfiguration& configuration);

protected:
    void CheckPlatformSupport(const AdProviderConfiguration& configuration) override;
    void OnInitialize(const AdProviderConfiguration& configuration) override;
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
    AdType SharedShowType() const;
};

} // namespace Tessal::Monetization::MobVista
