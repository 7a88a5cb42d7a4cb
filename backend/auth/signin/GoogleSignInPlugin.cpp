#include "backend/auth/signin/GoogleSignInPlugin.h"

#include "engine/loop/Debug.h"
#include "engine/resources/Json.h"
#include "engine/native/NativeBridge.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"

#include <utility>

namespace Tessal::Common::Plugins::SignIn {

using Utility::CoroutineUtil;

namespace {

std::shared_ptr<GoogleSignInPlugin>& Slot() {
    static std::shared_ptr<GoogleSignInPlugin> plugin;
    return plugin;
}

std::string Text(const engine::JsonValue& object, std::string_view name) {
    const engine::JsonValue* value = object.Find(name);
    const std::string* text = value ? value->GetString() : nullptr;
    return text ? *text : std::string();
}

std::string Reply(int64_t requestId, int32_t errorCode, std::string_view message,
                  const std::optional<GoogleProfile>& profile) {
    engine::JsonValue reply = engine::JsonValue::MakeObject();
    engine::JsonObject& o = *reply.GetObject();
    o.Set("requestId", engine::JsonValue(requestId));
    o.Set("errorCode", engine::JsonValue(errorCode));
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

bool GoogleSignInPlugin::isSupported() {
    return engine::NativeBridge::HasClass(NATIVE_CLASS);
}

void GoogleSignInPlugin::Init() {
    if (Slot()) return;
    auto plugin = std::make_shared<GoogleSignInPlugin>();
    GoogleSignInPlugin* raw = plugin.get();
    plugin->m_receiver = engine::NativeBridge::RegisterReceiver(
        RECEIVER, RESULT_METHOD, [raw](const std::string& message) { raw->OnResult(message); });
    Slot() = std::move(plugin);
}

const std::shared_ptr<GoogleSignInPlugin>& GoogleSignInPlugin::instance() {
    return Slot();
}

engine::RoutineHandle GoogleSignInPlugin::SignIn(Request request, CompleteHandler onComplete) {
    return CoroutineUtil::StartCoroutine(Run(instance(), "signIn", std::move(request), std::move(onComplete)));
}

engine::RoutineHandle GoogleSignInPlugin::SignOut(Request request, CompleteHandler onComplete) {
    return CoroutineUtil::StartCoroutine(Run(instance(), "signOut", std::move(request), std::move(onComplete)));
}

engine::Routine GoogleSignInPlugin::Run(std::shared_ptr<GoogleSignInPlugin> self, std::string method, Request request,
                                        CompleteHandler onComplete) {
    if (!self || !request) co_return;
    const int64_t id = self->m_nextRequestId++;
    self->m_pending[id] = request;
    try {
        engine::NativeBridge::CallStatic(NATIVE_CLASS, method, {id, request->silent});
    } catch (const engine::NativeBridgeException& e) {
        self->m_pending.erase(id);
        request->errorCode = INTERNAL_ERROR;
        request->errorMessage = e.what();
        request->done = true;
    }
    GoogleSignInPluginRequest* waiting = request.get();
    engine::WaitUntil answered{[waiting] { return waiting->done; }};
    co_yield std::move(answered);

    if (method == "signIn") {
        self->m_profileIsUpdated = true;
        if (request->errorCode == 0) self->m_profile = request->profile;
    } else if (request->errorCode == 0) {
        self->m_profile.reset();
    }
    if (onComplete) onComplete(request);
}

void GoogleSignInPlugin::OnResult(const std::string& message) {
    std::optional<engine::JsonValue> reply = engine::Json::Parse(message);
    const engine::JsonValue* id = reply ? reply->Find("requestId") : nullptr;
    std::optional<int64_t> requestId = id ? id->GetInt64() : std::nullopt;
    auto found = requestId ? m_pending.find(*requestId) : m_pending.end();
    if (found == m_pending.end()) {
        engine::Debug::LogError("[GoogleSignInPlugin] A reply for no waiting request: " + message);
        return;
    }
    Request request = found->second;
    m_pending.erase(found);
    const engine::JsonValue* code = reply->Find("errorCode");
    request->errorCode = code && code->GetInt64() ? static_cast<int32_t>(*code->GetInt64()) : INTERNAL_ERROR;
    request->errorMessage = Text(*reply, "errorMessage");
    const engine::JsonValue* profile = reply->Find("profile");
    if (profile && profile->IsObject())
        request->profile = GoogleProfile{Text(*profile, "displayName"), Text(*profile, "photoUrl"),
                                         Text(*profile, "serverAuthCode"), Text(*profile, "userId")};
    request->done = true;
}

void GoogleSignInPlugin::RegisterSimulatedNativeClass(std::shared_ptr<SimulatedAccount> account) {
    engine::NativeClassHandler handler;
    handler.Static("signIn", [account](const engine::NativeArgs& args) {
        const int64_t id = args.at(0).AsInt();
        const bool silent = args.at(1).AsBool();
        ++account->signIns;
        int32_t code = 0;
        if (silent && !account->signedIn) code = SIGN_IN_REQUIRED;
        if (!silent && account->interactiveErrorCode != 0) code = account->interactiveErrorCode;
        std::optional<GoogleProfile> profile;
        if (code == 0) {
            account->signedIn = true;
            profile = GoogleProfile{account->displayName, "", "auth-code-" + std::to_string(account->signIns),
                                    account->userId};
        }
        engine::NativeBridge::SendMessage(RECEIVER, RESULT_METHOD,
                                          Reply(id, code, code == 0 ? "" : "sign-in failed", profile));
        return engine::NativeValue();
    });
    handler.Static("signOut", [account](const engine::NativeArgs& args) {
        account->signedIn = false;
        engine::NativeBridge::SendMessage(RECEIVER, RESULT_METHOD, Reply(args.at(0).AsInt(), 0, "", std::nullopt));
        return engine::NativeValue();
    });
    engine::NativeBridge::RegisterClass(NATIVE_CLASS, std::move(handler));
}

void GoogleSignInPlugin::ResetForTests() {
    Slot().reset();
}

} // namespace Tessal::Common::Plugins::SignIn
