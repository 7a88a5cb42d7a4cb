/*
 * Keeps one process-wide sign-in state that a credential check, a login or a logout can change.
 * The state is read from the preferences on first use and written back when it changes. The check
 * and the login share Ask, which makes a native call and then polls once per frame for the reply
 * that a message receiver puts into the shared state. Each of the two has its own flag against
 * running twice at once, and tells listeners of a new state before it calls the caller's handler.
 * A smaller part at the end caches whether the system version is recent enough.
 */
#include "backend/auth/signin/SignInWithApplePlugin.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/native/NativeBridge.h"
#include "engine/resources/Json.h"
#include "engine/resources/PlayerPrefs.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "storage/serialization/InvariantText.h"

#include <stdexcept>
#include <utility>

namespace Tessal::Common::Plugins::SignIn {

using Utility::CoroutineUtil;

// A value outside the enumerators, which a cast can produce, also reads as Revoked through the
// last return.
const char* ToString(UserCredentialState state) {
    switch (state) {
    case UserCredentialState::Revoked:
        return "Revoked";
    case UserCredentialState::Authorized:
        return "Authorized";
    case UserCredentialState::NotFound:
        return "NotFound";
    }
    return "Revoked";
}

namespace {

constexpr const char* kPrefix = "[SignInWithApple] ";

// Holds what the static methods share. The two replies act as mailboxes: the receivers fill them,
// and Ask empties them before a call and polls them after it.
struct State {
    bool loaded = false;
    SignInWithAppleState current;
    // None only after a logout in this run; a stored empty id still asks the native side.
    bool hasUserId = false;
    // One flag per operation, so a login and a check may overlap but two of a kind may not.
    bool loggingIn = false;
    bool checking = false;
    std::optional<std::string> credentialReply;
    std::optional<std::string> loginReply;
    bool listening = false;
    engine::Connection credentialReceiver;
    engine::Connection loginReceiver;
    engine::Event<const SignInWithAppleState&> updated;
};

// Function-local, so the state is built on first use, whatever the order in which other statics
// are initialised.
State& S() {
    static State state;
    return state;
}

// Reads the preferences once and then returns at once until a reset. A stored number other than 1
// or 2, including the default 0 for an absent key, becomes Revoked.
void Load() {
    State& s = S();
    if (s.loaded) return;
    s.loaded = true;
    const int32_t stored = engine::PlayerPrefs::GetInt(SignInWithApplePlugin::SAVEKEY_CREDENTIALSTATE, 0);
    s.current = {};
    s.current.credentialState = stored == 1   ? UserCredentialState::Authorized
                                : stored == 2 ? UserCredentialState::NotFound
                                              : UserCredentialState::Revoked;
    s.current.userId = engine::PlayerPrefs::GetString(SignInWithApplePlugin::SAVEKEY_USERID);
    s.current.error = engine::PlayerPrefs::GetString(SignInWithApplePlugin::SAVEKEY_ERROR);
    s.hasUserId = true;
    // Tokens never stay on the disk: drop what an earlier build may have left.
    if (engine::PlayerPrefs::HasKey(SignInWithApplePlugin::SAVEKEY_IDTOKEN) ||
        engine::PlayerPrefs::HasKey(SignInWithApplePlugin::SAVEKEY_AUTHCODE)) {
        engine::PlayerPrefs::DeleteKey(SignInWithApplePlugin::SAVEKEY_IDTOKEN);
        engine::PlayerPrefs::DeleteKey(SignInWithApplePlugin::SAVEKEY_AUTHCODE);
        engine::PlayerPrefs::SaveInBackground();
    }
}

// Writes the credential state, user id and error, but not the tokens. Keys without a value are
// deleted, so an error saved by a failed login is gone after the next successful one.
void Store() {
    State& s = S();
    engine::PlayerPrefs::SetInt(SignInWithApplePlugin::SAVEKEY_CREDENTIALSTATE,
                                static_cast<int32_t>(s.current.credentialState));
    // Tests the flag and not the text, because an empty user id still counts as a known one.
    if (s.hasUserId)
        engine::PlayerPrefs::SetString(SignInWithApplePlugin::SAVEKEY_USERID, s.current.userId);
    else
        engine::PlayerPrefs::DeleteKey(SignInWithApplePlugin::SAVEKEY_USERID);
    if (!s.current.error.empty())
        engine::PlayerPrefs::SetString(SignInWithApplePlugin::SAVEKEY_ERROR, s.current.error);
    else
        engine::PlayerPrefs::DeleteKey(SignInWithApplePlugin::SAVEKEY_ERROR);
    engine::PlayerPrefs::SaveInBackground();
    // Memory now holds the newest state. Without this, a Logout made before anything was loaded
    // would be followed by a Load that sets hasUserId again.
    s.loaded = true;
}

// Registers both receivers once. They capture nothing and go through S(), so a reply lands in the
// shared state even when no routine waits for it.
void Listen() {
    State& s = S();
    if (s.listening) return;
    s.listening = true;
    s.credentialReceiver = engine::NativeBridge::RegisterReceiver(
        SignInWithApplePlugin::RECEIVER, "OnCredentialState", [](const std::string& m) { S().credentialReply = m; });
    s.loginReceiver = engine::NativeBridge::RegisterReceiver(SignInWithApplePlugin::RECEIVER, "OnLogin",
                                                             [](const std::string& m) { S().loginReply = m; });
}

// Gives an empty string alike for no object, an absent name and a value that is not text, so
// callers need a single test.
std::string Text(const std::optional<engine::JsonValue>& object, std::string_view name) {
    const engine::JsonValue* v = object ? object->Find(name) : nullptr;
    const std::string* text = v ? v->GetString() : nullptr;
    return text ? *text : std::string();
}

// Calls the native method and waits, at most `timeout` seconds of real time, for the
// answer in `reply`; none when the call failed or no answer came.
engine::Routine Ask(const char* method, std::vector<engine::NativeValue> args, std::optional<std::string>* reply,
                    float timeout, bool* answered) {
    // The receivers and an empty mailbox have to be ready before the native call, or its answer
    // could be lost or an old one taken for new. Both output pointers must stay valid until this
    // routine ends: reply points into the static state, and answered into the frame of the caller
    // that waits here.
    Listen();
    *reply = std::nullopt;
    *answered = false;
    if (!engine::NativeBridge::TryCallStatic(SignInWithApplePlugin::NATIVE_CLASS, method, args)) {
        engine::Debug::LogError(std::string(kPrefix) + "The native " + method + " could not start");
        co_return;
    }
    const double began = engine::Time::realtimeSinceStartupAsDouble();
    // The reply is tested before the clock, so one that is already there when the limit passes
    // still counts. With a limit of 20 seconds the wait ends on the first frame that finds more
    // than 20 seconds gone.
    while (!reply->has_value()) {
        if (engine::Time::realtimeSinceStartupAsDouble() - began > timeout) {
            engine::Debug::LogError(std::string(kPrefix) + "No answer to " + method + " in time");
            co_return;
        }
        co_yield engine::NextFrame{};
    }
    *answered = true;
}

} // namespace

bool SignInWithApplePlugin::isSupported() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer &&
           engine::NativeBridge::HasClass(NATIVE_CLASS);
}

