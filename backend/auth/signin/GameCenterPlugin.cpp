/*
 * Carries Game Center calls to the iOS native layer and brings the answers back to the caller's
 * handler. A ticketed call checks its handler into Depository, passes the ticket as the last
 * native argument and returns; the reply arrives later as text at a receiver, which parses it,
 * takes the handler back by the ticket and runs it. Login state, the authentication event and the
 * single view handler sit in one static State. Init has to come before the ticketed calls and the
 * views. The closing part simulates the native functions with scripted answers.
 */
#include "backend/auth/signin/GameCenterPlugin.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/native/NativeBridge.h"
#include "engine/rendering/Texture2D.h"
#include "engine/resources/Json.h"
#include "engine/scene/GameObject.h"
#include "foundation/scheduling/tasks/Depository.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "platform/plugins/PluginUtil.h"
#include "storage/serialization/InvariantText.h"

#include <any>
#include <exception>
#include <utility>

namespace Tessal::Common::Plugins::SignIn {

namespace {

using Utility::Depository;
using Utility::TimeUtility;
namespace Invariant = Serialization::InvariantText;
using Error = GameCenterPlugin::Error;

constexpr const char* kPrefix = "[GameCenterPlugin] ";
// The reply names serve as receiver methods in Init, as targets of the simulated layer's messages
// and as openings of log lines, so a name must match what the native side sends.
constexpr const char* kAuthenticationReply = "OnGameCenterAuthenticationEvent";
constexpr const char* kSignatureReply = "OnGameCenterGenerateIdentityVerificationSignatureComplete";
constexpr const char* kFriendsReply = "OnGameCenterLoadFriendsComplete";
constexpr const char* kPlayersReply = "OnGameCenterLoadPlayersComplete";
constexpr const char* kPhotoReply = "OnGameCenterLoadPhotoComplete";
constexpr const char* kRequestReply = "OnGameCenterRequestComplete";
constexpr const char* kLeaderboardReply = "OnGameCenterLoadLeaderboardComplete";
constexpr const char* kAchievementsReply = "OnGameCenterLoadAchievementsComplete";
constexpr const char* kDescriptionsReply = "OnGameCenterLoadAchievementDescriptionsComplete";
constexpr const char* kViewDismissedReply = "OnGameCenterViewDismissed";

// One record for the whole process, reached through S(). The reply receivers are plain functions
// without an object, so this is where they find the login state and the handlers.
struct State {
    engine::Ref<GameCenterPlugin> instance;
    std::string name;
    bool hasLoginView = false;
    // Turns true with the first authentication message, whatever it says, or when the native start
    // fails; true therefore does not mean that a player is signed in.
    bool initialAuthenticationComplete = false;
    // Holds one handler at most, because a dismissal message carries no ticket that could tell two
    // views apart.
    GameCenterPlugin::ViewDismissedHandler viewDismissedHandler;
    engine::Event<bool, int32_t, const Error&> authentication;
    std::vector<engine::Connection> receivers;
};

State& S() {
    static State state;
    return state;
}

void LogError(const std::string& message) {
    engine::Debug::LogError(kPrefix + message);
}

// Logs and answers false when there is no bridge yet.
bool Ready(const char* operation) {
    if (S().instance) return true;
    LogError(std::string(operation) + " was called before Init");
    return false;
}

// The bridge's address marks the tickets checked in on its behalf, which lets ResetForTests drop
// them together by RemoveByContext.
const void* Context() {
    return S().instance.get();
}

// Runs on single fields after Split. The other order would turn an escaped character inside a name
// into a field border. It makes one pass from left to right and does not look at restored
// characters again.
std::string Unescape(std::string_view text) {
    std::string out;
    const std::string_view escaped = GameCenterPlugin::ESCAPED_SEPARATION_CHAR;
    size_t at = 0;
    while (at < text.size()) {
        if (text.substr(at, escaped.size()) == escaped) {
            out.push_back(GameCenterPlugin::SEPARATION_CHAR);
            at += escaped.size();
        } else {
            out.push_back(text[at++]);
        }
    }
    return out;
}

// Keeps empty fields, as the position carries the meaning: with a bar as separator, "7||a" gives
// "7", "" and "a". Empty text gives one empty field, so front() is valid on the result.
std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t bar = text.find(GameCenterPlugin::SEPARATION_CHAR, start);
        fields.emplace_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return fields;
        start = bar + 1;
    }
}

// Nothing is escaped here, so the items must be free of the separation character. The view is
// given its length of 1 because a single char has no terminator.
std::string Join(const std::vector<std::string>& items) {
    return Utility::StringUtility::ArrayToString(items, std::string_view(&GameCenterPlugin::SEPARATION_CHAR, 1));
}

// Replies write "no error" as an empty field; handlers get that as nullopt, so an error that is
// present has text.
Error ErrorField(const std::string& field) {
    if (field.empty()) return std::nullopt;
    return Unescape(field);
}

// Reads the number fields of one reply; the first malformed one spoils the reply.
struct Fields {
    // A reference, so the split reply must outlive this reader. Indexes are not checked here; the
    // callers settle the field count first.
    const std::vector<std::string>& f;
    bool malformed = false;

    // The bounds are inclusive. A bad field yields 0 and sets the flag instead of throwing, so a
    // caller can read the whole reply and look at malformed once at the end.
    int64_t Int(size_t i, int64_t low, int64_t high) {
        std::optional<int64_t> v = Invariant::ParseInt64(f[i]);
        if (!v || *v < low || *v > high) {
            malformed = true;
            return 0;
        }
        return *v;
    }
    int32_t Int32(size_t i) { return static_cast<int32_t>(Int(i, INT32_MIN, INT32_MAX)); }
    uint64_t UInt64(size_t i) {
        std::optional<uint64_t> v = Invariant::ParseUInt64(f[i]);
        if (!v) malformed = true;
        return v.value_or(0);
    }
    float Percent(size_t i) {
        std::optional<double> v = Invariant::ParseDouble(f[i]);
        if (!v) malformed = true;
        return static_cast<float>(v.value_or(0));
    }
    ::DateTime Date(size_t i) {
        std::optional<int64_t> v = Invariant::ParseInt64(f[i]);
        // Whole seconds as a 64-bit number: dates after 2038 stay dates.
        if (!v || *v < -62135596800LL || *v > 253402300799LL) {
            malformed = true;
            return TimeUtility::epoch;
        }
        return TimeUtility::FromUnixTime(*v);
    }
    // The exact text "true" counts; anything else, an empty field included, is false and does not
    // mark the reply as malformed.
    bool Flag(size_t i) const { return f[i] == "true"; }
    std::optional<std::string> Optional(size_t i) const {
        if (f[i].empty()) return std::nullopt;
        return f[i];
    }
};

