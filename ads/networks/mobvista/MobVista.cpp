/*
 * Starts the native MobVista plug-in for the device at hand, carries calls down to it and brings
 * its callbacks back up. The static facade keeps the current bridge in one shared slot, and its
 * load, show and query functions fetch the bridge from there. A native callback is registered by
 * name in Listen and raises an event on the bridge; a forward made at the start passes that on to
 * the facade's static event of the same name. Initialize has to run first, since it makes the
 * bridge, starts the SDK and wires the forwards.
 */
#include "ads/networks/mobvista/MobVista.h"

#include "ads/networks/NetworkBridgeSlot.h"
#include "ads/providers/AdDeviceFacts.h"
#include "foundation/logging/SDebug.h"
#include "startup/config/AgeRestriction.h"

namespace Tessal::Monetization::MobVista {

using AdBridgeCommon::AdDeviceFacts;

namespace Internal {

// The platform name follows the prefix without a space, so on Android the message "x" is logged as
// "MobvistaAndroid: x".
void MobVistaPlatformBridgeBase::LogError(const std::string& message) const {
    SDebug::LogError("Mobvista" + platform() + ": " + message);
}

// Registers one handler per native method name and keeps the connections in _receivers. With
// androidLoaded false that makes 16 registrations, 14 that raise an event and 2 that do nothing;
// with true it makes 17. The names have to match what the native side sends, since nothing checks
// them here.
void MobVistaPlatformBridgeBase::Listen(const char* receiverName, bool androidLoaded) {
    // The event is given as a pointer to member, so one helper can bind any of the 14 events,
    // which share one payload type, to this bridge.
    const auto receive = [this, receiverName](const char* method,
                                              engine::Event<const std::string&> IMobVistaPlatformBridge::*event) {
        _receivers.push_back(
            engine::NativeBridge::RegisterReceiver(receiverName, method, AdBridgeCommon::RaiseEvent(this, event)));
    };
    using B = IMobVistaPlatformBridge;
    receive("CallBackOnVideoLoaded", &B::onVideoLoaded);
    receive("CallBackOnVideoLoadFailed", &B::onVideoLoadFailed);
    receive("CallBackOnVideoAdShow", &B::onVideoShow);
    receive("CallBackOnVideoAdShowFailed", &B::onVideoAdShowFailed);
    receive("CallBackOnVideoAdWatched", &B::onVideoAdWatched);
    receive("CallBackOnVideoAdClose", &B::onVideoAdClose);
    receive("CallBackOnVideoAdClicked", &B::onVideoAdClicked);
    receive("CallBackOnInterstitialLoaded", &B::onInterstitialLoaded);
    receive("CallBackOnInterstitialLoadFailed", &B::onInterstitialLoadFailed);
    receive("CallBackOnInterstitialAdShow", &B::onInterstitialShow);
    receive("CallBackOnInterstitialAdShowFailed", &B::onInterstitialAdShowFailed);
    receive("CallBackOnInterstitialAdWatched", &B::onInterstitialAdWatched);
    receive("CallBackOnInterstitialAdClose", &B::onInterstitialAdClose);
    receive("CallBackOnInterstitialAdClicked", &B::onInterstitialAdClicked);
    // Accepted and ignored.
    std::vector<const char*> ignored = {"CallBackOnEndcardShow", "CallBackOnVideoComplete"};
    if (androidLoaded) ignored.push_back("CallBackOnLoaded");
    for (const char* method : ignored)
        _receivers.push_back(engine::NativeBridge::RegisterReceiver(receiverName, method, [](const std::string&) {}));
}

// The handlers are in place before the bridge is handed out, so a callback caused by its
// Initialize already finds a receiver.
MobVistaAndroid* MobVistaAndroid::CreatePlugin() {
    MobVistaAndroid* bridge = AdBridgeCommon::MakeBridgeObject<MobVistaAndroid>(CALLBACK_RECEIVER_NAME);
    bridge->Listen(CALLBACK_RECEIVER_NAME, true);
    return bridge;
}

// Uses two Java objects: one that only starts the SDK and is not kept, and one for the ads that is
// stored and serves the later calls. The other operations of this class call into _androidBridge,
// so they need this to have run.
void MobVistaAndroid::Initialize(const std::string& appId, const std::string& sdkKey, bool consent) {
    const engine::NativeObject sdk = engine::NativeBridge::NewObject(SDK_INIT_CLASS);
    engine::NativeBridge::Call(sdk, "initialize", {appId, sdkKey, consent});
    _androidBridge = engine::NativeBridge::NewObject(VIDEO_ADS_CLASS);
    engine::NativeBridge::Call(_androidBridge, "initialize");
}

// Asks the Java side anew on each call; nothing is cached here.
bool MobVistaAndroid::IsFullScreenAdLoaded(const std::string& placementId) {
    return engine::NativeBridge::Call(_androidBridge, "isFullScreenAdLoaded", {placementId}).AsBool();
}

void MobVistaAndroid::LoadFullScreenAd(const std::string& placementId) {
    engine::NativeBridge::Call(_androidBridge, "loadFullScreenAd", {placementId});
}

void MobVistaAndroid::ShowFullScreenAd(const std::string& placementId) {
    engine::NativeBridge::Call(_androidBridge, "showFullScreenAd", {placementId});
}

void MobVistaAndroid::EnableDebugLogs() {
    engine::NativeBridge::Call(_androidBridge, "enableDebugLogs");
}

void MobVistaAndroid::DisableDebugLogs() {
    engine::NativeBridge::Call(_androidBridge, "disableDebugLogs");
}

namespace {
// The plug-in's functions exist in an iOS build only; elsewhere they are empty
// placeholders, so the bridge calls nothing there.
bool InIosBuild() {
    return AdDeviceFacts::Current().isIPhone();
}
} // namespace

MobVistaIos* MobVistaIos::CreatePlugin() {
    MobVistaIos* bridge = AdBridgeCommon::MakeBridgeObject<MobVistaIos>(CALLBACK_RECEIVER_NAME);
    bridge->Listen(CALLBACK_RECEIVER_NAME, false);
    return bridge;
}

// The SDK is started before the video ads part, the same order as on Android. Both are free
// functions of the plug-in, so there is no native object to keep.
void MobVistaIos::Initialize(const std::string& appId, const std::string& sdkKey, bool consent) {
    if (!InIosBuild()) return;
    engine::NativeBridge::CallFunction("mobVistaSdkPluginInitialize", {appId, sdkKey, consent});
    engine::NativeBridge::CallFunction("mobVistaVideoAdsPluginInitialize");
}

// The device check stands first, so elsewhere the && stops there and the plug-in function is not
// called.
bool MobVistaIos::IsFullScreenAdLoaded(const std::string& placementId) {
    return InIosBuild() &&
           engine::NativeBridge::CallFunction<bool>("mobVistaVideoAdsPluginIsFullScreenAdLoaded", {placementId});
}

void MobVistaIos::LoadFullScreenAd(const std::string& placementId) {
    if (!InIosBuild()) return;
    engine::NativeBridge::CallFunction("mobVistaVideoAdsPluginLoadFullScreenAd", {placementId});
}

void MobVistaIos::ShowFullScreenAd(const std::string& placementId) {
    if (!InIosBuild()) return;
    engine::NativeBridge::CallFunction("mobVistaVideoAdsPluginShowFullScreenAd", {placementId});
}

void MobVistaIos::EnableDebugLogs() {
    if (!InIosBuild()) return;
    engine::NativeBridge::CallFunction("mobVistaVideoAdsPluginEnableDebugLogs");
}

void MobVistaIos::DisableDebugLogs() {
    if (!InIosBuild()) return;
    engine::NativeBridge::CallFunction("mobVistaVideoAdsPluginDisableDebugLogs");
}

} // namespace Internal

namespace {

using State = AdBridgeCommon::BridgeSlot<Internal::MobVistaPlatformBridgeBase>;

// A function pointer, not a copy of the state: S() reaches the one State that the functions below
// share.
constexpr auto S = &AdBridgeCommon::SlotOf<State>;

// Fetches the current bridge and logs when there is none, for example "Mobvista LoadFullScreenAd
// called without a platform bridge". The result may be null, so each caller has to test it.
Internal::IMobVistaPlatformBridge* Bridge(const char* operation) {
    Internal::IMobVistaPlatformBridge* bridge = S().bridge.get();
    if (!bridge) MobVista::LogError(std::string(operation) + " called without a platform bridge");
    return bridge;
}

} // namespace

void MobVista::LogError(const std::string& message) {
    SDebug::LogError("Mobvista " + message);
}

// Rules out Kindle devices and exactly one Android API level, not a range: level 21 gives false,
// while 20 and 22 give true. Initialize does not consult this, so the check is up to the caller.
bool MobVista::isSupportedOnPlatform() {
    const AdDeviceFacts device = AdDeviceFacts::Current();
    if (device.isIPhone()) return true;
    if (device.isAndroid()) return !device.kindle && device.androidApiLevel != UNSUPPORTED_ANDROID_API;
    return false;
}

bool MobVista::isInterstitialSupportedOnPlatform() {
    return AdDeviceFacts::Current().isIPhone();
}

// Subscribers sit on the static events and not on the bridge, so they stay attached when a second
// start puts another bridge behind them.
void MobVista::Initialize(const std::string& appId, const std::string& sdkKey) {
    const AdDeviceFacts device = AdDeviceFacts::Current();
    Internal::MobVistaPlatformBridgeBase* bridge = nullptr;
    if (device.isAndroid())
        bridge = Internal::MobVistaAndroid::CreatePlugin();
    else if (device.isIPhone())
        bridge = Internal::MobVistaIos::CreatePlugin();
    if (!bridge) {
        // Nothing to start here: logged instead of calling into no bridge.
        LogError("Initialize called on a platform without a bridge");
        return;
    }
    // Consent is the inverse of the age restriction: a restricted player gives false. The bridge
    // enters the slot only after this call, so if it throws, the previous bridge and its forwards
    // stay in use.
    bridge->Initialize(appId, sdkKey, !Info::AgeRestriction::isRestricted());
    State& s = S();
    s.bridge = bridge;
    // Has to follow the bridge's Initialize, which on Android creates the Java object this call
    // goes to.
    bridge->DisableDebugLogs();
    // A bridge made by an earlier start is no longer forwarded: its reports would come twice.
    s.forwarders.clear();
    // Each bridge event needs its own line here; one left out would never reach the game's
    // subscribers.
    s.Forward(bridge->onVideoShow, onVideoShow);
    s.Forward(bridge->onVideoAdClose, onVideoAdClose);
    s.Forward(bridge->onVideoAdWatched, onVideoAdWatched);
    s.Forward(bridge->onVideoLoadFailed, onVideoLoadFailed);
    s.Forward(bridge->onVideoAdShowFailed, onVideoAdShowFailed);
    s.Forward(bridge->onVideoAdClicked, onVideoAdClicked);
    s.Forward(bridge->onVideoLoaded, onVideoLoaded);
    s.Forward(bridge->onInterstitialShow, onInterstitialShow);
    s.Forward(bridge->onInterstitialAdClose, onInterstitialAdClose);
    s.Forward(bridge->onInterstitialAdWatched, onInterstitialAdWatched);
    s.Forward(bridge->onInterstitialLoadFailed, onInterstitialLoadFailed);
    s.Forward(bridge->onInterstitialAdShowFailed, onInterstitialAdShowFailed);
    s.Forward(bridge->onInterstitialAdClicked, onInterstitialAdClicked);
    s.Forward(bridge->onInterstitialLoaded, onInterstitialLoaded);
}

void MobVista::LoadFullScreenAd(const std::string& placementId) {
    if (auto* bridge = Bridge("LoadFullScreenAd")) bridge->LoadFullScreenAd(placementId);
}

void MobVista::ShowFullScreenAd(const std::string& placementId) {
    if (auto* bridge = Bridge("ShowFullScreenAd")) bridge->ShowFullScreenAd(placementId);
}

// A missing bridge counts as not loaded. The answer alone does not tell the two cases apart; the
// logged error does.
bool MobVista::IsFullScreenAdLoaded(const std::string& placementId) {
    auto* bridge = Bridge("IsFullScreenAdLoaded");
    return bridge && bridge->IsFullScreenAdLoaded(placementId);
}

void MobVista::LoadInterstitialAd(const std::string& placementId) {
    if (auto* bridge = Bridge("LoadInterstitialAd")) bridge->LoadInterstitialAd(placementId);
}

void MobVista::ShowInterstitialAd(const std::string& placementId) {
    if (auto* bridge = Bridge("ShowInterstitialAd")) bridge->ShowInterstitialAd(placementId);
}

bool MobVista::IsInterstitialAdLoaded(const std::string& placementId) {
    auto* bridge = Bridge("IsInterstitialAdLoaded");
    return bridge && bridge->IsInterstitialAdLoaded(placementId);
}

// Cuts the forwards before the slot is reset, so the static events get no more reports from the
// old bridge.
void MobVista::ResetForTests() {
    State& s = S();
    s.forwarders.clear();
    AdBridgeCommon::ResetSlot(s);
}

} // namespace Tessal::Monetization::MobVista
