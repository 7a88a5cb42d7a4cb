#pragma once
#include "ads/providers/NetworkAdProvider.h"

#include <vector>

// Native ads as interstitials and rewarded videos of Facebook by cache id. A video
// error is a cache failure for a waiting id, else a show failure while a video is
// on screen, else it fails every waiting video.
namespace Tessal::Monetization::FacebookAds {

class FacebookAdProvider final : public NetworkAdProvider<FacebookAdProvider> {
public:
    static constexpr const char* ID = "facebook";
    static constexpr const char* DEBUG_ID = "fa";

    std::vector<AdType> adTypesWithClickCallbackSupport() const override { return {AdType::Interstitial}; }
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
    void OnVideoError(const std::string& cacheID);
    bool IsShowingVideo() const;

    bool _videoWatched = false;
};

} // namespace Tessal::Monetization::FacebookAds
