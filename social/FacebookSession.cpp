/*
 * Wraps a native login session, reached through engine::NativeBridge, as a scene object of which
 * one at a time is registered as the instance. Calls go out by method name, and later answers come
 * back as JSON text to the receivers set up in Initialise. Two kinds of number tie them together:
 * m_id marks the state messages of a session, and a ticket finds the handler waiting for a dialog
 * or request. Create has to succeed before the instance can be used. The state in S() outlives a
 * single session, so event subscribers and the logging level carry over to the next one.
 */
#include "social/FacebookSession.h"

#include "engine/loop/Debug.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "platform/plugins/PluginUtil.h"
#include "storage/serialization/InvariantText.h"
#include "ui/framework/controller/UIScreenController.h"

#include <exception>
#include <utility>

namespace Tessal::Common::Plugins::Facebook {

namespace {

// Process-wide state. The logging level is stored here, not in the session, so that it can be
// chosen before a session exists.
struct Shared {
    engine::Ref<FacebookSession> instance;
    engine::Event<FacebookSession::State, const std::optional<FacebookError>&> statusChanged;
    std::string appId;
    FacebookLogLevel loggingLevel = FacebookLogLevel::WARN;
};

// Built on first use, so code that runs during static initialisation elsewhere can already reach
// it.
Shared& S() {
    static Shared shared;
    return shared;
}

// The order has to follow the values of State: StateNamed turns an index into a State and
// StateName does the reverse. "OPENED" at index 3 stands for the State with value 3.
constexpr const char* kStateNames[] = {
    "CREATED", "CREATED_TOKEN_LOADED", "OPENING", "OPENED", "OPENED_TOKEN_UPDATED", "CLOSED_LOGIN_FAILED", "CLOSED"};
// Indexed by the value of Category in both directions, so a new category needs its name at the
// same position.
constexpr const char* kCategoryNames[] = {"INVALID",
                                          "AUTHENTICATION_RETRY",
                                          "AUTHENTICATION_REOPEN_SESSION",
                                          "PERMISSION",
                                          "SERVER",
                                          "THROTTLING",
                                          "CANCELED",
                                          "OTHER",
                                          "BAD_REQUEST",
                                          "CLIENT"};
// The member of that name; none for a name the native side made up.
std::optional<FacebookSession::State> StateNamed(std::string_view name) {
    for (size_t i = 0; i < std::size(kStateNames); ++i)
        if (name == kStateNames[i]) return static_cast<FacebookSession::State>(i);
    return std::nullopt;
}

// Both tables are indexed by enum value, and it is the text, not the number, that crosses to the
// native side.
constexpr const char* kAudienceNames[] = {"NONE", "ONLY_ME", "FRIENDS", "EVERYONE"};
constexpr const char* kMethodNames[] = {"GET", "POST", "DELETE"};

// A missing key and a value that is not a string look the same to the caller. An empty string is
// still a value.
std::optional<std::string> Text(const engine::JsonValue& object, std::string_view key) {
    const engine::JsonValue* v = object.Find(key);
    const std::string* text = v ? v->GetString() : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// JSON integers narrowed to their low 32 bits.
std::optional<int32_t> Int32(const engine::JsonValue& object, std::string_view key) {
    const engine::JsonValue* v = object.Find(key);
    std::optional<int64_t> n = v ? v->GetInt64() : std::nullopt;
    if (!n) return std::nullopt;
    // The detour through unsigned types keeps the low bits without a signed overflow: 4294967297
    // becomes 1 and 4294967295 becomes -1.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(*n)));
}

// Handlers tell failure from success by whether this is set, so anything but a JSON object counts
// as no error.
std::optional<FacebookError> ErrorOf(const engine::JsonValue& message) {
    const engine::JsonValue* error = message.Find("error");
    if (!error || !error->IsObject()) return std::nullopt;
    return FacebookError(*error);
}

FacebookSession::Result ResultOf(const engine::JsonValue& message) {
    const engine::JsonValue* result = message.Find("result");
    if (!result || !result->IsObject()) return std::nullopt;
    return *result;
}

// Absent text prints as a bare null, which keeps it apart from the text "null" in quotes.
std::string Quoted(const std::optional<std::string>& text) {
    return text ? "\"" + *text + "\"" : std::string("null");
}

// A completion message and the handler deposited under its cookie, checked out;
// none without a cookie or a handler of the type.
template <class Handler>
struct Completion {
    engine::JsonValue json;
    Handler handler;
};

template <class Handler>
std::optional<Completion<Handler>> CheckOutCompletion(const std::string& message) {
    std::optional<engine::JsonValue> json = engine::Json::Parse(message);
    std::optional<int32_t> cookie = json && json->IsObject() ? Int32(*json, "cookie") : std::nullopt;
    if (!cookie) return std::nullopt;
    // The deposit is checked out before its type is known, so one of the wrong type is given up
    // here as well.
    std::any deposit = PluginUtil::CheckOutHandler(*cookie);
    // The pointer form of any_cast gives null instead of throwing, both for an empty deposit and
    // for another type. The type has to match exactly, so depositing a bare lambda would not be
    // found.
    auto* handler = std::any_cast<Handler>(&deposit);
    if (!handler || !*handler) return std::nullopt;
    return Completion<Handler>{std::move(*json), std::move(*handler)};
}

} // namespace

FacebookError::FacebookError(const engine::JsonValue& error) {
    if (std::optional<std::string> name = Text(error, "category")) {
        // A name missing from the table leaves category at the default its declaration gives it.
        for (size_t i = 0; i < std::size(kCategoryNames); ++i)
            if (*name == kCategoryNames[i]) category = static_cast<Category>(i);
    }
    // Absent or non-integer codes become the INVALID constants, so callers compare with those
    // instead of testing for presence.
    requestStatusCode = Int32(error, "requeststatuscode").value_or(INVALID_HTTP_STATUS_CODE);
    errorCode = Int32(error, "errorcode").value_or(INVALID_ERROR_CODE);
    subErrorCode = Int32(error, "suberrorcode").value_or(INVALID_ERROR_CODE);
    errorType = Text(error, "errortype");
    errorMessage = Text(error, "errormessage");
    const engine::JsonValue* notify = error.Find("shouldnotifyuser");
    shouldNotifyUser = notify && notify->GetBool().value_or(false);
    userActionMessage = Text(error, "useractionmessage");
    exceptionType = Text(error, "exceptiontype");
    exceptionMessage = Text(error, "exceptionmessage");
}

std::string FacebookError::ToString() const {
    return std::string("FacebookError( category=") + kCategoryNames[static_cast<int32_t>(category)] +
           "\nrequestStatusCode=" + std::to_string(requestStatusCode) + "\nerrorCode=" + std::to_string(errorCode) +
           "\nsubErrorCode=" + std::to_string(subErrorCode) + "\nerrorType=" + Quoted(errorType) +
           "\nerrorMessage=" + Quoted(errorMessage) + "\nshouldNotifyUser=" + (shouldNotifyUser ? "true" : "false") +
           "\nuserActionMessage=" + Quoted(userActionMessage) + "\nexceptionType=" + Quoted(exceptionType) +
           "\nexceptionMessage=" + Quoted(exceptionMessage) + " )";
}

// Gives a state for any text, for callers that must have one. Code that has to tell an unknown
// name apart uses StateNamed instead.
FacebookSession::State FacebookSession::ParseState(std::string_view name) {
    if (std::optional<State> state = StateNamed(name)) return *state;
    engine::Debug::LogWarning("[FacebookSession] Unknown session state \"" + std::string(name) + "\", taken as CLOSED");
    return State::CLOSED;
}

const char* FacebookSession::StateName(State state) {
    return kStateNames[static_cast<int32_t>(state)];
}

engine::Event<FacebookSession::State, const std::optional<FacebookError>&>& FacebookSession::statusChangedEvent() {
    return S().statusChanged;
}
std::string& FacebookSession::appId() {
    return S().appId;
}
FacebookSession* FacebookSession::instance() {
    return S().instance.get();
}
// Asks the native side again at each call, as no state is cached on this side.
bool FacebookSession::HasOpenInstance() {
    FacebookSession* session = instance();
    return session && IsOpened(session->GetState());
}

void FacebookSession::SetLoggingLevel(FacebookLogLevel level) {
    // Stored first, so the level also reaches a session created later, through Initialise.
    S().loggingLevel = level;
    if (FacebookSession* session = instance(); session && session->m_java)
        session->CallFlag("setLoggingLevel", {static_cast<int32_t>(level)});
}

// Returns null in two cases: a session that is not yet closed still holds the place, or the new
// one could not be initialised. The caller therefore has to close the old session before asking
// for another.
FacebookSession* FacebookSession::Create(const std::optional<std::string>& permissions,
                                         FacebookDefaultAudience defaultAudience) {
    Shared& s = S();
    // A closed session is cleared away to make room. Its handlers are removed first, while the
    // pointer still identifies their owner, and the reference is reset so that the check below
    // lets the new session through.
    if (FacebookSession* old = s.instance.get(); old && IsClosed(old->GetState())) {
        PluginUtil::RemoveHandlers(old);
        engine::Destroy(old->gameObject());
        s.instance.reset();
    }
    if (s.instance) return nullptr;
    FacebookSession* session = PluginUtil::CreateBridgeObject<FacebookSession>();
    // Has to be set before Initialise, which hands it to the native side. State messages carry it
    // back as their cookie.
    session->m_id = PluginUtil::GetNextTicket();
    if (!session->Initialise(permissions.value_or(""), defaultAudience)) {
        engine::Destroy(session->gameObject());
        return nullptr;
    }
    // Registered only after initialisation worked, so instance() does not hand out a half-made
    // session. Start compares against this reference and destroys an object that is not the
    // registered one.
    s.instance = session;
    return session;
}

bool FacebookSession::Initialise(const std::string& permissions, FacebookDefaultAudience defaultAudience) {
    m_java = {};
    // The object's name is the address for native messages. The receivers register under it and
    // init passes it on, so the two have to agree.
    const std::string name = gameObject()->name();
    m_receivers = std::make_shared<std::vector<engine::Connection>>();
    // The receivers are in place before init is called, so a message sent during init already
    // finds them. They capture a raw this, which is why OnDestroy has to release them.
    m_receivers->push_back(engine::NativeBridge::RegisterReceiver(
        name, "OnFacebookSessionStateChanged", [this](const std::string& m) { OnFacebookSessionStateChanged(m); }));
    m_receivers->push_back(engine::NativeBridge::RegisterReceiver(
        name, "OnFacebookSessionDialogComplete", [this](const std::string& m) { OnFacebookSessionDialogComplete(m); }));
    m_receivers->push_back(
        engine::NativeBridge::RegisterReceiver(name, "OnFacebookSessionRequestComplete",
                                               [this](const std::string& m) { OnFacebookSessionRequestComplete(m); }));
    try {
        m_java = engine::NativeBridge::NewObject(JAVA_CLASS);
        // Set before init, so the chosen level already applies while the native session starts.
        engine::NativeBridge::Call(m_java, "setLoggingLevel", {static_cast<int32_t>(S().loggingLevel)});
        // The native side reads these by position: permissions, audience name, receiver name, id.
        return engine::NativeBridge::Call<bool>(
            m_java, "init", {permissions, kAudienceNames[static_cast<int32_t>(defaultAudience)], name, m_id});
    } catch (const std::exception& e) {
        // A bridge exception turns into false, so Create destroys the half-made object and its own
        // caller has nothing to catch.
        engine::Debug::LogError(std::string("[FacebookSession] The native session could not start: ") + e.what());
        return false;
    }
}

void FacebookSession::Start() {
    // A stray copy (not the one session) takes itself away.
    if (S().instance.get() != this) engine::Destroy(gameObject());
}

void FacebookSession::OnDestroy() {
    // Releasing the connections keeps later native messages from calling into a destroyed object.
    // Handlers checked in with this session as owner are then removed too.
    m_receivers.reset();
    PluginUtil::RemoveHandlers(this);
}

bool FacebookSession::CallFlag(const char* method, const engine::NativeArgs& args) {
    try {
        const engine::NativeValue answer = engine::NativeBridge::Call(m_java, method, args);
        // True needs a boolean answer of true. A method that returns nothing gives false just as
        // an exception does, so for such methods the result says nothing about success.
        return answer.kind() == engine::NativeValue::Kind::Bool && answer.AsBool();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[FacebookSession] ") + method + " failed: " + e.what());
        return false;
    }
}

void FacebookSession::OpenForRead() {
    CallFlag("openForRead", {});
}
void FacebookSession::Close(bool clearToken) {
    CallFlag("close", {clearToken});
}
void FacebookSession::Test() {
    CallFlag("test", {});
}

namespace {
// Callers cannot tell a failed call from an empty answer; the error line in the log is the only
// difference.
std::string TextAnswer(const engine::NativeObject& java, const char* method) {
    try {
        const engine::NativeValue answer = engine::NativeBridge::Call(java, method);
        return answer.kind() == engine::NativeValue::Kind::String ? answer.AsString() : std::string();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[FacebookSession] ") + method + " failed: " + e.what());
        return {};
    }
}
} // namespace

FacebookSession::State FacebookSession::GetState() {
    // A failed call yields empty text, which ParseState logs as unknown and takes as CLOSED. A
    // session that cannot be asked thus counts as closed.
    return ParseState(TextAnswer(m_java, "getState"));
}
std::string FacebookSession::GetAccessToken() {
    return TextAnswer(m_java, "getAccessToken");
}
std::string FacebookSession::GetPermissions() {
    return TextAnswer(m_java, "getPermissions");
}
std::string FacebookSession::GetAndroidKeyHash() {
    return TextAnswer(m_java, "getKeyHash");
}

std::optional<::DateTime> FacebookSession::GetExpirationDateUTC() {
    // -1 is both the native side's way of saying there is no date and the value left when the call
    // throws, so both cases end in nullopt.
    int64_t seconds = -1;
    try {
        seconds = engine::NativeBridge::Call(m_java, "getExpirationDate").AsInt();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[FacebookSession] getExpirationDate failed: ") + e.what());
    }
    if (seconds == -1) return std::nullopt;
    return Utility::TimeUtility::FromUnixTime(seconds);
}

void FacebookSession::RequestNewReadPermissions(const std::string& permissions) {
    CallFlag("requestNewReadPermissions", {permissions});
}
void FacebookSession::RequestNewPublishPermissions(const std::string& permissions,
                                                   FacebookDefaultAudience defaultAudience) {
    CallFlag("requestNewPublishPermissions", {permissions, kAudienceNames[static_cast<int32_t>(defaultAudience)]});
}

void FacebookSession::ShowNativeShareDialog(const engine::JsonValue& parameters, DialogCompleteHandler handler) {
    std::any deposit;
    if (handler) deposit = std::move(handler);
    const int32_t ticket = PluginUtil::CheckInHandler(std::move(deposit), this);
    (void)engine::Json::Write(parameters);
    PluginUtil::CheckOutHandler(ticket);
}

// Shared by the dialog, graph and upload calls. The handler is checked in under a ticket that goes
// out as the last argument and comes back as the cookie of the completion message.
void FacebookSession::Ticketed(const char* method, engine::NativeArgs args, std::any handler) {
    const int32_t ticket = PluginUtil::CheckInHandler(std::move(handler), this);
    args.emplace_back(ticket);
    // Without a true answer no completion is expected, so the deposit is withdrawn instead of
    // waiting in the table. The handler is then not called at all.
    if (!CallFlag(method, args)) PluginUtil::CheckOutHandler(ticket);
}

void FacebookSession::ShowDialog(const std::string& action, const engine::JsonValue& parameters,
                                 DialogCompleteHandler handler) {
    // An empty handler is not deposited. The call still gets a ticket, and its completion message
    // is dropped because the any_cast in CheckOutCompletion finds nothing.
    std::any deposit;
    if (handler) deposit = std::move(handler);
    Ticketed("showDialog", {action, engine::Json::Write(parameters)}, std::move(deposit));
}

void FacebookSession::GraphRequest(const std::string& graphPath, const engine::JsonValue& parameters,
                                   HttpMethod httpMethod, RequestCompleteHandler handler) {
    std::any deposit;
    // The deposit has to hold a RequestCompleteHandler, since OnFacebookSessionRequestComplete
    // looks for exactly that type.
    if (handler) deposit = std::move(handler);
    Ticketed("graphRequest",
             {graphPath, engine::Json::Write(parameters), kMethodNames[static_cast<int32_t>(httpMethod)]},
             std::move(deposit));
}

// Encodes the image during the call, so the cost falls on the calling thread. Base64 turns 3 bytes
// into 4 characters: a 300 KB PNG travels as about 400 KB of text. Without a graphPath the photo
// goes to me/photos.
void FacebookSession::UploadPhotoRequest(const engine::Texture2D& image, const std::optional<std::string>& graphPath,
                                         const std::string& caption, RequestCompleteHandler handler) {
    std::any deposit;
    if (handler) deposit = std::move(handler);
    // The bridge carries no raw bytes: the PNG travels as Base64 text.
    Ticketed("uploadPhotoRequestWithImageData",
             {Serialization::InvariantText::ToBase64(image.EncodeToPNG()), graphPath.value_or("me/photos"), caption},
             std::move(deposit));
}

void FacebookSession::UploadPhotoRequest(const std::string& file, const std::string& graphPath,
                                         const std::string& caption, RequestCompleteHandler handler) {
    std::any deposit;
    if (handler) deposit = std::move(handler);
    Ticketed("uploadPhotoRequestWithFile", {file, graphPath, caption}, std::move(deposit));
}

// Works in reverse through the overlay: enabling input hides it and disabling shows it. Nothing
// happens without a screen controller.
void FacebookSession::EnableInput(bool enable) {
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return;
    if (enable)
        screens->HideAdsOverlay();
    else
        screens->ShowAdsOverlay();
}

void FacebookSession::OnFacebookSessionStateChanged(const std::string& message) {
    Shared& s = S();
    // With nobody listening, the message is not even parsed.
    if (!s.statusChanged.HasSubscribers()) return;
    std::optional<engine::JsonValue> json = engine::Json::Parse(message);
    if (!json || !json->IsObject()) return;
    std::optional<int32_t> cookie = Int32(*json, "cookie");
    // Another session's message says nothing about this one.
    if (!cookie || *cookie != m_id) return;
    // A missing or unknown state name drops the message.
    std::optional<std::string> name = Text(*json, "state");
    // ParseState would be wrong here, because it would announce an unknown name to the subscribers
    // as CLOSED.
    std::optional<State> state = name ? StateNamed(*name) : std::nullopt;
    if (!state) return;
    s.statusChanged.Invoke(*state, ErrorOf(*json));
}

void FacebookSession::OnFacebookSessionDialogComplete(const std::string& message) {
    // The handler has left the table before it runs, so it can start another dialog without
    // meeting its own ticket.
    std::optional<Completion<DialogCompleteHandler>> done = CheckOutCompletion<DialogCompleteHandler>(message);
    if (!done) return;
    done->handler(ResultOf(done->json), ErrorOf(done->json));
}

void FacebookSession::OnFacebookSessionRequestComplete(const std::string& message) {
    std::optional<Completion<RequestCompleteHandler>> done = CheckOutCompletion<RequestCompleteHandler>(message);
    if (!done) return;
    const engine::JsonValue* cached = done->json.Find("isfromcache");
    // A missing or non-boolean isfromcache counts as a fresh answer.
    done->handler(ResultOf(done->json), ErrorOf(done->json), cached && cached->GetBool().value_or(false));
}

// Takes the state and error as separate values, so there is no cookie to compare with m_id. An
// unknown state name is announced as CLOSED here, unlike in the text message path.
void FacebookSession::OnFacebookSessionStateChangedWithObject(const std::string& state,
                                                              const engine::JsonValue* error) {
    Shared& s = S();
    if (!s.statusChanged.HasSubscribers()) return;
    std::optional<FacebookError> parsed;
    if (error && error->IsObject()) parsed = FacebookError(*error);
    s.statusChanged.Invoke(ParseState(state), parsed);
}

void FacebookSession::OnFacebookSessionRequestCompleteWithObject(const Result& result, const engine::JsonValue* error,
                                                                 int32_t cookie) {
    // Follows the same rules as CheckOutCompletion, for a cookie that arrives as a number. The
    // result is reported as not coming from a cache.
    std::any deposit = PluginUtil::CheckOutHandler(cookie);
    auto* handler = std::any_cast<RequestCompleteHandler>(&deposit);
    if (!handler || !*handler) return;
    std::optional<FacebookError> parsed;
    if (error && error->IsObject()) parsed = FacebookError(*error);
    (*handler)(result && result->IsObject() ? result : std::nullopt, parsed, false);
}

// Registers an in-process class under JAVA_CLASS, so that NewObject in Initialise creates it. It
// has to be registered before Create is called. The network object is shared with the caller, who
// can change fields such as opens between calls and see the effect at the next one.
void FacebookSession::RegisterSimulatedNativeClass(std::shared_ptr<SimulatedNetwork> network) {
    using engine::NativeArgs;
    using engine::NativeValue;
    engine::NativeClassHandler handler;
    handler.SetConstructor([network](const NativeArgs&) {
        // Held by shared pointers because the method lambdas outlive this constructor call and
        // have to see what init writes later. Each constructed object gets its own pair.
        auto receiver = std::make_shared<std::string>();
        auto cookie = std::make_shared<int64_t>(0);
        auto sendState = [network, receiver, cookie] {
            engine::JsonValue message = engine::JsonValue::MakeObject();
            message.GetObject()->Set("cookie", engine::JsonValue(*cookie));
            message.GetObject()->Set("state", engine::JsonValue(network->state));
            engine::NativeBridge::SendMessage(*receiver, "OnFacebookSessionStateChanged", engine::Json::Write(message));
        };
        // Builds the completion format that CheckOutCompletion reads: the ticket as cookie and the
        // result as an object.
        auto answer = [receiver](const char* method, int64_t ticket, engine::JsonValue result) {
            engine::JsonValue message = engine::JsonValue::MakeObject();
            message.GetObject()->Set("cookie", engine::JsonValue(ticket));
            message.GetObject()->Set("result", std::move(result));
            engine::NativeBridge::SendMessage(*receiver, method, engine::Json::Write(message));
        };
        engine::NativeObjectHandler object;
        object.Method("init", [network, receiver, cookie](const NativeArgs& a) {
            // The positions follow the init call in Initialise: 0 permissions, 2 receiver name, 3
            // session id. The audience at 1 is not used.
            network->permissions = a.at(0).AsString();
            *receiver = a.at(2).AsString();
            *cookie = a.at(3).AsInt();
            network->state = "CREATED";
            return NativeValue(true);
        });
        object.Method("openForRead", [network, sendState](const NativeArgs&) {
            // The state changes before the message goes out, so a subscriber that calls GetState
            // from the event reads the new one.
            network->state = network->opens ? "OPENED" : "CLOSED_LOGIN_FAILED";
            sendState();
            return NativeValue(true);
        });
        object.Method("close", [network, sendState](const NativeArgs&) {
            network->state = "CLOSED";
            sendState();
            return NativeValue();
        });
        object.Method("getState", [network](const NativeArgs&) { return NativeValue(network->state); });
        object.Method("getAccessToken", [network](const NativeArgs&) {
            // A token is given out only in an opened state, so a test sees it vanish after close.
            return NativeValue(IsOpened(ParseState(network->state)) ? "simulated-access" : "");
        });
        // -1 makes GetExpirationDateUTC return nullopt.
        object.Method("getExpirationDate", [](const NativeArgs&) { return NativeValue(int64_t{-1}); });
        object.Method("getPermissions", [network](const NativeArgs&) { return NativeValue(network->permissions); });
        object.Method("getKeyHash", [](const NativeArgs&) { return NativeValue(""); });
        for (const char* none : {"setLoggingLevel", "test"})
            object.Method(none, [](const NativeArgs&) { return NativeValue(); });
        for (const char* flag : {"requestNewReadPermissions", "requestNewPublishPermissions"})
            object.Method(flag, [](const NativeArgs&) { return NativeValue(true); });
        object.Method("showDialog", [answer](const NativeArgs& a) {
            // The ticket is at index 2 because Ticketed appends it after the action and the
            // parameters.
            answer("OnFacebookSessionDialogComplete", a.at(2).AsInt(), engine::JsonValue::MakeObject());
            return NativeValue(true);
        });
        // Answers a few known paths and gives an empty result object for others, so the handler is
        // answered without an error either way.
        object.Method("graphRequest", [network, answer](const NativeArgs& a) {
            engine::JsonValue result = engine::JsonValue::MakeObject();
            const std::string& path = a.at(0).AsString();
            if (path == "me") {
                result.GetObject()->Set("id", engine::JsonValue(network->userId));
                result.GetObject()->Set("name", engine::JsonValue(network->name));
                // The part before the first space: "Ann Lee" gives "Ann". With no space, find
                // returns npos and substr keeps the whole name.
                result.GetObject()->Set("first_name",
                                        engine::JsonValue(network->name.substr(0, network->name.find(' '))));
            } else if (path == "me/friends") {
                result.GetObject()->Set("data", engine::JsonValue::MakeArray());
            } else if (path == "me/permissions") {
                // Every permission the session was made with is granted.
                engine::JsonValue data = engine::JsonValue::MakeArray();
                std::string_view rest = network->permissions;
                while (!rest.empty()) {
                    // For "email,user_friends" the first pass adds email and moves past the comma.
                    // The second finds no comma, takes the remainder whole and empties rest, which
                    // ends the loop.
                    const size_t comma = rest.find(',');
                    engine::JsonValue entry = engine::JsonValue::MakeObject();
                    entry.GetObject()->Set("permission", engine::JsonValue(std::string(rest.substr(0, comma))));
                    entry.GetObject()->Set("status", engine::JsonValue("granted"));
                    data.GetArray()->push_back(std::move(entry));
                    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
                }
                result.GetObject()->Set("data", std::move(data));
            }
            // Index 3 holds the ticket, after path, parameters and method name.
            answer("OnFacebookSessionRequestComplete", a.at(3).AsInt(), std::move(result));
            return NativeValue(true);
        });
        for (const char* upload : {"uploadPhotoRequestWithImageData", "uploadPhotoRequestWithFile"})
            object.Method(upload, [answer](const NativeArgs& a) {
                // Both uploads send three arguments of their own, so the ticket is at index 3 for
                // either name.
                answer("OnFacebookSessionRequestComplete", a.at(3).AsInt(), engine::JsonValue::MakeObject());
                return NativeValue(true);
            });
        return object;
    });
    engine::NativeBridge::RegisterClass(JAVA_CLASS, std::move(handler));
}

void FacebookSession::ResetForTests() {
    Shared& s = S();
    // The object is destroyed while the reference can still lead to it; after the reset, Create
    // finds the place free.
    if (FacebookSession* session = s.instance.get()) engine::Destroy(session->gameObject());
    s.instance.reset();
    s.loggingLevel = FacebookLogLevel::WARN;
    s.appId.clear();
}

} // namespace Tessal::Common::Plugins::Facebook
