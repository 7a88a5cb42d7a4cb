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

void TapjoyBridgeComponent::ListenAs(const std::string& objectName, bool ios) {
    const auto text = [this, &objectName](const char* method, engine::Event<const std::string&> ITapjoyBridge::*event) {
        _receivers.push_back(engine::NativeBridge::RegisterReceiver(
            objectName, method, [this, event](const std::string& argument) { (this->*event).Invoke(argument); }));
    };
    const auto none = [this, &objectName](const char* method, engine::Event<> ITapjoyBridge::*event) {
        _receivers.push_back(engine::NativeBridge::RegisterReceiver(
            objectName, method, [this, event](const std::string&) { (this->*event).Invoke(); }));
    };
    text("_callback_onConnect", &ITapjoyBridge::onConnect);
    text("_callback_onGetFullScreenAdSuccess", &ITapjoyBridge::onGetFullScreenAdSuccess);
    text("_callback_onGetFullScreenAdFail", &ITapjoyBridge::onGetFullScreenAdFail);
    text("_callback_onViewWillAppear", &ITapjoyBridge::onViewWillAppear);
    text("_callback_onViewDidAppear", &ITapjoyBridge::onViewDidAppear);
    text("_callback_onViewWillDisappear", &ITapjoyBridge::onViewWillDisappear);
    text("_callback_onViewDidDisappear", &ITapjoyBridge::onViewDidDisappear);
    text("_callback_onSpendPoints", &ITapjoyBridge::onSpendPoints);
    none("_callback_onSpendPointsError", &ITapjoyBridge::onSpendPointsError);
    if (ios) {
        text("_callback_onVideoAdError", &ITapjoyBridge::onVideoError);
        none("_callback_onVideoAdCompleted", &ITapjoyBridge::onVideoComplete);
        return;
    }
    none("_callback_onVideoStart", &ITapjoyBridge::onVideoStart);
    text("_callback_onVideoError", &ITapjoyBridge::onVideoError);
    none("_callback_onVideoComplete", &ITapjoyBridge::onVideoComplete);
    text("_callback_onGetOfferWallResponse", &ITapjoyBridge::onGetOfferWallResponse);
    text("_callback_onEarnedPoints", &ITapjoyBridge::onEarnedPoints);
    text("_callback_onGetPoints", &ITapjoyBridge::onGetPoints);
    none("_callback_onGetPointsError", &ITapjoyBridge::onGetPointsError);
}

TapjoyAndroid* TapjoyAndroid::CreatePlugin() {
    TapjoyAndroid* bridge = AdBridgeCommon::MakeBridgeObject<TapjoyAndroid>(CALLBACK_RECEIVER_NAME);
    bridge->ListenAs(CALLBACK_RECEIVER_NAME, false);
    return bridge;
}

// A failing Java call passes to the caller: the provider counts a throwing start as failed.
void TapjoyAndroid::Initialize(const std::string& appID, const std::string& appKey) {
    if (!_androidBridge) _androidBridge = engine::NativeBridge::NewObject(JAVA_CLASS);
    engine::NativeBridge::SetField(_androidBridge, "enableDebugLogs", false);
    engine::NativeBridge::SetField(_androidBridge, "disableAndroidIDAsAnalyticsID", true);
    engine::NativeBridge::Call(_androidBridge, "Initialize", {appID, appKey});
}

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

struct State : AdBridgeCommon::BridgeSlot<Internal::TapjoyBridgeComponent> {
    TapJoyConnectionState connectionState = TapJoyConnectionState::Disconnected;
    bool listenersAdded = false;
};

State& S() {
    static State state;
    return state;
}

void LogError(const std::string& message) {
    SDebug::LogError("TapJoy: " + message);
}

Internal::ITapjoyBridge* Bridge() {
    return S().bridge.get();
}

} // namespace

bool TapJoy::IsSupportedOnPlatform() {
    const AdDeviceFacts device = AdDeviceFacts::Current();
    return device.isIPhone() || (device.isAndroid() && !device.kindle);
}

bool TapJoy::isInitialized() {
    return Bridge() && S().connectionState == TapJoyConnectionState::Connected;
}

TapJoyConnectionState TapJoy::connectionState() {
    return S().connectionState;
}

void TapJoy::Initialize(const std::string& appId, const std::string& appKey) {
    State& s = S();
    if (s.connectionState == TapJoyConnectionState::Connecting || isInitialized()) {
        LogError("TapJoy has already been configured. Ignoring new parameters.");
        return;
    }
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
    if (!s.listenersAdded) {
        s.forwarders.push_back(bridge.onConnect.Subscribe([](const std::string& result) {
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
