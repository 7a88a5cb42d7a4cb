#include "ads/networks/inmobi/Inmobi.h"

#include "ads/providers/AdDeviceFacts.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"

namespace Tessal::Monetization::InmobiPlugin {

using AdBridgeCommon::AdDeviceFacts;

namespace Internal {

namespace {
template <class T>
T* MakePlugin() {
    engine::GameObject* object = engine::GameObject::Create(InmobiBridgeComponent::CALLBACK_RECEIVER_NAME);
    engine::DontDestroyOnLoad(object);
    T* bridge = object->AddComponent<T>();
    bridge->Listen(T::CALLBACKS);
    return bridge;
}
} // namespace

void InmobiBridgeComponent::Listen(const InmobiCallbackNames& names) {
    const auto receive = [this](const char* method, InmobiCallback IInmobiPlatformBridge::*event) {
        _receivers.push_back(engine::NativeBridge::RegisterReceiver(
            CALLBACK_RECEIVER_NAME, method, [this, event](const std::string& text) { (this->*event).Invoke(text); }));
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
    return MakePlugin<InmobiAndroid>();
}

void InmobiAndroid::Init(const std::string& accountId) {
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

InmobiIOS* InmobiIOS::CreatePlugin() {
    return MakePlugin<InmobiIOS>();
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

struct State {
    engine::Ref<Internal::InmobiBridgeComponent> bridge;
    std::vector<engine::Connection> forwarders;
};

State& S() {
    static State state;
    return state;
}

void Forward(InmobiCallback& from, InmobiCallback& to) {
    S().forwarders.push_back(from.Subscribe([&to](const std::string& text) { to.Invoke(text); }));
}

} // namespace

bool Inmobi::IsSupportedOnPlatform() {
    const AdDeviceFacts device = AdDeviceFacts::Current();
    switch (device.platform) {
    case engine::RuntimePlatform::OSXEditor:
    case engine::RuntimePlatform::WindowsEditor:
        return true;
    case engine::RuntimePlatform::IPhonePlayer:
    case engine::RuntimePlatform::Android:
        return !device.kindle;
    default:
        return false;
    }
}

bool Inmobi::IsInitialized() {
    return S().bridge.get() != nullptr;
}

void Inmobi::Initialize(const std::string& accountId) {
    if (IsInitialized()) return;
    const AdDeviceFacts device = AdDeviceFacts::Current();
    Internal::InmobiBridgeComponent* bridge = nullptr;
    if (device.isIPhone()) {
        bridge = Internal::InmobiIOS::CreatePlugin();
    } else if (device.isAndroid()) {
        bridge = Internal::InmobiAndroid::CreatePlugin();
    } else if (device.platform != engine::RuntimePlatform::OSXEditor &&
               device.platform != engine::RuntimePlatform::WindowsEditor) {
        SDebug::LogError("[Inmobi] There's no platform bridge for the current platform.");
        return;
    }
    if (!bridge) return;
    S().forwarders.clear();
    Forward(bridge->didCacheAd, onCacheAd);
    Forward(bridge->didDismissAd, onDismissAd);
    Forward(bridge->didFailToLoadAd, onFailToLoadAd);
    Forward(bridge->willShowAd, willShowAd);
    Forward(bridge->didCompleteIncentive, onCompleteIncentive);
    Forward(bridge->didInitSuccessfully, onInitSuccessfully);
    Forward(bridge->didFailToDisplayAd, onFailToDisplayAd);
    try {
        bridge->Init(accountId);
    } catch (...) {
        // Not started: a later start makes a new bridge instead of counting this one as started.
        S().forwarders.clear();
        engine::DestroyImmediate(bridge->gameObject());
        throw;
    }
    S().bridge = bridge;
}

void Inmobi::CacheAd(const std::string& placementId) {
    if (IsInitialized()) S().bridge->CacheAd(placementId);
}

void Inmobi::ShowAd(const std::string& placementId) {
    if (IsInitialized()) S().bridge->ShowAd(placementId);
}

bool Inmobi::HasCachedAd(const std::string& placementId) {
    return IsInitialized() && S().bridge->HasCachedAd(placementId);
}

void Inmobi::ResetForTests() {
    State& s = S();
    if (Internal::InmobiBridgeComponent* bridge = s.bridge.get()) engine::DestroyImmediate(bridge->gameObject());
    s = State{};
}

} // namespace Tessal::Monetization::InmobiPlugin