bool SignInWithApplePlugin::IsCompatible() {
    return SignInWithAppleCompatibility::IsCompatible();
}

bool SignInWithApplePlugin::isLoggedIn() {
    Load();
    return S().current.credentialState == UserCredentialState::Authorized;
}

bool SignInWithApplePlugin::isWorking() {
    return S().loggingIn || S().checking;
}

const SignInWithAppleState& SignInWithApplePlugin::currentState() {
    Load();
    return S().current;
}

engine::Event<const SignInWithAppleState&>& SignInWithApplePlugin::stateUpdated() {
    return S().updated;
}

engine::RoutineHandle SignInWithApplePlugin::GetCredentialStateAsync(CredentialHandler handler) {
    // Tested here as well as in the coroutine, so that the exception reaches the caller directly,
    // before a routine is started.
    if (S().checking) throw std::logic_error("Credential state fetch called while another request is in progress");
    return CoroutineUtil::StartCoroutine(GetCredentialStateCoroutine(std::move(handler)));
}

engine::Routine SignInWithApplePlugin::GetCredentialStateCoroutine(CredentialHandler handler) {
    State& s = S();
    if (s.checking) throw std::logic_error("Credential state fetch called while another request is in progress");
    Load();
    s.checking = true;
    // Stands when there is no known user id or no native support. A stored Authorized then becomes
    // Revoked and is saved as such.
    UserCredentialState received = UserCredentialState::Revoked;
    if (s.hasUserId && isSupported()) {
        bool answered = false;
        engine::Routine asking =
            Ask("getCredentialState", {s.current.userId}, &s.credentialReply, CREDENTIAL_TIMEOUT, &answered);
        co_yield std::move(asking);
        if (answered) {
            std::optional<engine::JsonValue> reply = engine::Json::Parse(*s.credentialReply);
            const engine::JsonValue* state = reply ? reply->Find("credentialState") : nullptr;
            // A reply that does not parse, or has no whole number under the key, counts as 2. So 0
            // gives Revoked, 1 gives Authorized, and 2 or an unknown number such as 7 gives
            // NotFound.
            const int64_t value = state ? state->GetInt64().value_or(2) : 2;
            received = value == 0   ? UserCredentialState::Revoked
                       : value == 1 ? UserCredentialState::Authorized
                                    : UserCredentialState::NotFound;
        } else {
            // No answer says nothing about the credential: keep what is known.
            received = s.current.credentialState;
        }
    }
    // Replaces just the credential state; the user id and the tokens in memory stay. After a
    // timeout both sides are equal, so nothing is saved and no event is raised, but the handler
    // still gets the known state.
    if (received != s.current.credentialState) {
        s.current.credentialState = received;
        Store();
        // Cleared before the event, so a listener that reads isWorking() does not see this check
        // as still running.
        s.checking = false;
        s.updated.Invoke(s.current);
    }
    s.checking = false;
    if (handler) handler(received);
}

