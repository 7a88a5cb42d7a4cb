/*
 * Starts the bridge, announces the provider as initialized in the same call, and sends shows to
 * the native side by cache id. OnInitialize builds the bridge and keeps its invoker. Both show
 * methods first remember the slot and location, then use that invoker, so a show before
 * initialization is remembered but makes no native call.
 */
#include "ads/providers/SuperAwesomeAdProvider.h"

#include "engine/rendering/Screen.h"

namespace Tessal::Monetization::SuperAwesome {

SuperAwesomeAdBridge::PlatformEntries SuperAwesomeAdBridge::adBridgePlatformDataEntries() const {
    return {
        {engine::RuntimePlatform::Android,
         {"SuperAwesomeAdBridgeAndroidReceiver", "com.tessal.superawesome.SuperAwesomeAdBridgeReceiver"}},
        {engine::RuntimePlatform::IPhonePlayer, {"SuperAwesomeIosReceiver", "SuperAwesomeAdBridgeReceiver"}},
    };
}

// Both minimums are inclusive: Android API level 16 passes and 15 does not. Any other platform is
// unsupported.
bool SuperAwesomeAdProvider::IsPlatformSupported(const AdDeviceFacts& device) {
    if (device.isIPhone()) return device.IosMajorVersionAtLeast(MIN_SUPPORTED_IOS_VERSION);
    if (device.isAndroid()) return device.androidApiLevel >= MIN_SUPPORTED_ANDROID_API_VERSION;
    return false;
}

void SuperAwesomeAdProvider::CheckPlatformSupport(const AdProviderConfiguration&) {
    SetSupported({AdType::Video, AdType::Interstitial}, IsPlatformSupported(AdDeviceFacts::Current()));
}

void SuperAwesomeAdProvider::OnInitialize(const AdProviderConfiguration&) {
    // A repeated initialization keeps the existing bridge, and with it the invoker taken from it
    // below.
    if (!_superAwesomeAdBridge) _superAwesomeAdBridge = std::make_unique<SuperAwesomeAdBridge>(this);
    // The cast drops the fraction: a side of 1334 pixels gives 1067.2 and is sent as 1067.
    const int32_t width = static_cast<int32_t>(engine::Screen::width() * 0.8);
    const int32_t height = static_cast<int32_t>(engine::Screen::height() * 0.8);
    _superAwesomeAdBridge->Initialize({width, height});
    _methodInvoker = _superAwesomeAdBridge->adBridgeMethodInvoker();
    ListenOnce([this] { SubscribeListenersTo(*_superAwesomeAdBridge); });
    if constexpr (ENABLE_TEST_ADS) _methodInvoker->EnableTestAds();
    // Success here means that the bridge was called, not that the network answered.
    FinishInitialization(true);
}

void SuperAwesomeAdProvider::ShowVideo(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                                       const std::string& cacheID) {
    RememberShow(AdType::Video, adCacheSlotInfo, adLocationInfo);
    if (_methodInvoker) _methodInvoker->ShowVideoAd(cacheID);
}

void SuperAwesomeAdProvider::ShowInterstitial(const AdCacheSlotInfo* adCacheSlotInfo,
                                              const AdLocationInfo* adLocationInfo, const std::string& cacheID) {
    RememberShow(AdType::Interstitial, adCacheSlotInfo, adLocationInfo);
    if (_methodInvoker) _methodInvoker->ShowInterstitial(cacheID);
}

} // namespace Tessal::Monetization::SuperAwesome
