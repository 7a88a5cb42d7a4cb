#pragma once
#include "engine/loop/Event.h"
#include "engine/resources/Json.h"
#include "engine/scene/Behaviour.h"

#include <optional>
#include <string>

// A notification that reached the application: its type, message and payload.
struct Notification {
    std::string type;
    std::string message;
    engine::JsonObject userInfo;
};

// Turns notifications that reach the running application, and the notification
// that opened it, into Notification records and events. One per process, on its
// own persistent object. The launch intent's notification is reported on the
// resume that follows the launch and then taken off the intent, so that later
// resumes from the same intent do not report it again. Main thread only.
class NotificationsObserver : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "NotificationsObserver";
    static constexpr const char* TITLE_DICT_KEY = "title";
    static constexpr const char* MESSAGE_DICT_KEY = "message";
    static constexpr const char* TYPE_DICT_KEY = "type";
    static constexpr const char* SOUNDNAME_DICT_KEY = "soundName";
    static constexpr const char* USERINFO_DICT_KEY = "userInfo";
    static constexpr const char* ACTIVITY_CLASS = "com.tessal.engineutilities.EnginePluginActivity";

    engine::Event<const Notification&> onNotificationReceived;
    engine::Event<const Notification&> onNotificationPressed;

    // Made on first use.
    static NotificationsObserver& instance();
    static bool isInstanced() { return _instance != nullptr; }

    // The notification of the intent that opened the application, taken off the
    // intent once read; none without one (or off Android).
    static std::optional<Notification> DidAppStartFromNotificationAndroid();
    // This build reports no press on iOS.
    static std::optional<Notification> DidAppStartFromNotificationIOS() { return std::nullopt; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void onAndroidNotificationReceived();
    void alertListeners(std::optional<std::string> message, std::optional<std::string> type,
                        std::optional<engine::JsonObject> userInfo);

    engine::Connection _received;
    static inline NotificationsObserver* _instance = nullptr;
};
