/*
 * Runs each sign-in or sign-out as a coroutine against one plugin object held in a function-local
 * static, which Init must fill before a request can succeed. A routine first turns away a missing
 * plugin or bridge, then connects if needed, makes its bridge call and waits for the result. A new
 * profile is stored before the request is completed, so change listeners run ahead of the
 * request's own handler. Bridge failures travel as an error code and message in the request. The
 * last part registers a simulated Java class that answers through native messages.
 */
#include "backend/auth/signin/GoogleSignInPlugin.h"

#include "engine/loop/Debug.h"
#include "engine/native/NativeBridge.h"
#include "engine/resources/Json.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"

#include <utility>

namespace Tessal::Common::Plugins::SignIn {

using Utility::CoroutineUtil;

namespace {

std::shared_ptr<GoogleSignInPlugin>& Slot() {
    static std::shared_ptr<GoogleSignInPlugin> plugin;
    return plugin;
}

// Fills the request before setting done and calling the handler, so that code polling done and the
// handler both see the final outcome. An empty handler is skipped. The request must not be null,
// which SignIn and SignOut ensure.
void Complete(const GoogleSignInPlugin::Request& request, const std::optional<GoogleProfile>& profile, int32_t code,
              std::string message, const GoogleSignInPlugin::CompleteHandler& onComplete) {
    request->profile = profile;
    request->errorCode = code;
    request->errorMessage = std::move(message);
    request->done = true;
    if (onComplete) onComplete(request);
}

// True, with the request completed, when sign-in was never set up or its bridge is gone.
bool CompletedUninitialized(bool initialized, const GoogleSignInPlugin::Request& request,
                            const GoogleSignInPlugin::CompleteHandler& onComplete) {
    if (initialized) return false;
    Complete(request, std::nullopt, GoogleSignInPlugin::INTERNAL_ERROR, "Google sign-in is not initialized",
             onComplete);
    return true;
}

// True, with the request completed with the connect error, when connecting failed.
bool CompletedUnconnected(bool connected, const GoogleSignInPlugin::Request& request,
                          const GoogleSignInPlugin::CompleteHandler& onComplete) {
    if (connected) return false;
    // EnsureConnected has already put the code and message in the request. Passing them back
    // through Complete adds the empty profile, the done flag and the callback.
    Complete(request, std::nullopt, request->errorCode, request->errorMessage, onComplete);
    return true;
}

} // namespace

bool GoogleSignInPlugin::isSupported() {
    return GoogleSignInBridgeFactory::isPlatformSupported();
}

void GoogleSignInPlugin::Init() {
    // Checked before Create, so a repeated call makes no second bridge.
    if (Slot()) return;
    try {
        Init(GoogleSignInBridgeFactory::Create());
    } catch (const GoogleSignInNotSupportedException& e) {
        engine::Debug::LogError(std::string("[GoogleSignIn] ") + e.what());
    }
}

// Keeps the first bridge it is given: a null bridge, or a call once a plugin exists, changes
// nothing. The plugin stores a plain pointer, so it does not itself keep the bridge alive.
void GoogleSignInPlugin::Init(IGoogleSignInBridge* bridge) {
    if (Slot() || !bridge) return;
    auto plugin = std::make_shared<GoogleSignInPlugin>();
    plugin->m_bridge = bridge;
    // The routines test this reference before they touch m_bridge. A bridge that is not an
    // engine::Object leaves it empty, and requests then end with INTERNAL_ERROR although the
    // plugin exists.
    if (auto* behaviour = dynamic_cast<engine::Object*>(bridge)) plugin->m_bridgeObject = behaviour;
    Slot() = std::move(plugin);
}

const std::shared_ptr<GoogleSignInPlugin>& GoogleSignInPlugin::instance() {
    return Slot();
}

engine::RoutineHandle GoogleSignInPlugin::SignIn(Request request, CompleteHandler onComplete) {
    // The routine writes its outcome through the request without a null check, so a caller who
    // passed none gets one made here.
    if (!request) request = std::make_shared<GoogleSignInPluginRequest>();
    // The routine takes its own copy of the shared pointer, which keeps the plugin alive across
    // the waits even if the slot is reset. Before Init the copy is null, and the routine answers
    // that with INTERNAL_ERROR.
    return CoroutineUtil::StartCoroutine(SignInRoutine(instance(), std::move(request), std::move(onComplete)));
}

engine::RoutineHandle GoogleSignInPlugin::SignOut(Request request, CompleteHandler onComplete) {
    if (!request) request = std::make_shared<GoogleSignInPluginRequest>();
    return CoroutineUtil::StartCoroutine(SignOutRoutine(instance(), std::move(request), std::move(onComplete)));
}

// Reports its outcome through the shared flag. On failure it stores the code and message in the
// request but leaves completing it to the caller, through CompletedUnconnected; completing it here
// too would run the handler twice.
engine::Routine GoogleSignInPlugin::EnsureConnected(std::shared_ptr<GoogleSignInPlugin> self, Request request,
                                                    std::shared_ptr<bool> connected) {
    *connected = true;
    // An open connection ends the routine at once, with the flag already true.
    if (self->m_bridge->IsConnected()) co_return;
    auto connect = std::make_shared<GoogleSignInBridgeRequest<GoogleConnectResult>>();
    co_yield self->m_bridge->Connect(connect);
    // No result means the bridge went away while connecting.
    const GoogleConnectResult result =
        connect->result.value_or(GoogleConnectResult{"No connect result", GoogleSignInErrorCode::INTERNAL_ERROR});
    if (result.errorCode != 0) {
        engine::Debug::LogError("[GoogleSignIn] Error connecting");
        request->errorCode = result.errorCode;
        request->errorMessage = result.errorMessage;
        *connected = false;
    }
}

engine::Routine GoogleSignInPlugin::SignInRoutine(std::shared_ptr<GoogleSignInPlugin> self, Request request,
                                                  CompleteHandler onComplete) {
    // Has to come first: self may be null, and m_bridge is a plain pointer that must not be used
    // once its object is gone.
    if (CompletedUninitialized(self && self->m_bridgeObject, request, onComplete)) co_return;
    auto connected = std::make_shared<bool>(false);
    co_yield EnsureConnected(self, request, connected);
    if (CompletedUnconnected(*connected, request, onComplete)) co_return;
    auto signIn = std::make_shared<GoogleSignInBridgeRequest<GoogleSignInResult>>();
    // The silent flag is read here, after a possible wait for the connection, so a change made to
    // the shared request before this point still counts.
    co_yield self->m_bridge->SignIn(signIn, request->silent);
    const GoogleSignInResult result =
        signIn->result.value_or(GoogleSignInResult{std::nullopt, "No sign-in result", SIGN_IN_FAILED});
    if (result.errorCode != 0)
        engine::Debug::LogError("[GoogleSignIn] Error signing in: " + std::to_string(result.errorCode) + ": " +
                                result.errorMessage);
    // Runs for failures as well: an answer without a profile, such as a silent sign-in that needs
    // the prompt, clears the profile held so far. It comes before Complete so that the handler
    // finds the plugin's profile already up to date.
    self->UpdateProfile(result.profile);
    Complete(request, result.profile, result.errorCode, result.errorMessage, onComplete);
}

engine::Routine GoogleSignInPlugin::SignOutRoutine(std::shared_ptr<GoogleSignInPlugin> self, Request request,
                                                   CompleteHandler onComplete) {
    if (CompletedUninitialized(self && self->m_bridgeObject, request, onComplete)) co_return;
    auto connected = std::make_shared<bool>(false);
    co_yield EnsureConnected(self, request, connected);
    if (CompletedUnconnected(*connected, request, onComplete)) co_return;
    auto signOut = std::make_shared<GoogleSignInBridgeRequest<GoogleSignOutResult>>();
    co_yield self->m_bridge->SignOut(signOut);
    const GoogleSignOutResult result = signOut->result.value_or(GoogleSignOutResult{});
    if (result.errorCode != 0) {
        // The account may still be signed in: keep the profile and say why.
        engine::Debug::LogError("[GoogleSignIn] Error signing out: " + result.errorMessage);
        // After a failed sign-out the request can carry both a profile and an error, so callers
        // have to test errorCode, not the profile, to tell success.
        Complete(request, self->m_profile, result.errorCode, result.errorMessage, onComplete);
        co_return;
    }
    self->UpdateProfile(std::nullopt);
    Complete(request, std::nullopt, 0, "", onComplete);
}

// Sets the flag even when nothing changes, so a first answer of no account still counts as an
// update. Equal profiles, including none followed by none, return without raising the event.
void GoogleSignInPlugin::UpdateProfile(const std::optional<GoogleProfile>& profile) {
    m_profileIsUpdated = true;
    if (profile == m_profile) return;
    // The new profile is stored before the event is raised, so a listener that reads profile()
    // sees the new value, while the old one survives in a local.
    const std::optional<GoogleProfile> old = std::exchange(m_profile, profile);
    profileUpdated.Invoke(old, m_profile);
}

namespace {

// Builds the JSON text of a sign-in result. The profile key is left out altogether when there is
// no profile.
std::string SignInPayload(int32_t code, std::string_view message, const std::optional<GoogleProfile>& profile) {
    engine::JsonValue reply = engine::JsonValue::MakeObject();
    engine::JsonObject& o = *reply.GetObject();
    o.Set("errorCode", engine::JsonValue(code));
    o.Set("errorMessage", engine::JsonValue(std::string(message)));
    if (profile) {
        engine::JsonValue p = engine::JsonValue::MakeObject();
        p.GetObject()->Set("displayName", engine::JsonValue(profile->displayName));
        p.GetObject()->Set("photoUrl", engine::JsonValue(profile->photoUrl));
        p.GetObject()->Set("serverAuthCode", engine::JsonValue(profile->serverAuthCode));
        p.GetObject()->Set("userId", engine::JsonValue(profile->userId));
        o.Set("profile", std::move(p));
    }
    return engine::Json::Write(reply);
}

} // namespace

// The handlers share ownership of the account, so a test can change it or read its counters while
// the class is registered. Its sign-in and connection also carry over from one constructed object
// to the next.
void GoogleSignInPlugin::RegisterSimulatedNativeClass(std::shared_ptr<SimulatedAccount> account) {
    engine::NativeClassHandler handler;
    handler.SetConstructor([account](const engine::NativeArgs&) {
        // Each constructed object has its own receiver name, empty until init fills it. The send
        // helper reads it at the moment of sending, so init has to be called before the methods
        // that answer.
        auto name = std::make_shared<std::string>();
        auto send = [account, name](const char* method, std::string text) {
            if (account->answers) engine::NativeBridge::SendMessage(*name, method, std::move(text));
        };
        engine::NativeObjectHandler object;
        object.Method("init", [name](const engine::NativeArgs& args) {
            *name = args.at(0).AsString();
            return engine::NativeValue(true);
        });
        object.Method("isConnected",
                      [account](const engine::NativeArgs&) { return engine::NativeValue(account->connected); });
        object.Method("connect", [account, send](const engine::NativeArgs&) {
            account->connected = true;
            send("OnGoogleConnected", "");
            return engine::NativeValue();
        });
        auto signIn = [account, send](bool silent) {
            // Failed calls take a number too: if the first call fails, the next successful one
            // hands out auth-code-2.
            ++account->signIns;
            int32_t code = 0;
            // With signedIn false, a silent call gives SIGN_IN_REQUIRED and no profile, and it
            // ignores interactiveErrorCode. An interactive call with interactiveErrorCode 0 keeps
            // code 0 and gets a profile. A failed call leaves signedIn as it was.
            if (silent && !account->signedIn) code = SIGN_IN_REQUIRED;
            if (!silent && account->interactiveErrorCode != 0) code = account->interactiveErrorCode;
            std::optional<GoogleProfile> profile;
            if (code == 0) {
                account->signedIn = true;
                profile = GoogleProfile{account->displayName, "", "auth-code-" + std::to_string(account->signIns),
                                        account->userId};
            }
            send("OnGoogleSignInResultReceived",
                 SignInPayload(code, code == SIGN_IN_REQUIRED ? "Sign in required" : (code ? "sign-in failed" : ""),
                               profile));
            return engine::NativeValue(true);
        };
        object.Method("signIn", [signIn](const engine::NativeArgs&) { return signIn(false); });
        object.Method("silentSignIn", [signIn](const engine::NativeArgs&) { return signIn(true); });
        object.Method("signOut", [account, send](const engine::NativeArgs&) {
            // The account changes even when answers is false; just the message is withheld.
            account->signedIn = false;
            send("OnGoogleSignedOut", "");
            return engine::NativeValue(true);
        });
        return object;
    });
    engine::NativeBridge::RegisterClass(JAVA_CLASS, std::move(handler));
}

void GoogleSignInPlugin::ResetForTests() {
    // Dispose goes through the plain pointer, so it is called only while the bridge object is
    // known to exist. After the reset, Init can make a new plugin.
    if (Slot() && Slot()->m_bridgeObject) Slot()->m_bridge->Dispose();
    Slot().reset();
}

} // namespace Tessal::Common::Plugins::SignIn
