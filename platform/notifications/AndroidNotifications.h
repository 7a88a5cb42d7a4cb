#pragma once
#include "engine/loop/Routine.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/Object.h"
#include "platform/notifications/AndroidNotification.h"
#include "platform/notifications/INotifications.h"
#include "platform/notifications/NotificationsMessageHelper.h"

#include <memory>
#include <optional>
#include <vector>

// The notifications bridge of the Android phone, over the game's Java plugin object
// and its local-notifications manager. The plugin answers push registration and
// notifications as messages to a hidden receiver object; a registration routine
// polls once a frame until the answer came, the plugin refused to start, or 60 s of
// real time passed without an answer (then it completes with no id / false and the
// next registration may start). Local notification dates are converted to UTC with
// the zone rules in force at the date, daylight saving included. Errors of the Java
// calls reach the caller. Main thread only.
namespace Tessal::Common::Plugins::Notifications::Internal {

class AndroidNotifications final : public INotifications {
public:
    static constexpr const char* kPluginClass = "com.tessal.engineplugins.notifications.NotificationsEnginePlugin";
    static constexpr const char* kLocalNotificationsManagerClass =
        "com.tessal.engineplugins.notifications.LocalNotificationsManager";
    static constexpr const char* kJavaDateClass = "java.util.Date";
    static constexpr const char* kChannelSound = "cpush.wav";
    static constexpr const char* kRegistrationRunning = "Registration process already running.";
    // Seconds of real time: a pause must not stretch it.
    static constexpr double kAnswerTimeoutSeconds = 60.0;

    // A bridge whose plugin is initialised; throws PluginException when the plugin
    // cannot work in the current activity.
    static std::unique_ptr<INotifications> Create(bool receiveNotifications);

    AndroidNotifications() = default;
    ~AndroidNotifications() override;
    AndroidNotifications(const AndroidNotifications&) = delete;
    AndroidNotifications& operator=(const AndroidNotifications&) = delete;

    void Init(bool receiveNotifications);
    // Ends the receiver and the plugin object; a pending registration is dropped.
    void Dispose();

    engine::Event<>& notificationReceived() override { return m_notificationReceived; }
    int32_t count() override;
    INotification& Item(int32_t index) override;
    std::string registrationId() override { return JavaText("getRegistrationId"); }
    std::string oldRegistrationId() override { return JavaText("getOldRegistrationId"); }
    std::string errorMessage() override { return JavaText("getErrorMessage"); }
    bool isErrorUserRecoverable() override;
    engine::RoutineHandle
    RegisterForRemoteNotifications(RegisterForRemoteNotificationsCompletedHandler onComplete) override;
    engine::RoutineHandle
    UnregisterForRemoteNotifications(UnregisterForRemoteNotificationsCompletedHandler onComplete) override;
    void HandleUserRecoverableError() override;
    void ClearNotifications() override { _notifications.reset(); }
    void ScheduleLocalNotification(DateTime date, const std::string& title, const std::string& message,
                                   const std::string& soundName) override;
    void ClearAllLocalNotifications() override;
    void EnableLocalNotificationLogs() override;
    bool areNotificationsEnabled() override;

    // Milliseconds since 1970-01-01 UTC of the instant `date` names.
    static int64_t ToJavaMilliseconds(DateTime date);

    // The receiver object's name, which the plugin addresses; empty before Init.
    std::string receiverName() const;

private:
    template <class Result>
    struct PendingAnswer {
        Result result{};
        bool working = true;
    };

    void OnNotificationReceived(const std::string& payload);
    void OnRegisterForRemoteNotificationsCompleted(const std::string& regid);
    void OnUnregisterForRemoteNotificationsCompleted(const std::string& success);

    void ThrowIfPending() const;
    // Calls the plugin's method, whose answer arrives as a message through the slot,
    // and waits for it.
    template <class Result, class Handler>
    engine::RoutineHandle Ask(Handler& answerSlot, const char* method, Handler onComplete, const char* what);
    template <class Result, class Handler>
    engine::RoutineHandle StartWaiting(std::shared_ptr<PendingAnswer<Result>> pending, Handler onComplete,
                                       const char* what);
    template <class Result, class Handler>
    engine::Routine AwaitAnswer(std::shared_ptr<PendingAnswer<Result>> pending, Handler onComplete, const char* what);
    void ClearPending();

    void LazyInitLocalNotifications();
    std::string JavaText(const char* method);
    static void Log(const std::string& message);

    std::optional<std::vector<std::unique_ptr<AndroidNotification>>> _notifications;
    RegisterForRemoteNotificationsCompletedHandler _onRegisterForRemoteNotificationsCompleted;
    UnregisterForRemoteNotificationsCompletedHandler _onUnregisterForRemoteNotificationsCompleted;
    engine::Ref<NotificationsMessageHelper> _messageHelper;
    engine::NativeObject _notificationsJavaObject;
    engine::NativeObject _localNotificationManager;
    engine::Event<> m_notificationReceived;

    std::vector<engine::Connection> m_receiverConnections;
    engine::RoutineHandle m_pendingRoutine;
};

} // namespace Tessal::Common::Plugins::Notifications::Internal