// The ticket of a reply, 0 when the first field is none.
int32_t TicketOf(const std::vector<std::string>& fields) {
    std::optional<int64_t> ticket = Invariant::ParseInt64(fields.front());
    if (!ticket || *ticket < INT32_MIN || *ticket > INT32_MAX) return 0;
    return static_cast<int32_t>(*ticket);
}

// The handler under the ticket when it is of the reply's kind; an object of another
// kind is dropped all the same.
template <class H>
std::optional<H> TakeHandler(int32_t ticket) {
    std::any deposit = Depository::CheckOut(ticket);
    // any_cast matches the exact type, so the deposit has to be stored as the same std::function
    // type that the reply asks for; a bare lambda would not be found. An empty function is treated
    // like a missing one, so callers can run the result without a further test.
    if (H* handler = std::any_cast<H>(&deposit); handler && *handler) return std::move(*handler);
    return std::nullopt;
}

std::string Unexpected(const char* reply, size_t count) {
    return std::string(reply) + ": Unexpected number of parameters :" + std::to_string(count);
}

// Checks the count: a reply that does not fit is logged, and its handler (when the
// ticket names one) is answered with that error rather than left waiting.
template <class H, class Fail>
bool CountFits(const char* reply, const std::vector<std::string>& fields, bool fits, Fail fail) {
    if (fits) return true;
    const std::string message = Unexpected(reply, fields.size());
    LogError(message);
    // The ticket is used up here, so after false the caller must return without asking Registered
    // for it.
    if (std::optional<H> handler = TakeHandler<H>(TicketOf(fields))) fail(*handler, message);
    return false;
}

template <class H>
std::optional<H> Registered(const char* reply, int32_t ticket, bool withTicket) {
    std::optional<H> handler = TakeHandler<H>(ticket);
    if (!handler)
        LogError(std::string(reply) + ": Handler not registered" + (withTicket ? ": " + std::to_string(ticket) : ""));
    return handler;
}

// The handler a list reply's ticket names, once the count fits; a reply that does
// not fit answers its handler with no list and the error.
template <class H>
std::optional<H> ListReplyHandler(const char* reply, const std::vector<std::string>& fields, bool fits) {
    // The empty braces become nullopt for the list handlers and a null pointer for the leaderboard
    // handler, so one lambda serves both.
    if (!CountFits<H>(reply, fields, fits, [](const H& h, const std::string& e) { h({}, e); })) return std::nullopt;
    return Registered<H>(reply, TicketOf(fields), false);
}

// Reads six fields: player, rank, value, formatted value, date and context. A score occupies at to
// at + 5, hence the step of 6 in OnLeaderboard.
GameCenterPlugin::Score ReadScore(Fields& r, size_t at) {
    GameCenterPlugin::Score score;
    score.playerID = r.f[at];
    score.rank = r.Int32(at + 1);
    score.value = r.Int(at + 2, INT64_MIN, INT64_MAX);
    score.formattedValue = Unescape(r.f[at + 3]);
    score.date = r.Date(at + 4);
    score.context = r.UInt64(at + 5);
    return score;
}

std::string Malformed(const char* reply) {
    return std::string(reply) + ": Malformed reply";
}

// The list read to the handler with the reply's error; no list and Malformed where
// a field did not read.
template <class H, class List>
void AnswerList(const H& handler, const char* reply, bool malformed, const List& list, const std::string& error) {
    if (malformed)
        handler(std::nullopt, Malformed(reply));
    else
        handler(list, ErrorField(error));
}

// --- replies -----------------------------------------------------------------------

void OnAuthentication(const std::string& message) {
    State& s = S();
    // Set ahead of the subscriber check, so code that polls initialAuthenticationComplete gets
    // past its wait even with no one subscribed to the event.
    s.initialAuthenticationComplete = true;
    if (!s.authentication.HasSubscribers()) return;
    std::vector<std::string> f = Split(message);
    if (f.size() != 3) LogError(Unexpected(kAuthenticationReply, f.size()));
    // A short message reads its missing fields as empty: no view, code 0, no error.
    f.resize(3);
    // Stored before Invoke so that a subscriber can call ShowLoginView at once from inside its
    // handler.
    s.hasLoginView = f[0] == "true";
    const int32_t errorCode = f[1].empty() ? 0 : static_cast<int32_t>(Invariant::ParseInt64(f[1]).value_or(0));
    s.authentication.Invoke(s.hasLoginView, errorCode, ErrorField(f[2]));
}