engine::RoutineHandle SignInWithApplePlugin::LoginAsync(StateHandler handler) {
    if (S().loggingIn) throw std::logic_error("Login called while another login is in progress");
    return CoroutineUtil::StartCoroutine(LoginCoroutine(std::move(handler)));
}

// Builds a whole new state and puts it in place of the current one, whether or not the login
// worked. A failure therefore drops the earlier user id and tokens and leaves Revoked with an
// error text.
engine::Routine SignInWithApplePlugin::LoginCoroutine(StateHandler handler) {
    State& s = S();
    if (s.loggingIn) throw std::logic_error("Login called while another login is in progress");
    Load();
    s.loggingIn = true;
    SignInWithAppleState result;
    if (!isSupported()) {
        result.error = "Platform not supported.";
    } else {
        bool answered = false;
        engine::Routine asking = Ask("login", {}, &s.loginReply, LOGIN_TIMEOUT, &answered);
        co_yield std::move(asking);
        std::optional<engine::JsonValue> reply = answered ? engine::Json::Parse(*s.loginReply) : std::nullopt;
        // A call that could not start, no answer in time and text that does not parse all end in
        // the same message. In a parsed reply an absent error field reads as empty, which counts
        // as success.
        result.error = reply ? Text(reply, "error") : std::string("Sign in with Apple did not answer.");
        if (result.error.empty()) {
            result.userId = Text(reply, "userId");
            result.idToken = Text(reply, "idToken");
            result.authCode = Text(reply, "authCode");
            result.credentialState = UserCredentialState::Authorized;
        }
    }
    s.current = result;
    // A failed login clears this flag too, so Store deletes the saved user id and the next check
    // gives Revoked without asking the native side.
    s.hasUserId = result.error.empty();
    Store();
    if (!result.error.empty()) engine::Debug::LogError(std::string(kPrefix) + "Login failed: " + result.error);
    // Cleared before the event and the handler, so either of them may start a new login.
    s.loggingIn = false;
    s.updated.Invoke(s.current);
    // Passes the local result and not the shared state, which a listener may have changed by now,
    // for example by calling Logout.
    if (handler) handler(result);
}

// Works on memory and the preferences alone: the native side is not called and stateUpdated is not
// raised, so callers have to refresh what they show. The user id and error keys are deleted, while
// the credential state is stored as 0, Revoked.
void SignInWithApplePlugin::Logout() {
    State& s = S();
    s.current = SignInWithAppleState{};
    s.hasUserId = false;
    Store();
}

