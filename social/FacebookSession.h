#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/native/NativeBridge.h"
#include "engine/resources/Json.h"
#include "engine/scene/Behaviour.h"
#include "foundation/utilities/time/DateTime.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The bridge to the social network's SDK on the phone, over the Java class
// com.tessal.engineplugins.FacebookSession. At most one session at a time; it reports
// state changes, shows dialogs and sends graph requests, each answer finding its
// handler again by ticket. Answers are JSON messages to the session's hidden bridge
// object. A state message counts only with this session's cookie: one from another
// session is dropped, as are text that is no JSON and an unknown state name. Main
// thread.
namespace Tessal::Common::Plugins::Facebook {

class FacebookError {
public:
    enum class Category : int32_t {
        INVALID = 0,
        AUTHENTICATION_RETRY = 1,
        AUTHENTICATION_REOPEN_SESSION = 2,
        PERMISSION = 3,
        SERVER = 4,
        THROTTLING = 5,
        CANCELED = 6,
        OTHER = 7,
        BAD_REQUEST = 8,
        CLIENT = 9
    };
    static constexpr int32_t INVALID_HTTP_STATUS_CODE = -1;
    static constexpr int32_t INVALID_ERROR_CODE = -1;

    FacebookError() = default;
    // Every key optional; an unknown category name leaves INVALID.
    explicit FacebookError(const engine::JsonValue& error);

    Category category = Category::INVALID;
    int32_t requestStatusCode = INVALID_HTTP_STATUS_CODE;
    int32_t errorCode = INVALID_ERROR_CODE;
    int32_t subErrorCode = INVALID_ERROR_CODE;
    std::optional<std::string> errorType;
    std::optional<std::string> errorMessage;
    bool shouldNotifyUser = false;
    std::optional<std::string> userActionMessage;
    std::optional<std::string> exceptionType;
    std::optional<std::string> exceptionMessage;

    // "FacebookError( category=..." with one field per line, texts quoted, then " )".
    std::string ToString() const;
};

enum class FacebookDefaultAudience : int32_t { NONE = 0, ONLY_ME = 1, FRIENDS = 2, EVERYONE = 3 };
enum class FacebookLoginType : int32_t {
    NONE = 0,
    SYSTEM_ACCOUNT = 1,
    NATIVE_APP = 2,
    SAFARI = 3,
    WEB_VIEW = 4,
    TEST_USER = 5
};
enum class FacebookLogLevel : int32_t { VERBOSE = 2, DEBUG = 3, INFO = 4, WARN = 5, ERROR = 6, ASSERT = 7 };
enum class HttpMethod : int32_t { GET = 0, POST = 1, DELETE = 2 };

class FacebookSession : public engine::Behaviour {
public:
    static constexpr const char* JAVA_CLASS = "com.tessal.engineplugins.FacebookSession";

    enum class State : int32_t {
        CREATED = 0,
        CREATED_TOKEN_LOADED = 1,
        OPENING = 2,
        OPENED = 3,
        OPENED_TOKEN_UPDATED = 4,
        CLOSED_LOGIN_FAILED = 5,
        CLOSED = 6
    };

    using Result = std::optional<engine::JsonValue>; // an object, or none
    using StatusChangedHandler = std::function<void(State status, const std::optional<FacebookError>& error)>;
    using DialogCompleteHandler = std::function<void(const Result& result, const std::optional<FacebookError>& error)>;
    using RequestCompleteHandler =
        std::function<void(const Result& result, const std::optional<FacebookError>& error, bool isFromCache)>;

