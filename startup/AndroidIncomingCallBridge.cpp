/*
 * Turns a native callback addressed by object and method name into a typed engine event.
 * CreatePlugin registers the receiver before it returns the bridge, Init then makes the native
 * object, and every call ends in onPhoneStateChanged with its text unchanged.
 */
#include "startup/AndroidIncomingCallBridge.h"

#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"

AndroidIncomingCallBridge* AndroidIncomingCallBridge::CreatePlugin() {
    engine::GameObject* go = engine::GameObject::Create(CALLBACK_RECEIVER_NAME);
    engine::DontDestroyOnLoad(go);
    AndroidIncomingCallBridge* bridge = go->AddComponent<AndroidIncomingCallBridge>();
    bridge->_callback = engine::NativeBridge::RegisterReceiver(
        CALLBACK_RECEIVER_NAME, CALLBACK_METHOD,
        [bridge](const std::string& isModeNormal) { bridge->_callback_onAudioStateChanged(isModeNormal); });
    return bridge;
}

void AndroidIncomingCallBridge::Init() {
    // When NewObject throws, _androidBridge stays empty, so a later Init tries again.
    if (_androidBridge || engine::Application::platform() != engine::RuntimePlatform::Android) return;
    try {
        _androidBridge = engine::NativeBridge::NewObject(NATIVE_CLASS);
    } catch (const engine::NativeBridgeException& e) {
        SDebug::LogError(std::string("AndroidIncomingCallBridge: ") + e.what(), this);
    }
}

void AndroidIncomingCallBridge::_callback_onAudioStateChanged(const std::string& isModeNormal) {
    onPhoneStateChanged.Invoke(isModeNormal);
}
