#include "backend/auth/signin/GoogleSignInBridge.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/resources/Json.h"
#include "engine/scene/GameObject.h"
#include "foundation/utilities/time/DateTime.h"
#include "platform/plugins/PluginUtil.h"
#include "storage/serialization/InvariantText.h"

#include <exception>
#include <utility>

namespace Tessal::Common::Plugins::SignIn {

struct GoogleSignInBridge::Pending {
    bool connectionIsSuspended = false;
    std::shared_ptr<GoogleSignInBridgeRequest<GoogleConnectResult>> connect;
    std::shared_ptr<GoogleSignInBridgeRequest<GoogleSignInResult>> signIn;
    std::shared_ptr<GoogleSignInBridgeRequest<GoogleSignOutResult>> signOut;
};

namespace {

std::string Text(const engine::JsonValue& object, std::string_view name) {
    const engine::JsonValue* value = object.Find(name);
    const std::string* text = value ? value->GetString() : nullptr;
    return text ? *text : std::string();
}

int32_t Code(const engine::JsonValue& object) {
    const engine::JsonValue* value = object.Find("errorCode");
    return static_cast<int32_t>(value ? value->GetInt64().value_or(GoogleSignInErrorCode::INTERNAL_ERROR)
                                      : GoogleSignInErrorCode::INTERNAL_ERROR);
}

// Ends a request without the native side's answer, giving the reason as its result.
template <class T>
void Cancel(GoogleSignInBridgeRequest<T>& request, int32_t code, std::string message) {
    request.canceled = true;
    request.result = T{};
    request.result->errorCode = code;
    request.result->errorMessage = std::move(message);
    request.done = true;
}

template <class T>
void Restart(GoogleSignInBridgeRequest<T>& request) {
    request.done = false;
    request.canceled = false;
    request.result.reset();
}

// Waits for the request to be done; a bounded wait gives up after REQUEST_TIMEOUT
// seconds of real time.
template <class T>
engine::Routine AwaitAnswer(std::shared_ptr<GoogleSignInBridgeRequest<T>> request, const char* what,
                            bool bounded = true) {
    const double began = engine::Time::realtimeSinceStartupAsDouble();
    while (!request->done) {
        if (bounded && engine::Time::realtimeSinceStartupAsDouble() - began > GoogleSignInBridge::REQUEST_TIMEOUT) {
            engine::Debug::LogError(std::string("[GoogleSignIn] No answer to ") + what + " in time");
            Cancel(*request, GoogleSignInErrorCode::TIMEOUT, std::string(what) + " timed out");
            co_return;
        }
        co_yield engine::NextFrame{};
    }
}

} // namespace

void GoogleSignInBridge::Listen() {
    m_pending = std::make_shared<Pending>();
    m_receivers = std::make_shared<std::vector<engine::Connection>>();
    const std::string name = gameObject()->name();
    const std::pair<const char*, void (GoogleSignInBridge::*)(const std::string&)> messages[] = {
        {"OnGoogleConnected", &GoogleSignInBridge::OnGoogleConnected},
        {"OnGoogleConnectionSuspended", &GoogleSignInBridge::OnGoogleConnectionSuspended},
        {"OnGoogleConnectionFailed", &GoogleSignInBridge::OnGoogleConnectionFailed},
        {"OnGoogleSignInResultReceived", &GoogleSignInBridge::OnGoogleSignInResultReceived},
        {"OnGoogleSignedOut", &GoogleSignInBridge::OnGoogleSignedOut},
    };
    for (const auto& message : messages) {
        void (GoogleSignInBridge::*receive)(const std::string&) = message.second;
        m_receivers->push_back(engine::NativeBridge::RegisterReceiver(
            name, message.first, [this, receive](const std::string& text) { (this->*receive)(text); }));
    }
}

bool GoogleSignInBridge::IsConnected() {
    return PluginIsConnected();
}

engine::RoutineHandle
GoogleSignInBridge::Connect(std::shared_ptr<GoogleSignInBridgeRequest<GoogleConnectResult>> request) {
    return StartCoroutine(ConnectRoutine(this, m_pending, std::move(request)));
}
engine::RoutineHandle GoogleSignInBridge::SignIn(std::shared_ptr<GoogleSignInBridgeRequest<GoogleSignInResult>> request,
                                                 bool silent) {
    return StartCoroutine(SignInRoutine(this, m_pending, std::move(request), silent));
}
engine::RoutineHandle
GoogleSignInBridge::SignOut(std::shared_ptr<GoogleSignInBridgeRequest<GoogleSignOutResult>> request) {
    return StartCoroutine(SignOutRoutine(this, m_pending, std::move(request)));
}

void GoogleSignInBridge::Dispose() {
    m_receivers.reset();
    engine::Destroy(gameObject());
}

engine::Routine
GoogleSignInBridge::ConnectRoutine(GoogleSignInBridge* self, std::shared_ptr<Pending> pending,
                                   std::shared_ptr<GoogleSignInBridgeRequest<GoogleConnectResult>> request) {
    Restart(*request);
    while (pending->connect)
        co_yield engine::NextFrame{};
    if (self->PluginIsConnected()) {
        // Nothing to connect: the connection is there.
        Cancel(*request, GoogleSignInErrorCode::SUCCESS, "");
        co_return;
    }
    if (pending->connectionIsSuspended) {
        Cancel(*request, GoogleSignInErrorCode::SIGN_IN_FAILED, "The connection is suspended");
        co_return;
    }
    pending->connect = request;
    self->PluginConnect();
    co_yield AwaitAnswer(request, "connect");
    pending->connect.reset();
}

engine::Routine
GoogleSignInBridge::SignInRoutine(GoogleSignInBridge* self, std::shared_ptr<Pending> pending,
                                  std::shared_ptr<GoogleSignInBridgeRequest<GoogleSignInResult>> request, bool silent) {
    Restart(*request);
    while (pending->signIn)
        co_yield engine::NextFrame{};
    pending->signIn = request;
    if (!self->PluginSignIn(silent)) {
        Cancel(*request, GoogleSignInErrorCode::SIGN_IN_FAILED, "The sign-in could not start");
        pending->signIn.reset();
        co_return;
    }
    // The player may take any time over the account chooser: only a silent sign-in is bounded.
    co_yield AwaitAnswer(request, "sign-in", silent);
    pending->signIn.reset();
}

engine::Routine
GoogleSignInBridge::SignOutRoutine(GoogleSignInBridge* self, std::shared_ptr<Pending> pending,
                                   std::shared_ptr<GoogleSignInBridgeRequest<GoogleSignOutResult>> request) {
    Restart(*request);
    while (pending->signOut)
        co_yield engine::NextFrame{};
    pending->signOut = request;
    if (!self->PluginSignOut()) {
        Cancel(*request, GoogleSignInErrorCode::SIGN_IN_FAILED, "The sign-out could not start");
        pending->signOut.reset();
        co_return;
    }
    co_yield AwaitAnswer(request, "sign-out");
    pending->signOut.reset();
}

void GoogleSignInBridge::OnGoogleConnected(const std::string&) {
    if (m_pending->connect && !m_pending->connect->done) {
        m_pending->connect->result = GoogleConnectResult{};
        m_pending->connect->done = true;
    }
    m_pending->connectionIsSuspended = false;
}

void GoogleSignInBridge::OnGoogleConnectionSuspended(const std::string&) {
    m_pending->connectionIsSuspended = true;
}

void GoogleSignInBridge::OnGoogleConnectionFailed(const std::string& message) {
    std::optional<engine::JsonValue> payload = engine::Json::Parse(message);
    if (!m_pending->connect || m_pending->connect->done) return;
    GoogleConnectResult result;
    result.errorCode = payload && payload->IsObject() ? Code(*payload) : GoogleSignInErrorCode::INTERNAL_ERROR;
    result.errorMessage = payload && payload->IsObject() ? Text(*payload, "errorMessage") : message;
    m_pending->connect->result = result;
    m_pending->connect->done = true;
}

std::optional<GoogleSignInResult> GoogleSignInBridge::ParseSignInResult(const std::string& message) {
    std::optional<engine::JsonValue> payload = engine::Json::Parse(message);
    if (!payload || !payload->IsObject()) return std::nullopt;
    GoogleSignInResult result;
    result.errorCode = Code(*payload);
    result.errorMessage = Text(*payload, "errorMessage");
    const engine::JsonValue* profile = payload->Find("profile");
    if (profile && profile->IsObject()) {
        GoogleProfile p{Text(*profile, "displayName"), Text(*profile, "photoUrl"), Text(*profile, "serverAuthCode"),
                        Text(*profile, "userId")};
        if (!(p == GoogleProfile{})) result.profile = std::move(p);
    }
    return result;
}

void GoogleSignInBridge::OnGoogleSignInResultReceived(const std::string& message) {
    if (!m_pending->signIn || m_pending->signIn->done) {
        engine::Debug::LogError("[GoogleSignIn] A sign-in result for no waiting request");
        return;
    }
    std::optional<GoogleSignInResult> result = ParseSignInResult(message);
    // An unreadable answer still ends the request, as a failure.
    if (!result)
        result = GoogleSignInResult{std::nullopt, "Unreadable sign-in result", GoogleSignInErrorCode::INTERNAL_ERROR};
    m_pending->signIn->result = std::move(result);
    m_pending->signIn->done = true;
}

void GoogleSignInBridge::OnGoogleSignedOut(const std::string&) {
    if (!m_pending->signOut || m_pending->signOut->done) return;
    m_pending->signOut->result = GoogleSignOutResult{};
    m_pending->signOut->done = true;
}

// --- Android ---------------------------------------------------------------------

bool AndroidGoogleSignInBridge::IsSupported() {
    return engine::Application::platform() == engine::RuntimePlatform::Android &&
           engine::NativeBridge::HasClass(JAVA_CLASS);
}

AndroidGoogleSignInBridge* AndroidGoogleSignInBridge::Create() {
    AndroidGoogleSignInBridge* bridge = PluginUtil::CreateBridgeObject<AndroidGoogleSignInBridge>();
    bridge->Listen();
    bool usable = false;
    try {
        bridge->m_plugin = engine::NativeBridge::NewObject(JAVA_CLASS);
        usable = engine::NativeBridge::Call<bool>(bridge->m_plugin, "init", {bridge->gameObject()->name()});
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[GoogleSignIn] ") + e.what());
    }
    if (!usable) {
        bridge->Dispose();
        throw GoogleSignInNotSupportedException(
            "Failed to initialize plugin. Check log and make sure Server_Client_Id is configured.");
    }
    return bridge;
}

bool AndroidGoogleSignInBridge::CallFlag(const char* method) {
    try {
        const engine::NativeValue answer = engine::NativeBridge::Call(m_plugin, method);
        return answer.kind() == engine::NativeValue::Kind::Bool && answer.AsBool();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[GoogleSignIn] ") + method + " failed: " + e.what());
        return false;
    }
}

bool AndroidGoogleSignInBridge::PluginIsConnected() {
    return CallFlag("isConnected");
}
void AndroidGoogleSignInBridge::PluginConnect() {
    CallFlag("connect");
}
bool AndroidGoogleSignInBridge::PluginSignIn(bool silent) {
    return CallFlag(silent ? "silentSignIn" : "signIn");
}
bool AndroidGoogleSignInBridge::PluginSignOut() {
    return CallFlag("signOut");
}

// --- simulated -------------------------------------------------------------------

SimulatedGoogleSignInBridge* SimulatedGoogleSignInBridge::Create() {
    SimulatedGoogleSignInBridge* bridge = PluginUtil::CreateBridgeObject<SimulatedGoogleSignInBridge>();
    bridge->Listen();
    return bridge;
}

engine::Routine SimulatedGoogleSignInBridge::SendLater(std::string objectName, float delay, std::string method,
                                                       std::string text) {
    co_yield engine::WaitForSecondsRealtime{delay};
    engine::NativeBridge::SendMessage(std::move(objectName), std::move(method), std::move(text));
}

void SimulatedGoogleSignInBridge::PluginConnect() {
    StartCoroutine(SendLater(gameObject()->name(), 0.1f, "OnGoogleConnected", ""));
}

bool SimulatedGoogleSignInBridge::PluginSignIn(bool silent) {
    engine::JsonValue reply = engine::JsonValue::MakeObject();
    engine::JsonObject& o = *reply.GetObject();
    if (signInError != 0) {
        o.Set("errorCode", engine::JsonValue(signInError));
        o.Set("errorMessage", engine::JsonValue(signInErrorMessage));
    } else if (!silent || m_signedIn) {
        m_signedIn = true;
        const std::string photo = engine::FormatIndexed(PHOTO_URL_FORMAT, {userId});
        // The local clock time with the zone's offset, as the device would write it.
        const std::string now = ::DateTimeOffset::Now().ToString();
        const std::string token = userId + displayName + photo + now;
        engine::JsonValue profile = engine::JsonValue::MakeObject();
        profile.GetObject()->Set("displayName", engine::JsonValue(displayName));
        profile.GetObject()->Set("userId", engine::JsonValue(userId));
        profile.GetObject()->Set("photoUrl", engine::JsonValue(photo));
        profile.GetObject()->Set("idToken", engine::JsonValue(Serialization::InvariantText::ToBase64(
                                                std::vector<uint8_t>(token.begin(), token.end()))));
        o.Set("profile", std::move(profile));
        o.Set("errorCode", engine::JsonValue(0));
        o.Set("errorMessage", engine::JsonValue(""));
    } else {
        o.Set("errorCode", engine::JsonValue(GoogleSignInErrorCode::SIGN_IN_REQUIRED));
        o.Set("errorMessage", engine::JsonValue("Sign in required"));
    }
    StartCoroutine(
        SendLater(gameObject()->name(), latency, "OnGoogleSignInResultReceived", engine::Json::Write(reply)));
    return true;
}

bool SimulatedGoogleSignInBridge::PluginSignOut() {
    m_signedIn = false;
    StartCoroutine(SendLater(gameObject()->name(), latency, "OnGoogleSignedOut", ""));
    return true;
}

bool GoogleSignInBridgeFactory::isPlatformSupported() {
    return AndroidGoogleSignInBridge::IsSupported();
}

IGoogleSignInBridge* GoogleSignInBridgeFactory::Create() {
    if (engine::Application::platform() != engine::RuntimePlatform::Android)
        throw GoogleSignInNotSupportedException("Google sign-in is supported on Android only");
    return AndroidGoogleSignInBridge::Create();
}

} // namespace Tessal::Common::Plugins::SignIn
