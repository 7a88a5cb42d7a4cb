#pragma once
#include "platform/notifications/INotifications.h"

// The notifications bridge where no native plugin exists: nothing arrives, push
// registration completes at once without an id, local notifications are only
// logged once their logs are on, and whether notifications are allowed is a debug
// switch. Main thread only.
namespace Tessal::Common::Plugins::Notifications {

class DummyNotifications final : public INotifications {
public:
    static constexpr const char* kErrorMessage = "Remote notifications not supported on this platform";

    engine::Event<>& notificationReceived() override { return m_notificationReceived; }
    int32_t count() override { return 0; }
    INotification& Item(int32_t index) override;
    std::string registrationId() override { return {}; }
    std::string oldRegistrationId() override { return {}; }
    std::string errorMessage() override { return kErrorMessage; }
    bool isErrorUserRecoverable() override { return false; }
    // Complete in the call and start no routine.
    engine::RoutineHandle
    RegisterForRemoteNotifications(RegisterForRemoteNotificationsCompletedHandler onComplete) override;
    engine::RoutineHandle
    UnregisterForRemoteNotifications(UnregisterForRemoteNotificationsCompletedHandler onComplete) override;
    void HandleUserRecoverableError() override {}
    void ClearNotifications() override {}
    void ScheduleLocalNotification(DateTime date, const std::string& title, const std::string& message,
                                   const std::string& soundName) override;
    void ClearAllLocalNotifications() override;
    void EnableLocalNotificationLogs() override { _enabledLocalNotificationLogs = true; }
    bool areNotificationsEnabled() override;

    // Raises notificationReceived.
    void OnNotificationReceived() { m_notificationReceived.Invoke(); }

private:
    bool _enabledLocalNotificationLogs = false;
    engine::Event<> m_notificationReceived;
};

} // namespace Tessal::Common::Plugins::Notifications
