#include "backend/auth/signin/GameCenterPlugin.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/resources/Json.h"
#include "engine/native/NativeBridge.h"

#include <optional>
#include <utility>

namespace Tessal::Common::Plugins::SignIn {

namespace {

struct State {
    bool initialized = false;
    bool initialAuthenticationComplete = false;
    bool hasLoginView = false;
    engine::Event<bool, int32_t, const std::string&> authentication;
    engine::Connection receiver;
};

State& S() {
    static State state;
    return state;
}

const engine::JsonValue* Member(const std::optional<engine::JsonValue>& object, std::string_view name) {
    return object ? object->Find(name) : nullptr;
}
std::string Text(const std::optional<engine::JsonValue>& object, std::string_view name) {
    const engine::JsonValue* v = Member(object, name);
    const std::string* text = v ? v->GetString() : nullptr;
    return text ? *text : std::string();
}
bool Flag(const std::optional<engine::JsonValue>& object, std::string_view name) {
    const engine::JsonValue* v = Member(object, name);
    return v && v->GetBool().value_or(false);
}

void OnAuthentication(const std::string& message) {
    std::optional<engine::JsonValue> reply = engine::Json::Parse(message);
    State& s = S();
    s.initialAuthenticationComplete = true;
    s.hasLoginView = Flag(reply, "hasLoginView");
    const engine::JsonValue* code = Member(reply, "errorCode");
    const int32_t errorCode = code ? static_cast<int32_t>(code->GetInt64().value_or(0)) : 0;
    s.authentication.Invoke(Flag(reply, "success"), errorCode, Text(reply, "errorMessage"));
}

std::string Authentication(bool success, int32_t errorCode, bool hasLoginView) {
    engine::JsonValue reply = engine::JsonValue::MakeObject();
    reply.GetObject()->Set("success", engine::JsonValue(success));
    reply.GetObject()->Set("errorCode", engine::JsonValue(errorCode));
    reply.GetObject()->Set("errorMessage", engine::JsonValue(std::string(success ? "" : "not authenticated")));
    reply.GetObject()->Set("hasLoginView", engine::JsonValue(hasLoginView));
    return engine::Json::Write(reply);
}

} // namespace

bool GameCenterPlugin::isSupported() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer &&
           engine::NativeBridge::HasClass(NATIVE_CLASS);
}

void GameCenterPlugin::Init() {
    State& s = S();
    if (s.initialized) return;
    s.initialized = true;
    s.receiver = engine::NativeBridge::RegisterReceiver(RECEIVER, AUTHENTICATION_METHOD, OnAuthentication);
    if (!isSupported()) return;
    if (!engine::NativeBridge::TryCallStatic(NATIVE_CLASS, "authenticate")) {
        engine::Debug::LogError("[GameCenterPlugin] The native authentication could not start.");
        s.initialAuthenticationComplete = true;
    }
}

engine::Event<bool, int32_t, const std::string&>& GameCenterPlugin::authenticationEvent() {
    return S().authentication;
}
bool GameCenterPlugin::initialAuthenticationComplete() {
    return S().initialAuthenticationComplete;
}
bool GameCenterPlugin::hasLoginView() {
    return S().hasLoginView;
}

void GameCenterPlugin::ShowLoginView() {
    S().hasLoginView = false;
    if (!engine::NativeBridge::TryCallStatic(NATIVE_CLASS, "showLoginView"))
        engine::Debug::LogError("[GameCenterPlugin] The login view could not be shown.");
}

GameCenterPlayer GameCenterPlugin::GetLocalPlayer() {
    GameCenterPlayer player;
    if (!isSupported()) return player;
    std::optional<engine::NativeValue> answer = engine::NativeBridge::TryCallStatic(NATIVE_CLASS, "getLocalPlayer");
    if (!answer || answer->kind() != engine::NativeValue::Kind::String) return player;
    std::optional<engine::JsonValue> record = engine::Json::Parse(answer->AsString());
    player.playerID = Text(record, "playerID");
    player.alias = Text(record, "alias");
    player.displayName = Text(record, "displayName");
    if (player.displayName.empty()) player.displayName = player.alias;
    player.underage = Flag(record, "underage");
    player.authenticated = Flag(record, "authenticated");
    return player;
}

void GameCenterPlugin::RegisterSimulatedNativeClass(std::shared_ptr<SimulatedPlayer> player) {
    engine::NativeClassHandler handler;
    handler.Static("authenticate", [player](const engine::NativeArgs&) {
        if (!player->needsLoginView) player->authenticated = true;
        engine::NativeBridge::SendMessage(RECEIVER, AUTHENTICATION_METHOD,
                                          Authentication(player->authenticated, 0, !player->authenticated));
        return engine::NativeValue();
    });
    handler.Static("showLoginView", [player](const engine::NativeArgs&) {
        ++player->viewsShown;
        if (player->loginViewErrorCode == 0) player->authenticated = true;
        engine::NativeBridge::SendMessage(RECEIVER, AUTHENTICATION_METHOD,
                                          Authentication(player->authenticated, player->loginViewErrorCode, false));
        return engine::NativeValue();
    });
    handler.Static("getLocalPlayer", [player](const engine::NativeArgs&) {
        engine::JsonValue record = engine::JsonValue::MakeObject();
        record.GetObject()->Set("playerID", engine::JsonValue(player->authenticated ? player->playerID : ""));
        record.GetObject()->Set("alias", engine::JsonValue(player->authenticated ? player->alias : ""));
        record.GetObject()->Set("displayName", engine::JsonValue(player->authenticated ? player->displayName : ""));
        record.GetObject()->Set("underage", engine::JsonValue(false));
        record.GetObject()->Set("authenticated", engine::JsonValue(player->authenticated));
        return engine::NativeValue(engine::Json::Write(record));
    });
    engine::NativeBridge::RegisterClass(NATIVE_CLASS, std::move(handler));
}

void GameCenterPlugin::ResetForTests() {
    State& s = S();
    s.receiver = {};
    s.initialized = false;
    s.initialAuthenticationComplete = false;
    s.hasLoginView = false;
}

} // namespace Tessal::Common::Plugins::SignIn