void OnSignature(const std::string& message) {
    using H = GameCenterPlugin::GenerateIdentityVerificationSignatureCompletionHandler;
    std::optional<engine::JsonValue> json = engine::Json::Parse(message);
    const engine::JsonValue* context = json ? json->Find("context") : nullptr;
    // This reply is JSON rather than separated fields, and the ticket travels in its context
    // member. -1 marks a missing or non-numeric one, which the range check below then turns away.
    const int64_t ticket = context ? context->GetInt64().value_or(-1) : -1;
    if (!json || !json->IsObject() || ticket < 0 || ticket > INT32_MAX) {
        LogError(std::string(kSignatureReply) + ": Could not parse result");
        return;
    }
    auto text = [&](const char* member) -> std::optional<std::string> {
        const engine::JsonValue* v = json->Find(member);
        const std::string* t = v ? v->GetString() : nullptr;
        return t ? std::optional<std::string>(*t) : std::nullopt;
    };
    GameCenterPlugin::GenerateIdentityVerificationSignatureResult result;
    result.context = static_cast<int32_t>(ticket);
    result.publicKeyUrl = text("publicKeyUrl");
    result.signature = text("signature");
    result.salt = text("salt");
    result.error = text("error");
    // A negative or unreadable timestamp becomes 0 before the cast, since the handler takes it
    // unsigned and -1 would turn into a huge number.
    if (const engine::JsonValue* t = json->Find("timestamp"))
        result.timestamp = static_cast<uint64_t>(std::max<int64_t>(0, t->GetInt64().value_or(0)));
    std::optional<H> handler = Registered<H>(kSignatureReply, result.context, false);
    if (!handler) return;
    auto decode = [](const std::optional<std::string>& base64) -> GameCenterPlugin::Bytes {
        if (!base64) return std::nullopt;
        std::optional<std::vector<uint8_t>> bytes = Invariant::FromBase64(*base64);
        return bytes; // text that is no Base64 counts as absent
    };
    GameCenterPlugin::Bytes signature = decode(result.signature);
    GameCenterPlugin::Bytes salt = decode(result.salt);
    Error error = result.error && !result.error->empty() ? result.error : std::nullopt;
    // An error sent by the native side goes first. Without one, a field that was sent but did not
    // decode is reported here, as the handler would otherwise see it merely as absent.
    if (!error && ((result.signature && !signature) || (result.salt && !salt)))
        error = std::string(kSignatureReply) + ": Malformed Base64";
    (*handler)(result.publicKeyUrl, signature, salt, result.timestamp, error);
}

void OnFriends(const std::string& message) {
    using H = GameCenterPlugin::LoadFriendsCompletionHandler;
    const std::vector<std::string> f = Split(message);
    std::optional<H> handler = ListReplyHandler<H>(kFriendsReply, f, f.size() >= 2);
    if (!handler) return;
    std::optional<std::vector<std::string>> friends;
    // With "7||a|b" the list is a and b; with "7|" there are two fields and the handler gets no
    // list instead of an empty one.
    if (f.size() > 2) friends.emplace(f.begin() + 2, f.end());
    (*handler)(friends, ErrorField(f[1]));
}

void OnPlayers(const std::string& message) {
    using H = GameCenterPlugin::LoadPlayersCompletionHandler;
    const std::vector<std::string> f = Split(message);
    // Four fields per player after ticket and error: 10 fields are two players, 9 do not fit. The
    // test for at least 2 stands first because the unsigned subtraction would wrap for a single
    // field.
    std::optional<H> handler = ListReplyHandler<H>(kPlayersReply, f, f.size() >= 2 && (f.size() - 2) % 4 == 0);
    if (!handler) return;
    std::optional<std::vector<GameCenterPlugin::Player>> players;
    for (size_t at = 2; at < f.size(); at += 4) {
        GameCenterPlugin::Player player;
        player.playerID = f[at];
        player.alias = Unescape(f[at + 1]);
        // An empty display name falls back to the alias, which must have been read by then.
        player.displayName = f[at + 2].empty() ? player.alias : Unescape(f[at + 2]);
        player.isFriend = f[at + 3] == "true";
        if (!players) players.emplace();
        players->push_back(std::move(player));
    }
    (*handler)(players, ErrorField(f[1]));
}

void OnPhoto(const std::string& message) {
    using H = GameCenterPlugin::InternalLoadPhotoCompletionHandler;
    const std::vector<std::string> f = Split(message);
    // The fields are ticket, error, width and height: "7||2|2" answers ticket 7 with 2 by 2 and no
    // error. The handler is the inner one of LoadPhoto, which does the pixel fetching.
    if (!CountFits<H>(kPhotoReply, f, f.size() == 4, [](const H& h, const std::string& e) { h(0, 0, e); })) return;
    const int32_t ticket = TicketOf(f);
    std::optional<H> handler = Registered<H>(kPhotoReply, ticket, true);
    if (!handler) return;
    Fields r{f};
    const int32_t width = r.Int32(2), height = r.Int32(3);
    if (r.malformed) {
        (*handler)(0, 0, Malformed(kPhotoReply));
        return;
    }
    (*handler)(width, height, ErrorField(f[1]));
}

void OnRequest(const std::string& message) {
    using H = GameCenterPlugin::RequestCompleteHandler;
    const std::vector<std::string> f = Split(message);
    // Serves the calls that report or reset and have no data to bring back: "7|" is success, text
    // after the separator is the error.
    if (!CountFits<H>(kRequestReply, f, f.size() == 2, [](const H& h, const std::string& e) { h(e); })) return;
    const int32_t ticket = TicketOf(f);
    std::optional<H> handler = Registered<H>(kRequestReply, ticket, true);
    if (handler) (*handler)(ErrorField(f[1]));
}

void OnLeaderboard(const std::string& message) {
    using H = GameCenterPlugin::LoadLeaderboardCompletionHandler;
    const std::vector<std::string> f = Split(message);
    // Two fields are a reply without a board. A board takes 11, namely ticket, error, title,
    // group, range and the six of the local player's score, and each further score adds 6: 23
    // fields hold two scores.
    const bool fits = f.size() == 2 || (f.size() >= 11 && (f.size() - 11) % 6 == 0);
    std::optional<H> handler = ListReplyHandler<H>(kLeaderboardReply, f, fits);
    if (!handler) return;
    std::shared_ptr<GameCenterPlugin::Leaderboard> board;
    if (f.size() >= 11) {
        Fields r{f};
        board = std::make_shared<GameCenterPlugin::Leaderboard>();
        board->title = f[2];
        board->groupIdentifier = r.Optional(3);
        // The bounds make the narrowing cast lossless; -1 or a number past 32 bits marks the reply
        // as malformed.
        board->maxRange = static_cast<uint32_t>(r.Int(4, 0, UINT32_MAX));
        board->localPlayerScore = ReadScore(r, 5);
        for (size_t at = 11; at < f.size(); at += 6)
            board->scores.push_back(ReadScore(r, at));
        // Checked after the last score, so one bad number anywhere discards the board. The handler
        // takes a pointer, which cannot be made from the nullopt that AnswerList passes.
        if (r.malformed) {
            (*handler)(nullptr, Malformed(kLeaderboardReply));
            return;
        }
    }
    (*handler)(board, ErrorField(f[1]));
}

