#pragma once
#include "ads/providers/NetworkAdProvider.h"

#include <set>
#include <string>

// Rewarded videos of AdColony by zone (the cache id). Zones reported loaded stay
// available until played or expired; the show counts as shown when it is asked
// for, and it pays when the network reported the reward before the close.
namespace Tessal::Monetization {

class AdColonyAdProvider final : public NetworkAdProvider<AdColonyAdProvider> {
public:
    static constexpr const char* ID = "adcolony";
    static constexpr const char* DEBUG_ID = "ad";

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

    bool _receivedReward = false;
    std::set<std::string> _availableVideos;
};

} // namespace Tessal::Monetization
