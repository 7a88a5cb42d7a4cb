/*
 * Passes ad requests by placement to an Android or iOS bridge and returns the native callbacks as
 * static events. Initialize picks the bridge, connects its events to the facade's and then starts
 * the SDK with the account id. From then on each request goes through the bridge in the shared
 * slot, and without one it is dropped or answered with false. Both bridges share one receiver name
 * and one listening routine, and differ in two callback names and in how they reach native code.
 */
#include "ads/networks/inmobi/Inmobi.h"

#include "ads/networks/NetworkBridgeSlot.h"
#include "ads/providers/AdDeviceFacts.h"
#include "foundation/logging/SDebug.h"

namespace Tessal::Monetization::InmobiPlugin {

using AdBridgeCommon::AdDeviceFacts;

namespace Internal {

// Six callback names are common to both platforms; the other two come from the caller. A click,
// for example, arrives as callback_didAdInteraction on Android and callback_didInteractWithParams
// on iOS, and both raise didClickAd.
void InmobiBridgeComponent::Listen(const InmobiCallbackNames& names) {
    const auto receive = [this](const char* method, InmobiCallback IInmobiPlatformBridge::*event) {
        _receivers.push_back(engine::NativeBridge::RegisterReceiver(CALLBACK_RECEIVER_NAME, method,
                                                                    AdBridgeCommon::RaiseEvent(this, event)));
    };
    using B = IInmobiPlatformBridge;
    receive("callback_didInitSuccessfully", &B::didInitSuccessfully);
    receive("callback_didCacheAd", &B::didCacheAd);
    receive("callback_didFailToLoadAd", &B::didFailToLoadAd);
    receive("callback_willShowAd", &B::willShowAd);
    receive("callback_didCompleteIncentive", &B::didCompleteIncentive);
    receive("callback_didDismissAd", &B::didDismissAd);
    receive(names.displayFailed, &B::didFailToDisplayAd);
    receive(names.clicked, &B::didClickAd);
}

InmobiAndroid* InmobiAndroid::CreatePlugin() {
    return AdBridgeCommon::MakeListeningBridge<InmobiAndroid>(CALLBACK_RECEIVER_NAME, CALLBACKS);
}

void InmobiAndroid::Init(const std::string& accountId) {
    // Made on the first start and kept, since the other methods call through this object. They
    // rely on Init having run.
    if (!_androidBridge) _androidBridge = engine::NativeBridge::NewObject(JAVA_CLASS);
    engine::NativeBridge::Call(_androidBridge, "setDebugLogsEnabled", {false});
    engine::NativeBridge::Call(_androidBridge, "init", {accountId});
}

void InmobiAndroid::CacheAd(const std::string& placementId) {
    engine::NativeBridge::Call(_androidBridge, "cacheAd", {placementId});
}

void InmobiAndroid::ShowAd(const std::string& placementId) {
    engine::NativeBridge::Call(_androidBridge, "showAd", {placementId});
}

bool InmobiAndroid::HasCachedAd(const std::string& placementId) {
    return engine::NativeBridge::Call(_androidBridge, "hasCachedAd", {placementId}).AsBool();
}

// Hands over the iOS pair of callback names, so the display failure and the click are registered
// under the names used on this platform.
InmobiIOS* InmobiIOS::CreatePlugin() {
    return AdBridgeCommon::MakeListeningBridge<InmobiIOS>(CALLBACK_RECEIVER_NAME, CALLBACKS);
}

// The plug-in's debug log goes off first, as the Android start does.
void InmobiIOS::Init(const std::string& accountId) {
    engine::NativeBridge::CallFunction("_inmobiplugin_setDebugLogEnabled", {false});
    engine::NativeBridge::CallFunction("_inmobiplugin_init", {accountId});
}

void InmobiIOS::CacheAd(const std::string& placementId) {
    engine::NativeBridge::CallFunction("_inmobiplugin_cacheAd", {placementId});
}

void InmobiIOS::ShowAd(const std::string& placementId) {
    engine::NativeBridge::CallFunction("_inmobiplugin_showAd", {placementId});
}

bool InmobiIOS::HasCachedAd(const std::string& placementId) {
    return engine::NativeBridge::CallFunction<bool>("_inmobiplugin_hasCachedAd", {placementId});
}

} // namespace Internal

namespace {

using State = AdBridgeCommon::BridgeSlot<Internal::InmobiBridgeComponent>;

constexpr auto S = &AdBridgeCommon::SlotOf<State>;

} // namespace

bool Inmobi::IsSupportedOnPlatform() {
    const AdDeviceFacts device = AdDeviceFacts::Current();
    return AdBridgeCommon::RunsOn(device, !device.kindle, !device.kindle);
}

// Tells whether a bridge is held, not whether the SDK has finished starting; onInitSuccessfully
// reports that.
bool Inmobi::IsInitialized() {
    return S().bridge.get() != nullptr;
}

void Inmobi::Initialize(const std::string& accountId) {
    if (IsInitialized()) return;
    const AdDeviceFacts device = AdDeviceFacts::Current();
    // On a platform without a bridge the handler logs the error and the result is null.
    Internal::InmobiBridgeComponent* bridge =
        AdBridgeCommon::MakePhoneBridge<Internal::InmobiBridgeComponent, Internal::InmobiIOS, Internal::InmobiAndroid>(
            device, [] { SDebug::LogError("[Inmobi] There's no platform bridge for the current platform."); });
    if (!bridge) return;
    State& s = S();
    s.forwarders.clear();
    // The events are connected before the start, so a callback raised while Init is still running
    // reaches the facade's listeners.
    s.Forward(bridge->didCacheAd, onCacheAd);
    s.Forward(bridge->didDismissAd, onDismissAd);
    s.Forward(bridge->didFailToLoadAd, onFailToLoadAd);
    s.Forward(bridge->willShowAd, willShowAd);
    s.Forward(bridge->didCompleteIncentive, onCompleteIncentive);
    s.Forward(bridge->didInitSuccessfully, onInitSuccessfully);
    s.Forward(bridge->didFailToDisplayAd, onFailToDisplayAd);
    // The start runs as a callable handed to the slot together with the bridge, so that keeping
    // the bridge is tied to how Init ends.
    s.StartAndKeep(bridge, [&] { bridge->Init(accountId); });
}

void Inmobi::CacheAd(const std::string& placementId) {
    if (IsInitialized()) S().bridge->CacheAd(placementId);
}

void Inmobi::ShowAd(const std::string& placementId) {
    if (IsInitialized()) S().bridge->ShowAd(placementId);
}

bool Inmobi::HasCachedAd(const std::string& placementId) {
    // The bridge is asked only when one exists; otherwise the answer is false without following a
    // null pointer.
    return IsInitialized() && S().bridge->HasCachedAd(placementId);
}

// Emptying the slot is enough here, as neither InMobi bridge keeps a static instance of its own.
void Inmobi::ResetForTests() {
    AdBridgeCommon::ResetSlot(S());
}

} // namespace Tessal::Monetization::InmobiPlugin
