#include "backend/auth/signin/SignInWithApplePlugin.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/resources/Json.h"
#include "engine/native/NativeBridge.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"

#include <utility>

namespace Tessal::Common::Plugins::SignIn {

using Utility::CoroutineUtil;

namespace {

struct State {
    SignInWithAppleState current;
    bool working = false;
    std::optional<std::string> credentialReply;
    std::optional<std::string> loginReply;
    bool listening = false;
    engine::Connection credentialReceiver;
    engine::Connection loginReceiver;
};

State& S() {
    static State state;
    return state;
}

void Listen() {
    State& s = S();
    if (s.listening) return;
    s.listening = true;
    s.credentialReceiver = engine::NativeBridge::RegisterReceiver(
        SignInWithApplePlugin::RECEIVER, "OnCredentialState", [](const std::string& m) { S().credentialReply = m; });
    s.loginReceiver = engine::NativeBridge::RegisterReceiver(SignInWithApplePlugin::RECEIVER, "OnLogin",
                                                             [](const std::string& m) { S().loginReply = m; });
}

std::string Text(const std::optional<engine::JsonValue>& object, std::string_view name) {
    const engine::JsonValue* v = object ? object->Find(name) : nullptr;
    const std::string* text = v ? v->GetString() : nullptr;
    return text ? *text : std::string();
}

// Calls the native method and waits for the answer in `reply`; a failed call answers
// with none at once.
engine::Routine Ask(const char* method, std::vector<engine::NativeValue> args, std::optional<std::string>* reply,
                    bool* failed) {
    Listen();
    *reply = std::nullopt;
    *failed = !engine::NativeBridge::TryCallStatic(SignInWithApplePlugin::NATIVE_CLASS, method, args);
    if (*failed) co_return;
    engine::WaitUntil answered{[reply] { return reply->has_value(); }};
    co_yield std::move(answered);
}

engine::Routine CredentialRoutine(SignInWithApplePlugin::StateHandler handler) {
    State& s = S();
    s.working = true;
    bool failed = false;
    engine::Routine asking = Ask("getCredentialState", {s.current.userId}, &s.credentialReply, &failed);
    co_yield std::move(asking);
    std::optional<engine::JsonValue> reply = failed ? std::nullopt : engine::Json::Parse(*s.credentialReply);
    const engine::JsonValue* state = reply ? reply->Find("credentialState") : nullptr;
    const int64_t value = state ? state->GetInt64().value_or(2) : 2;
    s.current.credentialState = value == 0   ? UserCredentialState::Revoked
                                : value == 1 ? UserCredentialState::Authorized
                                             : UserCredentialState::NotFound;
    s.working = false;
    if (handler) handler(s.current);
}

} // namespace

bool SignInWithApplePlugin::isSupported() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer &&
           engine::NativeBridge::HasClass(NATIVE_CLASS);
}

bool SignInWithApplePlugin::IsCompatible() {
    std::optional<engine::NativeValue> answer = engine::NativeBridge::TryCallStatic(NATIVE_CLASS, "isCompatible");
    return answer && answer->kind() == engine::NativeValue::Kind::Bool && answer->AsBool();
}

bool SignInWithApplePlugin::isLoggedIn() {
    return S().current.credentialState == UserCredentialState::Authorized && !S().current.userId.empty();
}

bool SignInWithApplePlugin::isWorking() {
    return S().working;
}

const SignInWithAppleState& SignInWithApplePlugin::currentState() {
    return S().current;
}

engine::RoutineHandle SignInWithApplePlugin::GetCredentialStateAsync(StateHandler handler) {
    return CoroutineUtil::StartCoroutine(CredentialRoutine(std::move(handler)));
}

engine::Routine SignInWithApplePlugin::LoginRoutine(StateHandler handler) {
    State& s = S();
    s.working = true;
    bool failed = false;
    engine::Routine asking = Ask("login", {}, &s.loginReply, &failed);
    co_yield std::move(asking);
    std::optional<engine::JsonValue> reply = failed ? std::nullopt : engine::Json::Parse(*s.loginReply);
    SignInWithAppleState result;
    result.error = reply ? Text(reply, "error") : std::string("The native sign-in could not start.");
    if (result.error.empty()) {
        result.userId = Text(reply, "userId");
        result.idToken = Text(reply, "idToken");
        result.authCode = Text(reply, "authCode");
        result.credentialState = UserCredentialState::Authorized;
        s.current = result;
    } else {
        s.current.error = result.error;
    }
    s.working = false;
    if (handler) handler(result);
}

void SignInWithApplePlugin::Logout() {
    S().current = SignInWithAppleState{};
}

void SignInWithApplePlugin::RegisterSimulatedNativeClass(std::shared_ptr<SimulatedAccount> account) {
    engine::NativeClassHandler handler;
    handler.Static("isCompatible",
                   [account](const engine::NativeArgs&) { return engine::NativeValue(account->compatible); });
    handler.Static("getCredentialState", [account](const engine::NativeArgs&) {
        // 1 authorized, 2 revoked. Written as text: GCC 12 under the sanitizers warns
        // falsely about a number put into a JSON object here.
        engine::NativeBridge::SendMessage(RECEIVER, "OnCredentialState",
                                          account->signedIn ? R"({"credentialState":1})" : R"({"credentialState":2})");
        return engine::NativeValue();
    });
    handler.Static("login", [account](const engine::NativeArgs&) {
        ++account->logins;
        engine::JsonValue reply = engine::JsonValue::MakeObject();
        if (account->loginError.empty()) {
            account->signedIn = true;
            reply.GetObject()->Set("userId", engine::JsonValue(account->userId));
            reply.GetObject()->Set("idToken", engine::JsonValue("id-token-" + std::to_string(account->logins)));
            reply.GetObject()->Set("authCode", engine::JsonValue("auth-code-" + std::to_string(account->logins)));
        }
        reply.GetObject()->Set("error", engine::JsonValue(account->loginError));
        engine::NativeBridge::SendMessage(RECEIVER, "OnLogin", engine::Json::Write(reply));
        return engine::NativeValue();
    });
    engine::NativeBridge::RegisterClass(NATIVE_CLASS, std::move(handler));
}

void SignInWithApplePlugin::ResetForTests() {
    State& s = S();
    s.current = {};
    s.working = false;
    s.credentialReply.reset();
    s.loginReply.reset();
    s.credentialReceiver = {};
    s.loginReceiver = {};
    s.listening = false;
}

} // namespace Tessal::Common::Plugins::SignIn
