/*
 * Declares the provider together with its own bridge and invoker types. The provider owns the
 * bridge, the bridge supplies the platform entries and hands out the invoker, and the invoker adds
 * one native call to those of its base.
 */
#pragma once
#include "ads/providers/AdBridge.h"
#include "ads/providers/NetworkAdProvider.h"

// Videos and interstitials of SuperAwesome over the game's JSON bridge, started at
// once, with the events of the standard mapping. Test ads stay off.
namespace Tessal::Monetization::SuperAwesome {

using namespace ::Tessal::Monetization::AdBridgeCommon;

class SuperAwesomeMethodInvoker : public AdBridgeMethodInvoker {
public:
    static constexpr const char* ENABLE_TEST_ADS_METHOD_NAME = "enableTestAds";
    void EnableTestAds() { Invoke(ENABLE_TEST_ADS_METHOD_NAME); }
};

class SuperAwesomeAdBridge final : public AdBridgeBase<AdBridgeCallbackReceiver, SuperAwesomeMethodInvoker> {
public:
    // Build runs in this constructor's body, where virtual calls already reach this class's
    // overrides; during the base constructor they would not.
    explicit SuperAwesomeAdBridge(AbstractAdProvider* provider) : AdBridgeBase(provider) { Build(); }

protected:
    bool isLoggingEnabled() const override { return false; }
    PlatformEntries adBridgePlatformDataEntries() const override;
};

class SuperAwesomeAdProvider final : public BridgeAdProvider<SuperAwesomeAdProvider, SuperAwesomeMethodInvoker> {
public:
    static constexpr const char* ID = "superawesome";
    static constexpr const char* DEBUG_ID = "sa";
    // A compile-time switch: while it is false, the `if constexpr` in OnInitialize generates no
    // call to EnableTestAds.
    static constexpr bool ENABLE_TEST_ADS = false;
    static constexpr int32_t MIN_SUPPORTED_IOS_VERSION = 8;
    static constexpr int32_t MIN_SUPPORTED_ANDROID_API_VERSION = 16;

    // Depends only on the facts passed in, so it can be asked about a device other than the
    // current one.
    static bool IsPlatformSupported(const AdDeviceFacts& device);

protected:
    void CheckPlatformSupport(const AdProviderConfiguration& configuration) override;
    void OnInitialize(const AdProviderConfiguration& configuration) override;
    void ShowVideo(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                   const std::string& cacheID) override;
    void ShowInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                          const std::string& cacheID) override;

private:
    // Null until OnInitialize; the invoker used by the shows is obtained from this object.
    std::unique_ptr<SuperAwesomeAdBridge> _superAwesomeAdBridge;
};

} // namespace Tessal::Monetization::SuperAwesome