void OnAchievements(const std::string& message) {
    using H = GameCenterPlugin::LoadAchievementsCompletionHandler;
    const std::vector<std::string> f = Split(message);
    // Three fields per achievement: identifier, percentage and date. "7||a|50|0" is one
    // achievement at 50 percent, dated at the epoch.
    std::optional<H> handler = ListReplyHandler<H>(kAchievementsReply, f, f.size() >= 2 && (f.size() - 2) % 3 == 0);
    if (!handler) return;
    Fields r{f};
    std::optional<std::vector<GameCenterPlugin::Achievement>> achievements;
    for (size_t at = 2; at < f.size(); at += 3) {
        if (!achievements) achievements.emplace();
        achievements->push_back({f[at], r.Percent(at + 1), r.Date(at + 2)});
    }
    AnswerList(*handler, kAchievementsReply, r.malformed, achievements, f[1]);
}

void OnDescriptions(const std::string& message) {
    using H = GameCenterPlugin::LoadAchievementDescriptionsCompletionHandler;
    const std::vector<std::string> f = Split(message);
    std::optional<H> handler = ListReplyHandler<H>(kDescriptionsReply, f, f.size() >= 2 && (f.size() - 2) % 8 == 0);
    if (!handler) return;
    Fields r{f};
    std::optional<std::vector<GameCenterPlugin::AchievementDescription>> descriptions;
    for (size_t at = 2; at < f.size(); at += 8) {
        GameCenterPlugin::AchievementDescription d;
        d.identifier = f[at];
        d.title = Unescape(f[at + 1]);
        d.unachievedDescription = Unescape(f[at + 2]);
        d.achievedDescription = Unescape(f[at + 3]);
        d.maximumPoints = r.Int32(at + 4);
        d.replayable = r.Flag(at + 5);
        d.hidden = r.Flag(at + 6);
        d.groupIdentifier = r.Optional(at + 7);
        if (!descriptions) descriptions.emplace();
        descriptions->push_back(std::move(d));
    }
    AnswerList(*handler, kDescriptionsReply, r.malformed, descriptions, f[1]);
}

void OnViewDismissed(const std::string& message) {
    const std::vector<std::string> f = Split(message);
    // The message holds the view state, an optional text and the time scope, in this order, with
    // no ticket and no error field.
    if (f.size() != 3) {
        LogError(Unexpected(kViewDismissedReply, f.size()));
        return;
    }
    State& s = S();
    if (!s.viewDismissedHandler) return;
    Fields r{f};
    const auto state = static_cast<GameCenterPlugin::ShowViewState>(r.Int32(0));
    const auto scope = static_cast<GameCenterPlugin::LeaderboardTimeScope>(r.Int32(2));
    // Moved out and cleared before the call: the handler may open the next view by ShowView, and
    // clearing afterwards would wipe the new handler.
    GameCenterPlugin::ViewDismissedHandler handler = std::move(s.viewDismissedHandler);
    s.viewDismissedHandler = nullptr;
    handler(state, r.Optional(1), scope);
}

// --- calls -------------------------------------------------------------------------

// Calls a native function; false, logged, when the native layer refuses it.
bool CallNative(const char* function, const engine::NativeArgs& args) {
    try {
        engine::NativeBridge::CallFunction(function, args);
        return true;
    } catch (const std::exception& e) {
        LogError(std::string(function) + " failed: " + e.what());
        return false;
    }
}

// Checks the handler in, calls the native function with the ticket appended, and
// drops the ticket again when the call did not start. The ticket, 0 for none.
template <class H>
int32_t Ticketed(const char* function, engine::NativeArgs args, H handler) {
    std::any deposit;
    // An empty handler leaves the deposit empty; a ticket is drawn all the same, so the native
    // function gets its last argument in either case.
    if (handler) deposit = std::move(handler);
    // Checked in before the native call, so that the handler is in place whenever the reply comes.
    const int32_t ticket = Depository::CheckIn(std::move(deposit), Context());
    // Must stay the last argument: the simulated functions read the ticket from args.back().
    args.emplace_back(ticket);
    if (CallNative(function, args)) return ticket;
    // The handler goes unrun; the caller learns of the failure from the 0.
    Depository::CheckOut(ticket);
    return 0;
}

std::string NotOnIOS(const char* what) {
    return std::string("Could not ") + what + " (not on iOS)";
}

// Whether the call may go to the native layer: off iOS the handler, when there is
// one, is refused with why; on iOS the plugin must be ready for the operation.
template <class H, class Refuse>
bool MayCall(const char* what, const char* operation, const H& handler, Refuse refuse) {
    // Off iOS the refusal runs inside the caller's own call, before that returns 0. On iOS without
    // Init the handler is not run; there is a log line and the 0.
    if (!GameCenterPlugin::isSupported()) {
        if (handler) refuse(handler, NotOnIOS(what));
        return false;
    }
    return Ready(operation);
}

} // namespace

// Needs both the platform and a registered _GameCenterInit, so an iOS build without the native
// functions counts as unsupported, and the simulated layer alone does not make another platform
// supported.
bool GameCenterPlugin::isSupported() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer &&
           engine::NativeBridge::HasFunction("_GameCenterInit");
}

