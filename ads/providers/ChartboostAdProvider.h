#pragma once
#include "ads/providers/NetworkAdProvider.h"

#include <vector>

// Interstitials and rewarded videos of Chartboost by location (the cache id). The
// network reports its start, every cache answer and the stages of a show; a video
// pays when it completed before its dismissal.
namespace Tessal::Monetization {

class ChartboostAdProvider final : public NetworkAdProvider<ChartboostAdProvider> {
public:
    static constexpr const char* ID = "chartboost";
    static constexpr const char* DEBUG_ID = "ch";

    std::vector<AdType> adTypesWithClickCallbackSupport() const override {
        return {AdType::Video, AdType::Interstitial};
    }
    // On the device in force; videos stay off Kindle devices.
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
    void Answer(AdType adType, const std::string& location, bool cached);

    bool _completedRewardedVideo = false;
};

} // namespace Tessal::Monetization