    // None while a session is open or opening, or when the native side refuses to
    // start; a closed session is replaced, its waiting handlers dropped.
    static FacebookSession* Create(const std::optional<std::string>& permissions,
                                   FacebookDefaultAudience defaultAudience);
    static FacebookSession* instance();
    static bool HasOpenInstance();
    static bool IsOpened(State state) { return state == State::OPENED || state == State::OPENED_TOKEN_UPDATED; }
    static bool IsClosed(State state) { return state == State::CLOSED_LOGIN_FAILED || state == State::CLOSED; }
    static bool isSupported() { return true; }
    static bool dialogsSupported() { return true; }
    static void SetLoggingLevel(FacebookLogLevel level);
    static engine::Event<State, const std::optional<FacebookError>&>& statusChangedEvent();
    // Kept for the callers; not passed to the native side on this platform.
    static std::string& appId();

    // The state name's member; unknown names are CLOSED (and logged), so a native
    // side that says something new never takes the session for open.
    static State ParseState(std::string_view name);
    static const char* StateName(State state);

    void OpenForRead();
    void Cancel() {}
    void Close(bool clearToken);
    State GetState();
    std::string GetAccessToken();
    std::string GetPermissions();
    std::string GetAndroidKeyHash();
    // None for -1.
    std::optional<::DateTime> GetExpirationDateUTC();
    FacebookLoginType GetLoginType() const { return FacebookLoginType::NONE; }
    void RequestNewReadPermissions(const std::string& permissions);
    void RequestNewPublishPermissions(const std::string& permissions, FacebookDefaultAudience defaultAudience);
    bool CanShowNativeShareDialog() const { return false; }
    // Nothing is shown on this platform and the handler is never called.
    void ShowNativeShareDialog(const engine::JsonValue& parameters, DialogCompleteHandler handler);
    // A native side that does not start drops the ticket; the handler is never called.
    void ShowDialog(const std::string& action, const engine::JsonValue& parameters, DialogCompleteHandler handler);
    void GraphRequest(const std::string& graphPath, const engine::JsonValue& parameters, HttpMethod httpMethod,
                      RequestCompleteHandler handler);
    // A missing graph path is "me/photos".
    void UploadPhotoRequest(const engine::Texture2D& image, const std::optional<std::string>& graphPath,
                            const std::string& caption, RequestCompleteHandler handler);
    void UploadPhotoRequest(const std::string& file, const std::string& graphPath, const std::string& caption,
                            RequestCompleteHandler handler);
    void Test();
    // true hides the screen manager's blocking overlay around a dialog, false shows it.
    static void EnableInput(bool enable);

    int32_t id() const { return m_id; }

    // Native messages, by method name.
    void OnFacebookSessionStateChanged(const std::string& message);
    void OnFacebookSessionDialogComplete(const std::string& message);
    void OnFacebookSessionRequestComplete(const std::string& message);
    void OnFacebookSessionStateChangedWithObject(const std::string& state, const engine::JsonValue* error);
    void OnFacebookSessionRequestCompleteWithObject(const Result& result, const engine::JsonValue* error,
                                                    int32_t cookie);

    void Start() override;
    void OnDestroy() override;

    // The simulated Java side of the headless game: one account that opening signs
    // in; answers arrive in the next frame.
    struct SimulatedNetwork {
        std::string userId = "100000000000001"; // the social network's ids are numbers
        std::string name = "Headless Player";
        std::string permissions;
        std::string state = "CREATED";
        bool opens = true;
    };
    static void RegisterSimulatedNativeClass(std::shared_ptr<SimulatedNetwork> network);
    static void ResetForTests();

private:
    bool Initialise(const std::string& permissions, FacebookDefaultAudience defaultAudience);
    // Sends a ticketed call; drops the ticket when the native side does not start it.
    void Ticketed(const char* method, engine::NativeArgs args, std::any handler);
    bool CallFlag(const char* method, const engine::NativeArgs& args);

    int32_t m_id = 0;
    engine::NativeObject m_java;
    // Shared so the component stays copyable; the receivers end with the last owner.
    std::shared_ptr<std::vector<engine::Connection>> m_receivers;
};

} // namespace Tessal::Common::Plugins::Facebook
