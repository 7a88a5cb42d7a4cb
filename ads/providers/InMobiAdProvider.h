#pragma once
#include "ads/providers/NetworkAdProvider.h"

// Interstitials and rewarded videos of InMobi, both through the network's one
// full-screen kind, by placement (the cache id). One show slot and location serve
// both types; the network names no type, so the slots' types are taken. A failed
// load keeps its request waiting, so a later fill still answers it.
namespace Tessal::Monetization {

class InMobiAdProvider final : public NetworkAdProvider<InMobiAdProvider> {
public:
    static constexpr const char* ID = "inmobi";
    static constexpr const char* DEBUG_ID = "in";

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
    void Cache(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID);
    void Show(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo, const std::string& cacheID);
    AdType ShowType() const;

    bool _completedVideo = false;
};

} // namespace Tessal::Monetization