// Registering the class is not enough to reach it: isSupported also requires the iPhone platform.
void SignInWithApplePlugin::RegisterSimulatedNativeClass(std::shared_ptr<SimulatedAccount> account) {
    engine::NativeClassHandler handler;
    handler.Static("getCredentialState", [account](const engine::NativeArgs&) {
        ++account->checks;
        // 1 authorized, 2 not found. Written as text: GCC 12 under the sanitizers warns
        // falsely about a number put into a JSON object here.
        if (account->answers)
            engine::NativeBridge::SendMessage(RECEIVER, "OnCredentialState",
                                              account->signedIn ? R"({"credentialState":1})"
                                                                : R"({"credentialState":2})");
        return engine::NativeValue();
    });
    handler.Static("login", [account](const engine::NativeArgs&) {
        ++account->logins;
        engine::JsonValue reply = engine::JsonValue::MakeObject();
        // A success numbers both tokens with the login count, so the second call gives id-token-2
        // and auth-code-2. With loginError set, the reply holds just that text and signedIn keeps
        // its value.
        if (account->loginError.empty()) {
            account->signedIn = true;
            reply.GetObject()->Set("userId", engine::JsonValue(account->userId));
            reply.GetObject()->Set("idToken", engine::JsonValue("id-token-" + std::to_string(account->logins)));
            reply.GetObject()->Set("authCode", engine::JsonValue("auth-code-" + std::to_string(account->logins)));
        }
        reply.GetObject()->Set("error", engine::JsonValue(account->loginError));
        // Withholding the answer does not undo the login: signedIn can be true here while the
        // waiting routine runs into its time limit.
        if (account->answers) engine::NativeBridge::SendMessage(RECEIVER, "OnLogin", engine::Json::Write(reply));
        return engine::NativeValue();
    });
    engine::NativeBridge::RegisterClass(NATIVE_CLASS, std::move(handler));
}

// Leaves the preferences, the listeners of the event and the registered native class as they are.
void SignInWithApplePlugin::ResetForTests() {
    State& s = S();
    s.loaded = false;
    s.current = {};
    s.hasUserId = false;
    s.loggingIn = false;
    s.checking = false;
    s.credentialReply.reset();
    s.loginReply.reset();
    s.credentialReceiver = {};
    s.loginReceiver = {};
    // Cleared together with the two connections; otherwise Listen would return early and the
    // receivers would not be registered again.
    s.listening = false;
}

// --- compatibility -----------------------------------------------------------------

namespace {
// Pairs the cached answer with the version it may have been computed from, so a change of the
// override has to drop the cache.
struct Compatibility {
    std::optional<bool> isCompatible;
    std::optional<std::string> versionForTests;
};
Compatibility& C() {
    static Compatibility compatibility;
    return compatibility;
}
} // namespace

// Without a dot, find gives npos and substr takes the whole text. So 13.4.1 gives 13 and passes,
// 12.5 gives 12 and fails, and text that does not parse as a number fails.
bool SignInWithAppleCompatibility::IsCompatibleVersion(std::string_view osVersion) {
    const std::string_view major = osVersion.substr(0, osVersion.find('.'));
    std::optional<int64_t> number = Serialization::InvariantText::ParseInt64(major);
    return number && *number >= MINIMUM_COMPATIBLE_IOS_VERSION;
}

bool SignInWithAppleCompatibility::IsCompatible() {
    Compatibility& c = C();
    if (!c.isCompatible) {
        // The platform is tested first, so no version is read elsewhere. Unlike isSupported, this
        // does not ask whether the native class exists.
        c.isCompatible = engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer &&
                         IsCompatibleVersion(c.versionForTests ? *c.versionForTests
                                                               : Plugins::DeviceUtility::DeviceUtility::GetOSVersion());
    }
    return *c.isCompatible;
}

void SignInWithAppleCompatibility::SetOSVersionForTests(std::optional<std::string> version) {
    C().versionForTests = std::move(version);
    // Without this reset an answer cached earlier would hide the new version.
    C().isCompatible.reset();
}

} // namespace Tessal::Common::Plugins::SignIn
