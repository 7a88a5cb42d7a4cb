/*
 * Passes notifications from two Android sources to listeners through two events. While the
 * application runs, the plugin's bridge signals an arrival, and each notification it then lists is
 * turned into a record and raised on onNotificationReceived. On an Android resume the activity's
 * intent is read instead, and a notification found there goes out on onNotificationPressed. The
 * component must be alive for both: instance() creates it, Awake claims the shared pointer, Start
 * subscribes and OnDestroy undoes both.
 */
#include "startup/NotificationsObserver.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/notifications/Notifications.h"

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
namespace PluginNotifications = Tessal::Common::Plugins::Notifications;

namespace {

bool OnAndroid() {
    return engine::Application::platform() == engine::RuntimePlatform::Android;
}

std::optional<std::string> TextOf(const storage::Value& value) {
    if (const std::string* text = value.AsString()) return *text;
    return std::nullopt;
}

// The bridge's payload dictionary as JSON, when it is one.
std::optional<engine::JsonObject> DictionaryOf(const storage::Value& value) {
    // The payload arrives as JSON text. Text that does not parse, and JSON whose top level is not
    // an object, such as [1,2], both give none.
    if (const std::string* text = value.AsString()) {
        std::optional<engine::JsonValue> parsed = engine::Json::Parse(*text);
        if (parsed && parsed->IsObject()) return *parsed->GetObject();
    }
    return std::nullopt;
}

} // namespace

NotificationsObserver& NotificationsObserver::instance() {
    // Awake alone sets _instance, so the return below relies on AddComponent running Awake before
    // it comes back.
    if (!_instance) {
        engine::GameObject* go = engine::GameObject::Create(OBJECT_NAME);
        engine::DontDestroyOnLoad(go);
        go->AddComponent<NotificationsObserver>();
    }
    return *_instance;
}

void NotificationsObserver::Awake() {
    // The first component to awake keeps the role. A later one destroys its whole object, and its
    // OnDestroy leaves _instance alone because the pointer is not its own.
    if (_instance && _instance != this) {
        SDebug::LogError("There is more than one NotificationsObserver in the scene!");
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
}

void NotificationsObserver::Start() {
    if (!OnAndroid() || DeviceUtility::isKindleDevice()) return;
    if (PluginNotifications::INotifications* bridge = PluginNotifications::Notifications::instance())
        _received = bridge->notificationReceived().Subscribe([this] { onAndroidNotificationReceived(); });
}

void NotificationsObserver::OnDestroy() {
    // The subscribed lambda holds a bare this, so the connection must end before the component
    // does.
    _received.Disconnect();
    if (_instance == this) _instance = nullptr;
}

void NotificationsObserver::OnApplicationPause(bool paused) {
    if (paused || !OnAndroid()) return;
    if (std::optional<Notification> pressed = DidAppStartFromNotificationAndroid())
        onNotificationPressed.Invoke(*pressed);
}

// The signal hands over no notification, so everything the bridge lists is walked and listeners
// get one event per entry.
void NotificationsObserver::onAndroidNotificationReceived() {
    engine::Debug::Log("Notification received");
    PluginNotifications::INotifications* bridge = PluginNotifications::Notifications::instance();
    if (!bridge) return;
    for (PluginNotifications::INotification& notification : *bridge)
        alertListeners(TextOf(notification.Item(MESSAGE_DICT_KEY)), TextOf(notification.Item(TYPE_DICT_KEY)),
                       DictionaryOf(notification.Item(USERINFO_DICT_KEY)));
}

void NotificationsObserver::alertListeners(std::optional<std::string> message, std::optional<std::string> type,
                                           std::optional<engine::JsonObject> userInfo) {
    Notification notification;
    // Absent or non-text values become empty strings, and a missing payload leaves userInfo as
    // constructed.
    notification.message = message.value_or("");
    notification.type = type.value_or("");
    if (userInfo) notification.userInfo = std::move(*userInfo);
    onNotificationReceived.Invoke(notification);
}

std::optional<Notification> NotificationsObserver::DidAppStartFromNotificationAndroid() {
    using engine::NativeBridge;
    try {
        std::optional<engine::NativeValue> current = NativeBridge::TryCallStatic(ACTIVITY_CLASS, "getCurrent");
        if (!current || current->IsNull()) return std::nullopt;
        engine::NativeObject intent = NativeBridge::Call(current->AsObject(), "getIntent").AsObject();
        // The message extra marks an intent as a notification's: without it the result is none,
        // even if a userInfo extra is present.
        if (!intent || !NativeBridge::Call<bool>(intent, "hasExtra", {MESSAGE_DICT_KEY})) return std::nullopt;
        engine::NativeObject extras = NativeBridge::Call(intent, "getExtras").AsObject();
        Notification notification;
        engine::NativeValue message = NativeBridge::Call(extras, "getString", {MESSAGE_DICT_KEY});
        // An extra that is not a string leaves its field empty. The type is not read on this path,
        // so it stays empty.
        if (message.kind() == engine::NativeValue::Kind::String) notification.message = message.AsString();
        engine::NativeValue userInfo = NativeBridge::Call(extras, "getString", {USERINFO_DICT_KEY});
        if (userInfo.kind() == engine::NativeValue::Kind::String) {
            std::optional<engine::JsonValue> parsed = engine::Json::Parse(userInfo.AsString());
            if (parsed && parsed->IsObject()) notification.userInfo = *parsed->GetObject();
        }
        // The intent keeps its extras for the whole process: without this every
        // later resume would report the same press again.
        NativeBridge::Call(intent, "removeExtra", {MESSAGE_DICT_KEY});
        NativeBridge::Call(intent, "removeExtra", {USERINFO_DICT_KEY});
        return notification;
    } catch (const engine::NativeBridgeException& e) {
        // A bridge exception at any step, even while the extras are being removed, ends as no
        // notification, so OnApplicationPause raises nothing.
        SDebug::LogError(e.what());
        return std::nullopt;
    }
}
