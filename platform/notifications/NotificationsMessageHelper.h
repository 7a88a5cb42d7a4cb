#pragma once
#include "engine/loop/Event.h"
#include "engine/scene/Behaviour.h"

#include <string>

// The receiver to which the Java notifications plugin sends its answers, by this
// object's name and a method name, with one text each. It only passes the text on to
// the event of the same meaning. It lives on a hidden object kept across scene loads.
namespace Tessal::Common::Plugins::Notifications::Internal {

class NotificationsMessageHelper final : public engine::Behaviour {
public:
    static constexpr const char* kNotificationReceived = "OnNotificationReceived";
    static constexpr const char* kRegisterCompleted = "OnRegisterForRemoteNotificationsCompleted";
    static constexpr const char* kUnregisterCompleted = "OnUnregisterForRemoteNotificationsCompleted";

    engine::Event<const std::string&> notificationReceived;
    engine::Event<const std::string&> registerForRemoteNotificationsCompleted;
    engine::Event<const std::string&> unregisterForRemoteNotificationsCompleted;

    // Registers the three message methods under the object's name as it is now.
    void Awake() override;

private:
    engine::Connection m_onNotificationReceived;
    engine::Connection m_onRegisterCompleted;
    engine::Connection m_onUnregisterCompleted;
};

} // namespace Tessal::Common::Plugins::Notifications::Internal
