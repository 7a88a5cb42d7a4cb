/*
 * Answers each request within the call itself and writes log lines in place of scheduling or
 * cancelling local notifications.
 */
#include "platform/notifications/DummyNotifications.h"

#include "engine/loop/Debug.h"
#include "startup/records/Globals.h"
#include "storage/Exceptions.h"

namespace Tessal::Common::Plugins::Notifications {

// count() is 0, so no index is valid.
INotification& DummyNotifications::Item(int32_t) {
    throw Utility::IndexOutOfRangeException();
}

engine::RoutineHandle
DummyNotifications::RegisterForRemoteNotifications(RegisterForRemoteNotificationsCompletedHandler onComplete) {
    // The handler runs before this returns, so it must not rely on the caller having the routine
    // handle yet; the returned handle is empty.
    if (onComplete) onComplete(std::nullopt);
    return {};
}

engine::RoutineHandle
DummyNotifications::UnregisterForRemoteNotifications(UnregisterForRemoteNotificationsCompletedHandler onComplete) {
    if (onComplete) onComplete(false);
    return {};
}

void DummyNotifications::ScheduleLocalNotification(DateTime date, const std::string&, const std::string& message,
                                                   const std::string&) {
    // Title and sound are left out of the log line, and nothing is kept for later.
    if (_enabledLocalNotificationLogs)
        engine::Debug::Log("Local notification was scheduled for " + date.ToString() + " with message: " + message);
}

void DummyNotifications::ClearAllLocalNotifications() {
    if (_enabledLocalNotificationLogs) engine::Debug::Log("Cancelled all local notifications");
}

bool DummyNotifications::areNotificationsEnabled() {
    return Globals::DEBUG_ARE_NOTIFICATIONS_ENABLED;
}

} // namespace Tessal::Common::Plugins::Notifications
