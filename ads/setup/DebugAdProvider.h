#pragma once
#include "ads/core/AbstractAdProvider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "foundation/Event.h"

#include <string>
#include <vector>

// An ad provider without a network: a cache request is answered after 1 second of
// game time (it waits while the game is paused), and a show puts DebugAdGUI's
// overlay on screen, each ad shown once. An id containing "fail-provider" fails
// everything: it never starts, so the base refuses its requests. The game runs its
// whole ad system on these where no network exists. Main thread.
namespace Tessal::Common::Ads {

class DebugAdGUI;

class DebugAdProvider : public AbstractAdProvider {
public:
    static constexpr int32_t DEVICE_CLOSE_BUTTON_SIZE = 150;
    static constexpr int32_t DEVICE_TEXT_FONT_SIZE = 60;
    static constexpr float SIMULATED_CACHE_TIME = 1.0f;
    static constexpr const char* FAILING_ID_MARK = "fail-provider";

    // The next simulated request of either type fails, once.
    static inline bool forceNextCacheToFail = false;
    // Every simulated video request fails.
    static inline bool forceCacheToFail = false;

    DebugAdProvider(std::string id, bool supportsMulticaching);
    ~DebugAdProvider() override;

    std::string id() const override { return _id; }
    std::string debugId() const override { return _id; }
    bool supportsMulticaching() const override { return _supportsMulticaching; }
    bool errorHappened() const { return _id.find(FAILING_ID_MARK) != std::string::npos; }
    DebugAdGUI* adGUI() const;

protected:
    void CheckPlatformSupport(const AdProviderConfiguration& configuration) override;
    void OnInitialize(const AdProviderConfiguration& configuration) override;
    void OnCacheTimeout(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo) override;
    void CacheInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) override;
    void CacheVideo(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) override;
    bool HasCachedInterstitial(const std::string& cacheID) override;
    bool HasCachedVideo(const std::string& cacheID) override;
    void ShowInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                          const std::string& cacheID) override;
    void ShowVideo(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                   const std::string& cacheID) override;

private:
    void Simulate(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID);
    void Present(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                 const std::string& cacheID);
    std::vector<std::string>& CachedList(AdType adType) {
        return adType == AdType::Video ? _cachedVideos : _cachedInterstitials;
    }
    bool& CachingFlag(AdType adType) { return adType == AdType::Video ? _isCachingVideo : _isCachingInterstitial; }
    engine::Behaviour* Runner(AdType adType) const;

    std::string _id;
    bool _supportsMulticaching;
    engine::Ref<engine::GameObject> _overlayObject;
    engine::Ref<DebugAdGUI> _adGUI;
    std::vector<std::string> _cachedVideos;
    std::vector<std::string> _cachedInterstitials;
    engine::Ref<engine::Behaviour> _interstitialRunner;
    engine::Ref<engine::Behaviour> _videoRunner;
    bool _isCachingInterstitial = false;
    bool _isCachingVideo = false;
    std::vector<engine::Connection> _overlayConnections;
};

} // namespace Tessal::Common::Ads
