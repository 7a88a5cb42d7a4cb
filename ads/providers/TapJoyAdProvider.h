#pragma once
#include "ads/providers/NetworkAdProvider.h"

#include <string>
#include <vector>

// Rewarded videos of Tapjoy by placement (the cache id). A placement reported
// loaded is held once per report until shown or failed; the network's views of
// other placements (the offer wall) are not the provider's.
namespace Tessal::Monetization {

class TapJoyAdProvider final : public NetworkAdProvider<TapJoyAdProvider> {
public:
    static constexpr const char* ID = "tapjoy";
    static constexpr const char* DEBUG_ID = "ta";
    static constexpr const char* OFFERWALL_PLACEMENT = "Offerwall";

    static bool Supports(AdType adType, const AdProviderConfiguration& configuration);

protected:
    void CheckPlatformSupport(const AdProviderConfiguration& configuration) override;
    void OnInitialize(const AdProviderConfiguration& configuration) override;
    void ShowVideo(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                   const std::string& cacheID) override;
    void CacheVideo(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) override;
    bool HasCachedVideo(const std::string& cacheID) override;

private:
    void AddListeners();
    bool IsVideoCacheID(const std::string& placement);
    void DropOneCachedID(const std::string& placement);

    std::vector<std::string> _cachedIDs;
    bool _completedVideo = false;
    std::vector<std::string> _allVideoCacheIDs;
};

} // namespace Tessal::Monetization