void GameCenterPlugin::Init() {
    State& s = S();
    if (!isSupported()) {
        LogError(NotOnIOS("authenticate local player"));
        return;
    }
    if (!s.instance) {
        s.instance = PluginUtil::CreateBridgeObject<GameCenterPlugin>();
        // The native side addresses its messages to this object name plus a reply name, so both
        // have to agree with the receivers registered below.
        s.name = s.instance->gameObject()->name();
        s.receivers.clear();
        const std::pair<const char*, void (*)(const std::string&)> replies[] = {
            {kAuthenticationReply, OnAuthentication},
            {kSignatureReply, OnSignature},
            {kFriendsReply, OnFriends},
            {kPlayersReply, OnPlayers},
            {kPhotoReply, OnPhoto},
            {kRequestReply, OnRequest},
            {kLeaderboardReply, OnLeaderboard},
            {kAchievementsReply, OnAchievements},
            {kDescriptionsReply, OnDescriptions},
            {kViewDismissedReply, OnViewDismissed},
        };
        // Registered before _GameCenterInit runs, since the first authentication message can
        // follow from that very call.
        for (const auto& [method, receive] : replies)
            s.receivers.push_back(engine::NativeBridge::RegisterReceiver(s.name, method, receive));
    }
    // After a failed start no authentication message is to be expected; the flag is set so that
    // code waiting for it goes on.
    if (!CallNative("_GameCenterInit", {s.name})) s.initialAuthenticationComplete = true;
}

engine::Event<bool, int32_t, const Error&>& GameCenterPlugin::authenticationEvent() {
    return S().authentication;
}
// This getter and hasLoginView answer false until Init has made the bridge, whatever the flags
// hold.
bool GameCenterPlugin::initialAuthenticationComplete() {
    return S().instance && S().initialAuthenticationComplete;
}
bool GameCenterPlugin::hasLoginView() {
    return S().instance && S().hasLoginView;
}
std::string GameCenterPlugin::bridgeName() {
    return S().instance ? S().name : std::string();
}

void GameCenterPlugin::ShowLoginView() {
    if (!isSupported()) {
        LogError(NotOnIOS("show login view"));
        return;
    }
    if (!Ready("ShowLoginView")) return;
    if (!S().hasLoginView) return;
    // Spent before the call: a second ShowLoginView returns at the test above until another
    // authentication message offers a view.
    S().hasLoginView = false;
    CallNative("_GameCenterShowLoginView", {});
}

// Asks synchronously, with neither a ticket nor the bridge object, so Ready is not consulted.
GameCenterPlugin::LocalPlayer GameCenterPlugin::GetLocalPlayer() {
    LocalPlayer player;
    if (!isSupported()) return player;
    // The native record arrives as [playerID, alias, displayName or null, underage, authenticated].
    try {
        const engine::NativeValue answer = engine::NativeBridge::CallFunction("_GameCenterGetLocalPlayer");
        const engine::NativeValue::Array& record = answer.AsArray();
        if (record.size() != 5) throw std::runtime_error("a record of " + std::to_string(record.size()) + " fields");
        // Filled apart from player: should a field fail to convert and throw half way, the
        // untouched default is returned and not a partly filled record.
        LocalPlayer read;
        read.playerID = record[0].AsString();
        read.alias = record[1].AsString();
        read.displayName = record[2].IsNull() ? read.alias : record[2].AsString();
        read.underage = record[3].AsBool();
        read.authenticated = record[4].AsBool();
        return read;
    } catch (const std::exception& e) {
        LogError(std::string("_GameCenterGetLocalPlayer failed: ") + e.what());
        return player;
    }
}

bool GameCenterPlugin::ArePhotosSupported() {
    if (!isSupported()) return false;
    if (!Ready("ArePhotosSupported")) return false;
    try {
        return engine::NativeBridge::CallFunction("_GameCenterArePhotosSupported").AsBool();
    } catch (const std::exception& e) {
        LogError(std::string("_GameCenterArePhotosSupported failed: ") + e.what());
        return false;
    }
}

void GameCenterPlugin::ShowView(ShowViewState viewState, const std::optional<std::string>& leaderboardCategory,
                                LeaderboardTimeScope leaderboardTimeScope, ViewDismissedHandler viewDismissedHandler) {
    if (!isSupported()) return;
    if (!Ready("ShowView")) return;
    State& s = S();
    if (s.viewDismissedHandler)
        engine::Debug::LogWarning(std::string(kPrefix) +
                                  "ShowView called while a view is already shown. Only one dismissed handler can "
                                  "be set at a time.");
    // Stored before the native call so that the dismissal finds it, and taken back if the call
    // fails, as no dismissal will follow then.
    s.viewDismissedHandler = std::move(viewDismissedHandler);
    engine::NativeValue category =
        leaderboardCategory ? engine::NativeValue(*leaderboardCategory) : engine::NativeValue();
    if (!CallNative("_GameCenterShowView",
                    {static_cast<int32_t>(viewState), category, static_cast<int32_t>(leaderboardTimeScope)}))
        s.viewDismissedHandler = nullptr;
}

// The reply comes to OnSignature as JSON. The refusal passes none for key address, signature and
// salt and 0 for the timestamp, in the order of the handler's parameters.
int32_t GameCenterPlugin::GenerateIdentityVerificationSignature(
    GenerateIdentityVerificationSignatureCompletionHandler handler) {
    if (!MayCall("generate identity verification signature", "GenerateIdentityVerificationSignature", handler,
                 [&](const auto& h, const std::string& e) { h(std::nullopt, std::nullopt, std::nullopt, 0, e); }))
        return 0;
    return Ticketed("_GameCenterGenerateIdentityVerificationSignature", {}, std::move(handler));
}

int32_t GameCenterPlugin::LoadFriends(LoadFriendsCompletionHandler handler) {
    if (!MayCall("load friends", "LoadFriends", handler,
                 [&](const auto& h, const std::string& e) { h(std::nullopt, e); }))
        return 0;
    return Ticketed("_GameCenterLoadFriends", {}, std::move(handler));
}

int32_t GameCenterPlugin::LoadPlayers(const std::vector<std::string>& playerIDs, LoadPlayersCompletionHandler handler) {
    if (!MayCall("load players", "LoadPlayers", handler,
                 [&](const auto& h, const std::string& e) { h(std::nullopt, e); }))
        return 0;
    return Ticketed("_GameCenterLoadPlayers", {Join(playerIDs)}, std::move(handler));
}

