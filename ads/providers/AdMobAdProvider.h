#pragma once
#include "ads/providers/AdBridge.h"
#include "ads/providers/NetworkAdProvider.h"

// Videos and interstitials of AdMob over the game's JSON bridge, with the events
// of the standard mapping. On Android the provider counts as started at once; on
// iOS when the native side reports the end of its start. The bridge asks for the
// advertising identifier, whose hash names the test device on iOS.
namespace EngineCommon::Tessal::Monetization::AdMob {

using namespace ::Tessal::Monetization::AdBridgeCommon;

class AdMobCallbackReceiver : public AdBridgeCallbackReceiver {
public:
    void OnInitializationFinished() { onInitializationFinished.Invoke(); }
    engine::Event<> onInitializationFinished;

private:
    void RegisterOwnCallbacks() override;
};

class AdMobMethodInvoker : public AdBridgeMethodInvoker {
public:
    static constexpr const char* SET_TEST_DEVICE_INFORMATION_METHOD_NAME = "setTestDeviceInformation";
    void SetTestDeviceInformation(bool debugEnabled, const std::string& admobTestDeviceId) {
        Invoke(SET_TEST_DEVICE_INFORMATION_METHOD_NAME, {debugEnabled, admobTestDeviceId});
    }
};

class AdMobAdBridge final : public AdBridgeBase<AdMobCallbackReceiver, AdMobMethodInvoker> {
public:
    explicit AdMobAdBridge(AbstractAdProvider* provider);
    ~AdMobAdBridge() override;
    // Upper-case hex of the MD5 of the identifier; empty until it has arrived.
    const std::string& hashedAdvertisingId() const { return _hashedAdvertisingId; }
    static std::string HashAdvertisingId(const std::string& advertisingId);

protected:
    bool isLoggingEnabled() const override { return false; }
    PlatformEntries adBridgePlatformDataEntries() const override;

private:
    std::string _hashedAdvertisingId;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class AdMobAdProvider final : public ::Tessal::Monetization::BridgeAdProvider<AdMobAdProvider, AdMobMethodInvoker> {
public:
    static constexpr const char* ID = "admob";
    static constexpr const char* DEBUG_ID = "am";
    static constexpr double INTERSTITIAL_SCREEN_PROCENT_WIDTH = 0.8;
    static constexpr double INTERSTITIAL_SCREEN_PROCENT_HEIGHT = 0.8;

    std::vector<AdType> adTypesWithClickCallbackSupport() const override {
        return {AdType::Video, AdType::Interstitial};
    }
    static bool IsPlatformSupported(const AdDeviceFacts& device);
    const AdMobAdBridge* bridge() const { return _adMobAdBridge.get(); }

protected:
    void CheckPlatformSupport(const AdProviderConfiguration& configuration) override;
    void OnInitialize(const AdProviderConfiguration& configuration) override;
    void ShowVideo(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                   const std::string& cacheID) override;
    void ShowInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                          const std::string& cacheID) override;

private:
    std::unique_ptr<AdMobAdBridge> _adMobAdBridge;
    engine::Connection _initializationFinished;
};

} // namespace EngineCommon::Tessal::Monetization::AdMob
