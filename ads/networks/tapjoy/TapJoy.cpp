/*
 * Drives the Tapjoy SDK through one bridge component kept in a shared slot beside the connection
 * state. A start picks the iPhone or Android bridge, links its events to the facade's static ones
 * once, then asks the native side to connect. Results come back by callback name to the bridge's
 * receivers, which raise its events, and the connect result also moves the state. Each later
 * operation checks that state first, so apart from the start and its consent call nothing reaches
 * the native side until a connect has succeeded.
 */
#include "ads/networks/tapjoy/TapJoy.h"

#include "ads/networks/NetworkBridgeSlot.h"
#include "ads/providers/AdDeviceFacts.h"
#include "foundation/logging/SDebug.h"
#include "platform/deviceutility/RuntimePlatformExtensions.h"
#include "startup/config/AgeRestriction.h"

#include <memory>

namespace Tessal::Monetization::TapjoyPlugin {

using AdBridgeCommon::AdDeviceFacts;

namespace Internal {

// Ties each native callback name on the object to one bridge event and keeps the connections in
// _receivers. Both platforms share the first nine names; the flag then selects the rest.
void TapjoyBridgeComponent::ListenAs(const std::string& objectName, bool ios) {
    // The name can be captured by reference because raise is used only while this call runs.
    const auto raise = [this, &objectName](const char* method, auto event) {
        _receivers.push_back(
            engine::NativeBridge::RegisterReceiver(objectName, method, AdBridgeCommon::RaiseEvent(this, event)));
    };
    raise("_callback_onConnect", &ITapjoyBridge::onConnect);
    raise("_callback_onGetFullScreenAdSuccess", &ITapjoyBridge::onGetFullScreenAdSuccess);
    raise("_callback_onGetFullScreenAdFail", &ITapjoyBridge::onGetFullScreenAdFail);
    raise("_callback_onViewWillAppear", &ITapjoyBridge::onViewWillAppear);
    raise("_callback_onViewDidAppear", &ITapjoyBridge::onViewDidAppear);
    raise("_callback_onViewWillDisappear", &ITapjoyBridge::onViewWillDisappear);
    raise("_callback_onViewDidDisappear", &ITapjoyBridge::onViewDidDisappear);
    raise("_callback_onSpendPoints", &ITapjoyBridge::onSpendPoints);
    raise("_callback_onSpendPointsError", &ITapjoyBridge::onSpendPointsError);
    if (ios) {
        // iOS has its own names for the video callbacks: "_callback_onVideoAdError" here and
        // "_callback_onVideoError" on Android both end in onVideoError. No name for video start,
        // the offer wall or a points balance is registered on this path.
        raise("_callback_onVideoAdError", &ITapjoyBridge::onVideoError);
        raise("_callback_onVideoAdCompleted", &ITapjoyBridge::onVideoComplete);
        return;
    }
    raise("_callback_onVideoStart", &ITapjoyBridge::onVideoStart);
    raise("_callback_onVideoError", &ITapjoyBridge::onVideoError);
    raise("_callback_onVideoComplete", &ITapjoyBridge::onVideoComplete);
    raise("_callback_onGetOfferWallResponse", &ITapjoyBridge::onGetOfferWallResponse);
    raise("_callback_onEarnedPoints", &ITapjoyBridge::onEarnedPoints);
    raise("_callback_onGetPoints", &ITapjoyBridge::onGetPoints);
    raise("_callback_onGetPointsError", &ITapjoyBridge::onGetPointsError);
}

// The scene object and its receivers must carry the same name, since a callback finds its receiver
// by object and method name. The receivers are in place before the bridge is returned, so they
// precede any start.
TapjoyAndroid* TapjoyAndroid::CreatePlugin() {
    TapjoyAndroid* bridge = AdBridgeCommon::MakeBridgeObject<TapjoyAndroid>(CALLBACK_RECEIVER_NAME);
    bridge->ListenAs(CALLBACK_RECEIVER_NAME, false);
    return bridge;
}

// A failing Java call passes to the caller: the provider counts a throwing start as failed.
void TapjoyAndroid::Initialize(const std::string& appID, const std::string& appKey) {
    // Created on the first start and then kept, so a retry after a failed connect reuses the Java
    // object.
    if (!_androidBridge) _androidBridge = engine::NativeBridge::NewObject(JAVA_CLASS);
    // Both fields are written ahead of the Java Initialize call, so they are already set when it
    // runs.
    engine::NativeBridge::SetField(_androidBridge, "enableDebugLogs", false);
    engine::NativeBridge::SetField(_androidBridge, "disableAndroidIDAsAnalyticsID", true);
    engine::NativeBridge::Call(_androidBridge, "Initialize", {appID, appKey});
}

// Needs the object that Initialize creates. The facade respects this by testing isInitialized
// first and by sending the consent only after Initialize has returned.
void TapjoyAndroid::Call(const char* method, const engine::NativeArgs& args) {
    engine::NativeBridge::Call(_androidBridge, method, args);
}

bool TapjoyAndroid::IsOfferWallReady() {
    return engine::NativeBridge::Call<bool>(_androidBridge, "IsOfferWallAvailable");
}

TapjoyIOS* TapjoyIOS::CreatePlugin() {
    TapjoyIOS* bridge = AdBridgeCommon::MakeBridgeObject<TapjoyIOS>(CALLBACK_RECEIVER_NAME);
    bridge->ListenAs(CALLBACK_RECEIVER_NAME, true);
    return bridge;
}

// Plug-in functions are reached by name alone, so there is no native object to create or hold.
void TapjoyIOS::CallFunction(const char* function, const engine::NativeArgs& args) {
    engine::NativeBridge::CallFunction(function, args);
}

void TapjoyIOS::Initialize(const std::string& appID, const std::string& appKey) {
    CallFunction("_tapjoyplugin_EnableDebugLogs", {false});
    CallFunction("_tapjoyplugin_Initialize", {appID, appKey});
}

void TapjoyIOS::GetFullScreenAd(const std::string& placement) {
    CallFunction("_tapjoyplugin_GetFullScreenAd", {placement});
}

void TapjoyIOS::ShowFullScreenAd(const std::string& placement) {
    CallFunction("_tapjoyplugin_ShowFullScreenAd", {placement});
}

} // namespace Internal

namespace {

// Adds the connection state to the slot's bridge and forwarders. It begins as Disconnected because
// a start is refused while the state is Connecting.
struct State : AdBridgeCommon::BridgeSlot<Internal::TapjoyBridgeComponent> {
    TapJoyConnectionState connectionState = TapJoyConnectionState::Disconnected;
    // Stays true after a failed connect, so a retry on the same bridge does not subscribe a second
    // time.
    bool listenersAdded = false;
};

// Points at the slot accessor, so S() yields the State that the facade and its callbacks share.
constexpr auto S = &AdBridgeCommon::SlotOf<State>;

void LogError(const std::string& message) {
    SDebug::LogError("TapJoy: " + message);
}

// Null until a start has created a bridge.
Internal::ITapjoyBridge* Bridge() {
    return S().bridge.get();
}

} // namespace

// Android with the kindle flag set gives false, other Android devices give true. Initialize does
// not repeat the Kindle test, so it is for the caller to ask here first.
bool TapJoy::IsSupportedOnPlatform() {
    const AdDeviceFacts device = AdDeviceFacts::Current();
    return device.isIPhone() || (device.isAndroid() && !device.kindle);
}

bool TapJoy::isInitialized() {
    // The null test comes first and lets the operations below use Bridge() without a check of
    // their own.
    return Bridge() && S().connectionState == TapJoyConnectionState::Connected;
}

TapJoyConnectionState TapJoy::connectionState() {
    return S().connectionState;
}

void TapJoy::Initialize(const std::string& appId, const std::string& appKey) {
    State& s = S();
    // A start is refused while one is pending or after one succeeded. After a result other than
    // "success" the state is Disconnected, so a new call passes, keeps the bridge and its
    // subscriptions, and only repeats the native start.
    if (s.connectionState == TapJoyConnectionState::Connecting || isInitialized()) {
        LogError("TapJoy has already been configured. Ignoring new parameters.");
        return;
    }
    // Set before the native call, because a result arriving during that call must be able to
    // replace it; set afterwards, it would overwrite Connected.
    s.connectionState = TapJoyConnectionState::Connecting;
    if (!Bridge()) {
        const AdDeviceFacts device = AdDeviceFacts::Current();
        if (device.isIPhone())
            s.bridge = Internal::TapjoyIOS::CreatePlugin();
        else if (device.isAndroid())
            s.bridge = Internal::TapjoyAndroid::CreatePlugin();
        else {
            LogError("There's no platform bridge for the current platform: " +
                     RuntimePlatformExtensions::ToFriendlyString(device.platform));
            return;
        }
    }
    Internal::ITapjoyBridge& bridge = *Bridge();
    // Subscribing twice would raise each facade event twice. It happens before the native start so
    // that no early callback is missed.
    if (!s.listenersAdded) {
        s.forwarders.push_back(bridge.onConnect.Subscribe([](const std::string& result) {
            // The state changes before the event is raised, so a handler of onInitializeFinished
            // can already call the operations.
            S().connectionState = result == INITIALIZE_SUCCESS_RETURN_VALUE ? TapJoyConnectionState::Connected
                                                                            : TapJoyConnectionState::Disconnected;
            onInitializeFinished.Invoke(result);
        }));
        s.Forward(bridge.onGetOfferWallResponse, onOfferWallResponse);
        s.Forward(bridge.onEarnedPoints, onEarnPoints);
        s.Forward(bridge.onGetFullScreenAdSuccess, onFullScreenAdSuccess);
        s.Forward(bridge.onGetFullScreenAdFail, onFullScreenAdFail);
        s.Forward(bridge.onGetPoints, onGetPoints);
        s.Forward(bridge.onGetPointsError, onGetPointsError);
        s.Forward(bridge.onSpendPoints, onSpendPoints);
        s.Forward(bridge.onSpendPointsError, onSpendPointsError);
        s.Forward(bridge.onViewWillDisappear, onViewWillDisappear);
        s.Forward(bridge.onViewDidDisappear, onViewDidDisappear);
        s.Forward(bridge.onViewWillAppear, onViewWillAppear);
        s.Forward(bridge.onViewDidAppear, onViewDidAppear);
        s.Forward(bridge.onVideoStart, onVideoStart);
        s.Forward(bridge.onVideoError, onVideoError);
        s.Forward(bridge.onVideoComplete, onVideoComplete);
        s.listenersAdded = true;
    }
    try {
        bridge.Initialize(appId, appKey);
    } catch (...) {
        // The SDK was never asked to start, so no result will come: a later start may try again.
        s.connectionState = TapJoyConnectionState::Disconnected;
        throw;
    }
    // Sent right after the start without waiting for its result: a restricted user gives false,
    // others give true.
    bridge.SetGdprConsent(!Info::AgeRestriction::isRestricted());
}

void TapJoy::GetFullScreenAd(const std::string& placement) {
    if (isInitialized()) Bridge()->GetFullScreenAd(placement);
}

void TapJoy::ShowFullScreenAd(const std::string& placement) {
    if (isInitialized()) Bridge()->ShowFullScreenAd(placement);
}

void TapJoy::GetOfferWall(const std::string& eventname) {
    if (isInitialized()) Bridge()->GetOfferWall(eventname);
}

void TapJoy::ShowOfferWall() {
    if (isInitialized()) Bridge()->ShowOfferWall();
}

bool TapJoy::IsOfferWallReady() {
    // Also false before a successful connect, without asking the bridge.
    return isInitialized() && Bridge()->IsOfferWallReady();
}

void TapJoy::GetPoints() {
    if (isInitialized()) Bridge()->GetPoints();
}

void TapJoy::SpendPoints(int32_t amount) {
    if (isInitialized()) Bridge()->SpendPoints(amount);
}

void TapJoy::ResetForTests() {
    AdBridgeCommon::ResetSlot(S());
}

} // namespace Tessal::Monetization::TapjoyPlugin