// Works in two steps: the native side loads the image and reports its size, then the inner handler
// fetches the pixels in the texture size asked for. Ticketed is not used because the inner handler
// has to know its own ticket.
int32_t GameCenterPlugin::LoadPhoto(const std::string& playerID, PhotoSize size, int32_t textureWidth,
                                    int32_t textureHeight, LoadPhotoCompletionHandler handler) {
    if (!MayCall("load photo", "LoadPhoto", handler,
                 [&](const auto& h, const std::string& e) { h(playerID, nullptr, e); }))
        return 0;
    // The inner handler needs its own ticket to fetch the pixels kept under it.
    auto ticket = std::make_shared<int32_t>(0);
    // The ticket is known only after this handler was checked in, so it is shared by pointer; a
    // copy captured now would stay 0. The declared type is the one OnPhoto takes back, which a
    // plain auto lambda would miss.
    InternalLoadPhotoCompletionHandler inner = [playerID, textureWidth, textureHeight, handler,
                                                ticket](int32_t imgWidth, int32_t imgHeight, const Error& error) {
        std::shared_ptr<engine::Texture2D> photo;
        // A reported size of 0 means no image, as in the error answers of OnPhoto; the asked size
        // must be positive as well, because the buffer size is computed from it.
        if (imgWidth != 0 && imgHeight != 0 && textureWidth > 0 && textureHeight > 0) {
            // Four bytes per pixel, so 64 by 64 takes 16384 bytes. The sizes are widened before
            // multiplying, as the product of two large 32-bit numbers could overflow.
            std::vector<uint8_t> pixels(static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight) * 4);
            bool copied = false;
            try {
                // The buffer crosses as its address: the native side writes into it.
                const auto address = static_cast<int64_t>(reinterpret_cast<intptr_t>(pixels.data()));
                // The buffer lives until the end of this block, so the native side must be done
                // writing when the call returns.
                copied = engine::NativeBridge::CallFunction("_GameCenterGetPhotoPixels",
                                                            {*ticket, textureWidth, textureHeight, address})
                             .AsBool();
            } catch (const std::exception& e) {
                LogError(std::string("_GameCenterGetPhotoPixels failed: ") + e.what());
            }
            // Without a successful copy photo stays null; the handler is still called, with the
            // error of the reply.
            if (copied) {
                photo = std::make_shared<engine::Texture2D>(textureWidth, textureHeight);
                photo->LoadRawTextureData(pixels);
            }
        }
        if (handler) handler(playerID, photo, error);
    };
    std::any deposit = std::move(inner);
    *ticket = Depository::CheckIn(std::move(deposit), Context());
    if (CallNative("_GameCenterLoadPhoto", {playerID, static_cast<int32_t>(size), *ticket})) return *ticket;
    Depository::CheckOut(*ticket);
    return 0;
}

int32_t GameCenterPlugin::ReportScore(const std::string& category, int64_t scoreValue, uint64_t scoreContext,
                                      RequestCompleteHandler handler) {
    if (!MayCall("report score", "ReportScore", handler, [&](const auto& h, const std::string& e) { h(e); })) return 0;
    // The unsigned context crosses as its decimal text: the bridge's integers are signed.
    return Ticketed("_GameCenterReportScore", {category, scoreValue, std::to_string(scoreContext)}, std::move(handler));
}

int32_t GameCenterPlugin::LoadLeaderboard(const std::string& category, LeaderboardPlayerScope playerScope,
                                          LeaderboardTimeScope timeScope, int32_t rangeBegin, int32_t rangeCount,
                                          LoadLeaderboardCompletionHandler handler) {
    if (!MayCall("load leaderboard", "LoadLeaderboard", handler,
                 [&](const auto& h, const std::string& e) { h(nullptr, e); }))
        return 0;
    // The reply does not repeat what was asked for, so the request's values are captured by copy
    // and written into the board here. The wrapper is checked in even if the caller gave no
    // handler.
    LoadLeaderboardCompletionHandler inner = [=](const std::shared_ptr<Leaderboard>& board, const Error& error) {
        if (board) {
            board->category = category;
            board->playerScope = playerScope;
            board->timeScope = timeScope;
            board->rangeBegin = rangeBegin;
            board->rangeCount = rangeCount;
        }
        if (handler) handler(board, error);
    };
    return Ticketed(
        "_GameCenterLoadLeaderboard",
        {category, static_cast<int32_t>(playerScope), static_cast<int32_t>(timeScope), rangeBegin, rangeCount},
        std::move(inner));
}

int32_t GameCenterPlugin::LoadLeaderboardForIDs(const std::string& category, const std::vector<std::string>& playerIDs,
                                                LeaderboardTimeScope timeScope,
                                                LoadLeaderboardCompletionHandler handler) {
    if (!MayCall("load leaderboard for ids", "LoadLeaderboardForIDs", handler,
                 [&](const auto& h, const std::string& e) { h(nullptr, e); }))
        return 0;
    // A player scope and a range are not part of this request, so those members keep the values
    // Leaderboard starts with.
    LoadLeaderboardCompletionHandler inner = [=](const std::shared_ptr<Leaderboard>& board, const Error& error) {
        if (board) {
            board->category = category;
            board->timeScope = timeScope;
        }
        if (handler) handler(board, error);
    };
    return Ticketed("_GameCenterLoadLeaderboardForIDs", {category, Join(playerIDs), static_cast<int32_t>(timeScope)},
                    std::move(inner));
}

int32_t GameCenterPlugin::ReportAchievement(const std::string& identifier, float percentComplete,
                                            bool showsCompletionBanner, RequestCompleteHandler handler) {
    if (!MayCall("report achievement", "ReportAchievement", handler,
                 [&](const auto& h, const std::string& e) { h(e); }))
        return 0;
    return Ticketed("_GameCenterReportAchievement", {identifier, percentComplete, showsCompletionBanner ? 1 : 0},
                    std::move(handler));
}

