/*
 * Turns calls on the bridge into calls on two Java objects, and Java messages back into state,
 * events and handlers. Create runs Init, which makes the receiver first and then the plugin that
 * is told its name. A push request goes through Ask, which fills an answer slot, calls Java and
 * starts a routine; the receiver's message passes through the slot into a shared PendingAnswer,
 * where the routine finds it and calls the handler. Received payloads collect in a list until
 * cleared. Local notifications use a separate manager, fetched on first use.
 */
#include "platform/notifications/AndroidNotifications.h"

#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "foundation/extensions/MiscExtensions.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "platform/plugins/PluginUtil.h"
#include "storage/Exceptions.h"

#include <exception>
#include <utility>

namespace Tessal::Common::Plugins::Notifications::Internal {

using engine::NativeBridge;
using Tessal::Common::Utility::CoroutineUtil;

std::unique_ptr<INotifications> AndroidNotifications::Create(bool receiveNotifications) {
    auto bridge = std::make_unique<AndroidNotifications>();
    // If this throws, the unique_ptr destroys the bridge, whose destructor disposes of the
    // receiver and plugin made so far.
    bridge->Init(receiveNotifications);
    return bridge;
}

AndroidNotifications::~AndroidNotifications() {
    // An exception leaving a destructor ends the process, so a failed Java dispose is logged
    // instead.
    try {
        Dispose();
    } catch (const std::exception& e) {
        Log(std::string("Dispose failed: ") + e.what());
    }
}

void AndroidNotifications::Init(bool receiveNotifications) {
    if (_notificationsJavaObject) return;
    if (!_messageHelper) {
        NotificationsMessageHelper* helper =
            PluginUtil::CreateBridgeObject<NotificationsMessageHelper>(std::nullopt, true);
        _messageHelper = helper;
        m_receiverConnections.push_back(helper->registerForRemoteNotificationsCompleted.Subscribe(
            [this](const std::string& regid) { OnRegisterForRemoteNotificationsCompleted(regid); }));
        m_receiverConnections.push_back(helper->unregisterForRemoteNotificationsCompleted.Subscribe(
            [this](const std::string& success) { OnUnregisterForRemoteNotificationsCompleted(success); }));
        // Without this subscription payloads may reach the receiver but not the list, so count()
        // stays 0.
        if (receiveNotifications)
            m_receiverConnections.push_back(helper->notificationReceived.Subscribe(
                [this](const std::string& payload) { OnNotificationReceived(payload); }));
    }
    // The receiver must exist by now: init hands Java its name, which is where the answers are
    // sent.
    _notificationsJavaObject = NativeBridge::NewObject(kPluginClass);
    if (!NativeBridge::Call<bool>(_notificationsJavaObject, "init", {receiverName(), receiveNotifications}))
        throw PluginException("Current activity is not a EnginePluginActivity (java)");
}

void AndroidNotifications::Dispose() {
    // The handler of a dropped request is not called: its slot is emptied and its routine stopped.
    // The routine works on this object's members, so it must not outlive the bridge; the exchange
    // leaves no handle behind for a second Dispose.
    ClearPending();
    CoroutineUtil::StopCoroutine(std::exchange(m_pendingRoutine, {}));
    m_receiverConnections.clear();
    if (NotificationsMessageHelper* helper = _messageHelper.get()) engine::Destroy(helper->gameObject());
    _messageHelper = nullptr;
    if (_notificationsJavaObject) {
        // Released even when the plugin fails to dispose of itself.
        engine::NativeObject plugin = std::exchange(_notificationsJavaObject, {});
        NativeBridge::Call(plugin, "dispose");
    }
}

std::string AndroidNotifications::receiverName() const {
    NotificationsMessageHelper* helper = _messageHelper.get();
    return helper ? helper->gameObject()->name() : std::string();
}

int32_t AndroidNotifications::count() {
    return _notifications ? static_cast<int32_t>(_notifications->size()) : 0;
}

INotification& AndroidNotifications::Item(int32_t index) {
    if (!_notifications) throw Utility::IndexOutOfRangeException();
    if (index < 0 || static_cast<size_t>(index) >= _notifications->size())
        throw Utility::ArgumentOutOfRangeException("index");
    // Each notification has its own allocation, so the reference survives later arrivals;
    // ClearNotifications ends it.
    return *(*_notifications)[static_cast<size_t>(index)];
}

bool AndroidNotifications::isErrorUserRecoverable() {
    return NativeBridge::Call<bool>(_notificationsJavaObject, "isErrorUserRecoverable");
}

void AndroidNotifications::HandleUserRecoverableError() {
    NativeBridge::Call(_notificationsJavaObject, "handleUserRecoverableError");
}

bool AndroidNotifications::areNotificationsEnabled() {
    return NativeBridge::Call<bool>(_notificationsJavaObject, "AreNotificationsEnabled");
}

// A Java null becomes an empty string, so callers test one case for a missing text.
std::string AndroidNotifications::JavaText(const char* method) {
    engine::NativeValue value = NativeBridge::Call(_notificationsJavaObject, method);
    return value.IsNull() ? std::string() : value.As<std::string>();
}

void AndroidNotifications::Log(const std::string& message) {
    engine::Debug::Log("[AndroidNotifications] " + message);
}

// ---- Push registration

void AndroidNotifications::ThrowIfPending() const {
    if (_onRegisterForRemoteNotificationsCompleted || _onUnregisterForRemoteNotificationsCompleted)
        throw Utility::InvalidOperationException(kRegistrationRunning);
}

void AndroidNotifications::ClearPending() {
    _onRegisterForRemoteNotificationsCompleted = nullptr;
    _onUnregisterForRemoteNotificationsCompleted = nullptr;
}

// One PendingAnswer is shared by the slot that writes it and the routine that reads it. Its
// default result is what the handler gets when no answer comes.
template <class Result, class Handler>
engine::RoutineHandle AndroidNotifications::Ask(Handler& answerSlot, const char* method, Handler onComplete,
                                                const char* what) {
    ThrowIfPending();
    auto pending = std::make_shared<PendingAnswer<Result>>();
    // Filled before the Java call, so an answer sent while that call is still running finds its
    // slot.
    answerSlot = [pending](const Result& result) {
        pending->result = result;
        pending->working = false;
    };
    try {
        // False means the plugin started nothing and no message is awaited, so the wait ends at
        // once with the default result.
        if (!NativeBridge::Call<bool>(_notificationsJavaObject, method)) pending->working = false;
    } catch (...) {
        // Otherwise the filled slot would make later requests fail as already running.
        ClearPending();
        throw;
    }
    return StartWaiting(std::move(pending), std::move(onComplete), what);
}

engine::RoutineHandle
AndroidNotifications::RegisterForRemoteNotifications(RegisterForRemoteNotificationsCompletedHandler onComplete) {
    return Ask<std::optional<std::string>>(_onRegisterForRemoteNotificationsCompleted, "registerForRemoteNotifications",
                                           std::move(onComplete), "registration");
}

engine::RoutineHandle
AndroidNotifications::UnregisterForRemoteNotifications(UnregisterForRemoteNotificationsCompletedHandler onComplete) {
    return Ask<bool>(_onUnregisterForRemoteNotificationsCompleted, "unregisterForRemoteNotifications",
                     std::move(onComplete), "unregistration");
}

template <class Result, class Handler>
engine::RoutineHandle AndroidNotifications::StartWaiting(std::shared_ptr<PendingAnswer<Result>> pending,
                                                         Handler onComplete, const char* what) {
    std::shared_ptr<PendingAnswer<Result>> watched = pending;
    engine::RoutineHandle handle;
    try {
        handle = CoroutineUtil::StartCoroutine(AwaitAnswer(std::move(pending), std::move(onComplete), what));
    } catch (...) {
        ClearPending();
        throw;
    }
    // A refused start has completed already, and its handler may have started the next one.
    if (watched->working) m_pendingRoutine = handle;
    return handle;
}

template <class Result, class Handler>
engine::Routine AndroidNotifications::AwaitAnswer(std::shared_ptr<PendingAnswer<Result>> pending, Handler onComplete,
                                                  const char* what) {
    // A start at 12.5 s of real time gives up at the first check at or after 72.5 s. A refused
    // request skips the loop and completes without a yield.
    const double deadline = engine::Time::realtimeSinceStartupAsDouble() + kAnswerTimeoutSeconds;
    while (pending->working) {
        if (engine::Time::realtimeSinceStartupAsDouble() >= deadline) {
            // The plugin promised an answer and never sent one: without this every
            // later registration of the process would be refused as still running.
            engine::Debug::LogWarning(std::string("[AndroidNotifications] No answer to the push ") + what +
                                      " within 60 s; it completes without one");
            break;
        }
        co_yield {};
    }
    // Done before the handler runs, so the handler may start the next request; after a timeout or
    // a refusal the slot is still filled here. A late answer then finds an empty slot and is
    // dropped.
    ClearPending();
    if (onComplete) onComplete(pending->result);
}

void AndroidNotifications::OnRegisterForRemoteNotificationsCompleted(const std::string& regid) {
    if (!_onRegisterForRemoteNotificationsCompleted) return;
    // Emptied before the call, so a repeated message is ignored. The callback just records the
    // answer; the caller's handler runs from the routine.
    auto callback = std::exchange(_onRegisterForRemoteNotificationsCompleted, nullptr);
    callback(regid);
}

void AndroidNotifications::OnUnregisterForRemoteNotificationsCompleted(const std::string& success) {
    if (!_onUnregisterForRemoteNotificationsCompleted) return;
    auto callback = std::exchange(_onUnregisterForRemoteNotificationsCompleted, nullptr);
    // Just the exact text "0" means failure: "1", "true" and an empty text all report success.
    callback(success != "0");
}

void AndroidNotifications::OnNotificationReceived(const std::string& payload) {
    if (!_notifications) {
        _notifications.emplace();
        _notifications->reserve(1);
    }
    // Added before the event is raised, so a listener already finds it through count() and Item().
    _notifications->push_back(std::make_unique<AndroidNotification>(payload));
    m_notificationReceived.Invoke();
}

// ---- Local notifications

int64_t AndroidNotifications::ToJavaMilliseconds(DateTime date) {
    // The zone rules at the date itself, so a date past a daylight-saving change keeps its wall-clock hour.
    const DateTime utc = date.ToUniversalTime();
    // Noon on 1970-01-01 in a UTC+2 zone is 10:00 UTC and gives 36,000,000. Fractions of a
    // millisecond are dropped, and instants before 1970 come out negative.
    return (utc.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerMillisecond;
}

// Each local notification call starts here, so the manager exists before use. The channel texts
// are not sent again, so a later language change does not reach the channel from here.
void AndroidNotifications::LazyInitLocalNotifications() {
    if (_localNotificationManager) return;
    _localNotificationManager =
        NativeBridge::CallStatic<engine::NativeObject>(kLocalNotificationsManagerClass, "GetInstance");
    using Tessal::Common::Extensions::MiscExtensions;
    NativeBridge::Call(_localNotificationManager, "InitNotificationChannel",
                       {kChannelSound, MiscExtensions::GetLocalizedText("NOTIFICATION_ANDROID_CHANNEL_NAME"),
                        MiscExtensions::GetLocalizedText("NOTIFICATION_ANDROID_CHANNEL_DESCRIPTION")});
}

void AndroidNotifications::ScheduleLocalNotification(DateTime date, const std::string& title,
                                                     const std::string& message, const std::string& soundName) {
    LazyInitLocalNotifications();
    engine::NativeObject javaDate = NativeBridge::NewObject(kJavaDateClass, {ToJavaMilliseconds(date)});
    NativeBridge::Call(_localNotificationManager, "ScheduleLocalNotification", {javaDate, title, message, soundName});
}

void AndroidNotifications::ClearAllLocalNotifications() {
    LazyInitLocalNotifications();
    NativeBridge::Call(_localNotificationManager, "RemoveAllActiveNotifications");
}

void AndroidNotifications::EnableLocalNotificationLogs() {
    LazyInitLocalNotifications();
    NativeBridge::Call(_localNotificationManager, "ShowLog", {true});
}

} // namespace Tessal::Common::Plugins::Notifications::Internal
