#pragma once
#include "engine/loop/Event.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/Behaviour.h"

#include <string>

// Relays the Android phone-state callback of the native incoming-call receiver as
// an event. The native side calls back by name on the object "IncomingCallReceiverBridge".
class AndroidIncomingCallBridge : public engine::Behaviour {
public:
    static constexpr const char* CALLBACK_RECEIVER_NAME = "IncomingCallReceiverBridge";
    static constexpr const char* CALLBACK_METHOD = "_callback_onAudioStateChanged";
    static constexpr const char* NATIVE_CLASS = "com.tessal.engineplugins.IncomingCallReceiver";

    engine::Event<const std::string&> onPhoneStateChanged;

    // A new persistent object with the bridge; it hears the native callback.
    static AndroidIncomingCallBridge* CreatePlugin();
    // On Android, once: makes the native receiver.
    void Init();
    bool hasNativeReceiver() const { return static_cast<bool>(_androidBridge); }

    void _callback_onAudioStateChanged(const std::string& isModeNormal);

private:
    engine::NativeObject _androidBridge;
    engine::Connection _callback;
};