// Passes identifier and percentage on; the achievement's date is not sent.
int32_t GameCenterPlugin::ReportAchievement(const Achievement& achievement, bool showsCompletionBanner,
                                            RequestCompleteHandler handler) {
    return ReportAchievement(achievement.identifier, achievement.percentComplete, showsCompletionBanner,
                             std::move(handler));
}

// Flattens the list to identifier, percentage, identifier, percentage, so two achievements give
// four fields. The percentage is written as invariant text, so its form does not depend on the
// device's language settings.
std::string GameCenterPlugin::InterleaveAchievements(const std::vector<Achievement>& achievements) {
    std::vector<std::string> fields;
    for (const Achievement& a : achievements) {
        fields.push_back(a.identifier);
        fields.push_back(Invariant::FormatSingle(a.percentComplete));
    }
    return Join(fields);
}

// One ticket covers the whole batch, so the handler gets a single answer for the list, not one per
// achievement.
int32_t GameCenterPlugin::ReportAchievements(const std::vector<Achievement>& achievements, bool showsCompletionBanner,
                                             RequestCompleteHandler handler) {
    if (!MayCall("report achievements", "ReportAchievements", handler,
                 [&](const auto& h, const std::string& e) { h(e); }))
        return 0;
    return Ticketed("_GameCenterReportAchievements",
                    {InterleaveAchievements(achievements), showsCompletionBanner ? 1 : 0}, std::move(handler));
}

int32_t GameCenterPlugin::LoadAchievements(LoadAchievementsCompletionHandler handler) {
    if (!MayCall("load achievements", "LoadAchievements", handler,
                 [&](const auto& h, const std::string& e) { h(std::nullopt, e); }))
        return 0;
    return Ticketed("_GameCenterLoadAchievements", {}, std::move(handler));
}

int32_t GameCenterPlugin::LoadAchievementDescriptions(LoadAchievementDescriptionsCompletionHandler handler) {
    if (!MayCall("load achievement descriptions", "LoadAchievementDescriptions", handler,
                 [&](const auto& h, const std::string& e) { h(std::nullopt, e); }))
        return 0;
    return Ticketed("_GameCenterLoadAchievementDescriptions", {}, std::move(handler));
}

int32_t GameCenterPlugin::ResetAchievements(RequestCompleteHandler handler) {
    if (!MayCall("reset achievements", "ResetAchievements", handler,
                 [&](const auto& h, const std::string& e) { h(e); }))
        return 0;
    return Ticketed("_GameCenterResetAchievements", {}, std::move(handler));
}

// --- the simulated native layer ----------------------------------------------------

namespace {

std::string ObjectName(const engine::NativeArgs& args) {
    return args.empty() ? std::string() : args.front().AsString();
}

int32_t TicketArg(const engine::NativeArgs& args) {
    return args.empty() ? 0 : static_cast<int32_t>(args.back().AsInt());
}

// Notes a call in the player's list: function, ticket and the text arguments in their order.
// Numbers other than the ticket are left out.
void Record(GameCenterPlugin::SimulatedPlayer& player, const char* function, const engine::NativeArgs& args) {
    GameCenterPlugin::SimulatedPlayer::Call call{function, {}, TicketArg(args)};
    for (const engine::NativeValue& v : args)
        if (v.kind() == engine::NativeValue::Kind::String) call.texts.push_back(v.AsString());
    player.calls.push_back(std::move(call));
}

// Builds the three fields OnAuthentication expects: "false|0|" is a login without error, and a
// non-zero code adds the error text in the third.
std::string AuthenticationText(bool hasLoginView, int32_t errorCode) {
    return std::string(hasLoginView ? "true" : "false") + "|" + std::to_string(errorCode) + "|" +
           (errorCode == 0 ? "" : "not authenticated");
}

} // namespace

