#pragma once
#include "ads/providers/AdBridge.h"
#include "ads/providers/NetworkAdProvider.h"

// Rewarded videos of Vungle over the game's JSON bridge. The provider is started
// when the native side reports its start; the bridge and its receiver are made at
// the first start and reused by every later attempt, so a retry after a failed
// start reaches the same object the handlers sit on. The finished video is
// reported when the watched callback arrives, not at the close.
namespace Tessal::Monetization::Vungle {

using namespace Tessal::Monetization::AdBridgeCommon;

class VungleCallbackReceiver : public AdBridgeCallbackReceiver {
public:
    // Reads "true" or "false" in any letter case; any other text raises nothing.
    void CallbackOnInitialized(const std::string& message);
    void OnInitialized(bool success) { onInitialized.Invoke(success); }
    engine::Event<bool> onInitialized;

private:
    void RegisterOwnCallbacks() override;
};

class VungleAdBridge final : public AdBridgeBase<VungleCallbackReceiver, AdBridgeMethodInvoker> {
public:
    explicit VungleAdBridge(AbstractAdProvider* provider) : AdBridgeBase(provider) { Build(); }

protected:
    bool isLoggingEnabled() const override { return false; }
    PlatformEntries adBridgePlatformDataEntries() const override;
};

class VungleAdProvider final : public NetworkAdProvider<VungleAdProvider> {
public:
    static constexpr const char* ID = "vungle";
    static constexpr const char* DEBUG_ID = "vu";
    static constexpr int32_t MIN_SUPPORTED_IOS_VERSION = 8;
    static constexpr int32_t MIN_SUPPORTED_KINDLE_API = 22;

    VungleAdProvider() = default;
    ~VungleAdProvider() override;

    std::vector<AdType> adTypesWithClickCallbackSupport() const override { return {AdType::Video}; }

    static bool IsPlatformSupported(const AdDeviceFacts& device);
    const VungleAdBridge* bridge() const { return _vungleAdBridge.get(); }

protected:
    void CheckPlatformSupport(const AdProviderConfiguration& configuration) override;
    void OnInitialize(const AdProviderConfiguration& configuration) override;
    void CacheVideo(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) override;
    bool HasCachedVideo(const std::string& cacheID) override;
    void ShowVideo(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                   const std::string& cacheID) override;

private:
    void AddListeners();
    void OnAdLoadFailed(const std::string& placementId, AdType adType);

    std::unique_ptr<VungleAdBridge> _vungleAdBridge;
    AdBridgeMethodInvoker* _vungleMethodInvoker = nullptr;
    std::vector<engine::Connection> _handlers;
};

} // namespace Tessal::Monetization::Vungle