void GameCenterPlugin::RegisterSimulatedNative(std::shared_ptr<SimulatedPlayer> player) {
    using engine::NativeArgs;
    using engine::NativeBridge;
    using engine::NativeValue;
    // Shared by the functions below: _GameCenterInit fills in the bridge's name, and the later
    // messages are addressed with it.
    auto name = std::make_shared<std::string>();
    NativeBridge::RegisterFunction("_GameCenterInit", [player, name](const NativeArgs& args) {
        *name = ObjectName(args);
        // With needsLoginView set and nobody signed in, the message offers a view and carries
        // NOT_AUTHENTICATED, which lets ShowLoginView proceed; otherwise it offers none and has
        // code 0. With answerAuthentication off no message is sent.
        if (!player->needsLoginView) player->authenticated = true;
        if (player->answerAuthentication)
            NativeBridge::SendMessage(
                *name, kAuthenticationReply,
                AuthenticationText(!player->authenticated,
                                   player->authenticated ? 0 : GameCenterErrorCode::NOT_AUTHENTICATED));
        return NativeValue();
    });
    NativeBridge::RegisterFunction("_GameCenterShowLoginView", [player, name](const NativeArgs&) {
        ++player->viewsShown;
        // Code 0 signs the player in. Another code is sent as a failure, and since the message
        // offers no view, a repeated ShowLoginView does nothing.
        if (player->loginViewErrorCode == 0) player->authenticated = true;
        NativeBridge::SendMessage(*name, kAuthenticationReply, AuthenticationText(false, player->loginViewErrorCode));
        return NativeValue();
    });
    NativeBridge::RegisterFunction("_GameCenterGetLocalPlayer", [player](const NativeArgs&) {
        const bool in = player->authenticated;
        return NativeValue(NativeValue::Array{in ? player->playerID : "", in ? player->alias : "",
                                              in ? NativeValue(player->displayName) : NativeValue(""), false, in});
    });
    NativeBridge::RegisterFunction("_GameCenterArePhotosSupported",
                                   [](const NativeArgs&) { return NativeValue(true); });
    NativeBridge::RegisterFunction("_GameCenterShowView", [](const NativeArgs&) { return NativeValue(); });
    // Answers a ticketed call in the next frame, unless the side is told to stay silent.
    auto answer = [player, name](const char* reply, std::string text) {
        // Goes through the receivers, so a simulated reply is parsed and matched by its ticket
        // like a native one.
        if (player->answerRequests) NativeBridge::SendMessage(*name, reply, std::move(text));
    };
    NativeBridge::RegisterFunction(
        "_GameCenterGenerateIdentityVerificationSignature", [player, answer](const NativeArgs& args) {
            Record(*player, "_GameCenterGenerateIdentityVerificationSignature", args);
            // Counted before the error branch, so a refused request uses up a number too.
            const int32_t n = ++player->signaturesMade;
            engine::JsonValue reply = engine::JsonValue::MakeObject();
            reply.GetObject()->Set("context", engine::JsonValue(TicketArg(args)));
            if (!player->signatureError.empty()) {
                reply.GetObject()->Set("error", engine::JsonValue(player->signatureError));
            } else {
                // The bytes follow from the count alone, so runs repeat and successive signatures
                // differ: for n = 1 the salt begins 31, 32, 33 and the signature 17, 20, 23. The
                // casts wrap at 256.
                std::vector<uint8_t> salt(8), signature(64);
                for (size_t i = 0; i < salt.size(); ++i)
                    salt[i] = static_cast<uint8_t>(n * 31 + static_cast<int>(i));
                for (size_t i = 0; i < signature.size(); ++i)
                    signature[i] = static_cast<uint8_t>(n * 17 + static_cast<int>(i) * 3);
                reply.GetObject()->Set("publicKeyUrl", engine::JsonValue("https://gamecenter.invalid/public-key.cer"));
                reply.GetObject()->Set("salt", engine::JsonValue(Invariant::ToBase64(salt)));
                reply.GetObject()->Set("signature", engine::JsonValue(Invariant::ToBase64(signature)));
                reply.GetObject()->Set("timestamp", engine::JsonValue(int64_t{1700000000000} + n));
            }
            answer(kSignatureReply, engine::Json::Write(reply));
            return NativeValue();
        });
    NativeBridge::RegisterFunction("_GameCenterLoadFriends", [player, answer](const NativeArgs& args) {
        Record(*player, "_GameCenterLoadFriends", args);
        // Ticket and an empty error; each friend then adds a separator and an id. Ticket 7 with a
        // and b gives "7||a|b", without friends "7|".
        std::string text = std::to_string(TicketArg(args)) + "|";
        for (const std::string& id : player->friends)
            text += "|" + id;
        answer(kFriendsReply, text);
        return NativeValue();
    });
    auto request = [player, answer](const char* function) {
        return [player, answer, function](const NativeArgs& args) {
            Record(*player, function, args);
            answer(kRequestReply, std::to_string(TicketArg(args)) + "|");
            return NativeValue();
        };
    };
    for (const char* function : {"_GameCenterReportScore", "_GameCenterReportAchievement",
                                 "_GameCenterReportAchievements", "_GameCenterResetAchievements"})
        NativeBridge::RegisterFunction(function, request(function));
    // Answers with two fields, "7|" for ticket 7, which fits the list replies and the leaderboard
    // alike: the handler gets no data and no error.
    auto empty = [player, answer](const char* function, const char* reply) {
        return [player, answer, function, reply](const NativeArgs& args) {
            Record(*player, function, args);
            answer(reply, std::to_string(TicketArg(args)) + "|");
            return NativeValue();
        };
    };
    NativeBridge::RegisterFunction("_GameCenterLoadPlayers", empty("_GameCenterLoadPlayers", kPlayersReply));
    NativeBridge::RegisterFunction("_GameCenterLoadLeaderboard",
                                   empty("_GameCenterLoadLeaderboard", kLeaderboardReply));
    NativeBridge::RegisterFunction("_GameCenterLoadLeaderboardForIDs",
                                   empty("_GameCenterLoadLeaderboardForIDs", kLeaderboardReply));
    NativeBridge::RegisterFunction("_GameCenterLoadAchievements",
                                   empty("_GameCenterLoadAchievements", kAchievementsReply));
    NativeBridge::RegisterFunction("_GameCenterLoadAchievementDescriptions",
                                   empty("_GameCenterLoadAchievementDescriptions", kDescriptionsReply));
    NativeBridge::RegisterFunction("_GameCenterLoadPhoto", [player, answer](const NativeArgs& args) {
        Record(*player, "_GameCenterLoadPhoto", args);
        // A non-zero size makes the inner handler of LoadPhoto go on to _GameCenterGetPhotoPixels;
        // the texture takes the asked size, not this 2 by 2.
        answer(kPhotoReply, std::to_string(TicketArg(args)) + "||2|2");
        return NativeValue();
    });
    // A grey photo of the asked size.
    NativeBridge::RegisterFunction("_GameCenterGetPhotoPixels", [](const NativeArgs& args) {
        if (args.size() != 4) return NativeValue(false);
        const int64_t width = args[1].AsInt(), height = args[2].AsInt();
        // Undoes the conversion made in LoadPhoto: the address arrives as a signed 64-bit integer
        // and becomes a pointer again.
        auto* pixels = reinterpret_cast<uint8_t*>(static_cast<intptr_t>(args[3].AsInt()));
        if (width <= 0 || height <= 0 || pixels == nullptr) return NativeValue(false);
        // Bytes 3, 7, 11 and so on get 255, the others 128. The loop writes width * height * 4
        // bytes, the size LoadPhoto allocates.
        for (int64_t i = 0; i < width * height * 4; ++i)
            pixels[i] = (i % 4 == 3) ? 255 : 128;
        return NativeValue(true);
    });
}

void GameCenterPlugin::ResetForTests() {
    State& s = S();
    s.receivers.clear();
    if (GameCenterPlugin* bridge = s.instance.get()) {
        // The bridge's address is the context of its tickets, so they are removed while it is
        // still at hand, before the object is destroyed.
        Depository::RemoveByContext(bridge);
        engine::Destroy(bridge->gameObject());
    }
    s.instance.reset();
    s.name.clear();
    s.hasLoginView = false;
    s.initialAuthenticationComplete = false;
    s.viewDismissedHandler = nullptr;
}

} // namespace Tessal::Common::Plugins::SignIn
