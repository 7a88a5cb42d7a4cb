/*
 * Drives one Facebook login from opening the session to holding the player's profile and friends.
 * Login starts LoginRoutine, a coroutine that waits frame by frame on state the callbacks change:
 * OnSessionStatusChanged sets m_state, OnPermissions fills a PermissionCheck, OnMe and OnFriends
 * mark the shared SocialLoginRun. The stages run in order (session, permissions, profile, friends)
 * and a failure in one skips the rest. Every end of the routine goes through Finish, which clears
 * the owner's running flag and reports to the caller. The waits share one countdown, so
 * ResetTimeLeft has to come before each of them.
 */
#include "social/SocialFacebookLogin.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "localization/Localized.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "social/SocialPictures.h"
#include "social/SocialSetting.h"
#include "startup/config/AgeRestriction.h"
#include "startup/records/BuildConfiguration.h"
#include "startup/records/Globals.h"
#include "ui/framework/controller/UIScreenController.h"

#include <algorithm>

using Tessal::Common::Plugins::Facebook::FacebookDefaultAudience;
using Tessal::Common::Plugins::Facebook::FacebookError;
using Tessal::Common::Plugins::Facebook::FacebookSession;
using Tessal::Common::Plugins::Facebook::HttpMethod;

// What one login routine shares with the graph answers it waits for.
struct SocialLoginRun {
    // Moved here from the routine, because the answer that ends the login also has to call it.
    SocialFacebookLogin::Completed onComplete;
    // Set by the answer that ends the login, before it calls Finish; LoginRoutine polls it and
    // then returns without finishing again.
    bool handlersDone = false;
    // Set when the budget ran out: later answers are ignored.
    bool abandoned = false;
};

namespace {

// No separator before the first part, so the two required permissions become
// "public_profile,user_friends" and an empty list becomes empty text.
std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i ? separator : "") + parts[i];
    return text;
}

// A missing member and one that is not text both give nullopt, so an id sent as a number counts as
// no id.
std::optional<std::string> TextMember(const engine::JsonValue& object, const char* key) {
    const engine::JsonValue* value = object.Find(key);
    if (!value || !value->IsString()) return std::nullopt;
    return *value->GetString();
}

using Localization::Localized;

void LogError(const std::string& message) {
    engine::Debug::LogError(message);
}

// The popup (if any) over the top screen, as the analytics name them.
std::string ScreenLocation(UIScreenController& screens) {
    std::string location;
    // With a popup A over a screen B the result is "A on B"; with no popup it is just "B".
    if (const std::string popup = screens.GetCurrentPopupName(); !popup.empty()) location = popup + " on ";
    const std::string analytics = screens.GetTopScreenFlurryName();
    location += analytics.empty() ? screens.GetTopScreenName() : analytics;
    return location;
}

} // namespace

SocialFacebookLogin::SocialFacebookLogin(Host& host, SocialPictures& pictures, bool& running,
                                         engine::Event<>& stateChanged)
    : m_host(host), m_pictures(pictures), m_running(running), m_stateChanged(stateChanged) {}

SocialFacebookLogin::~SocialFacebookLogin() = default;

// True for errors that a repeat of the request will not cure: the session must be reopened, a
// permission is lacking, or the error type says OAuthException. The callers answer it with a full
// logout.
bool SocialFacebookLogin::IsOAuthException(const Error& error) {
    if (!error) return false;
    return error->category == FacebookError::Category::AUTHENTICATION_REOPEN_SESSION ||
           error->category == FacebookError::Category::PERMISSION || error->errorType == "OAuthException";
}

FacebookSession* SocialFacebookLogin::CreateSessionIfNeeded() {
    // The handler is added once per object, however often a session is created, and before Create,
    // so a status change raised while creating is already heard.
    if (!m_didAddChangeHandler) {
        m_didAddChangeHandler = true;
        m_statusChanged = FacebookSession::statusChangedEvent().Subscribe(
            [this](FacebookSession::State status, const Error& error) { OnSessionStatusChanged(status, error); });
    }
    if (!FacebookSession::HasOpenInstance()) {
        // The app id is static to the session class and has to be in place before Create.
        FacebookSession::appId() = BuildConfiguration::Get().facebookAppId;
        FacebookSession::Create(Joined(m_requiredPermissions, ","), FacebookDefaultAudience::FRIENDS);
    }
    return FacebookSession::instance();
}

// The new state is stored before the event goes out, so a subscriber that reads state() sees it.
// Setting the current state again raises no event.
void SocialFacebookLogin::SetFacebookState(State state) {
    if (state == m_state) return;
    m_state = state;
    if (m_stateChanged.HasSubscribers()) m_stateChanged.Invoke();
}

void SocialFacebookLogin::OnSessionStatusChanged(FacebookSession::State status, const Error& error) {
    // OPENING is a step on the way: taking it further would replace LoggingIn with None, and the
    // checks for LoggingIn below would then miss the result of the login.
    if (status == FacebookSession::State::OPENING) return;
    State next = State::None;
    if (FacebookSession::IsOpened(status)) {
        // Logged only when a login of ours was waiting; a session that opens in any other state is
        // not counted as a login.
        if (m_state == State::LoggingIn) Flurry::LogFacebookLogin(m_lastLoginLocation);
        next = State::LoggedIn;
    } else if (status == FacebookSession::State::CLOSED_LOGIN_FAILED) {
        // The popup needs a login in progress and an error with text meant for the player; other
        // failures change the state silently.
        if (m_state == State::LoggingIn && error && error->shouldNotifyUser && error->userActionMessage &&
            !error->userActionMessage->empty())
            Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ShowNativePopup(
                Localized("FACEBOOK"), *error->userActionMessage, Localized("OK"));
        next = State::Error;
    } else {
        // A session that closes without an error is an ordinary end and returns to None.
        next = error ? State::Error : State::None;
    }
    SetFacebookState(next);
}

// The debug flag makes this true with no session at all, so a true result does not prove that
// instance() can be used.
bool SocialFacebookLogin::IsLoggedIn() {
    return Globals::DEBUG_USE_DEBUG_LOGIN_STATE || FacebookSession::HasOpenInstance();
}

bool SocialFacebookLogin::HasAccessToken() const {
    if (Info::AgeRestriction::isRestricted()) return false;
    FacebookSession* session = FacebookSession::instance();
    if (!session) return false;
    const FacebookSession::State state = session->GetState();
    // A token that is loaded but whose session is not open yet counts too, which makes this wider
    // than IsLoggedIn. Age restriction overrides both.
    return state == FacebookSession::State::CREATED_TOKEN_LOADED || FacebookSession::IsOpened(state);
}

void SocialFacebookLogin::ResetTimeLeft() {
    m_timeLeft = LOGIN_BUDGET_SECONDS;
    // The clock restarts along with the budget; otherwise the first UpdateTimeLeft would charge
    // the new wait for time that passed before it.
    m_lastTime = engine::Time::realtimeSinceStartupAsDouble();
}

void SocialFacebookLogin::UpdateTimeLeft() {
    // While Opening, the budget stands still and m_lastTime is left as it was.
    if (m_state == State::Opening) return;
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    const double passed = now - m_lastTime;
    // Moved on even when the gap is not charged, so a long pause is skipped once and not counted
    // again in the next frame.
    m_lastTime = now;
    // A long gap is a pause of the application, and unfocused time is the player's.
    if (passed < 0.5 && m_appHasFocus) m_timeLeft -= static_cast<float>(passed);
}

void SocialFacebookLogin::CloseSession() {
    if (FacebookSession* session = FacebookSession::instance()) session->Close(true);
}

// Resets to no value, which differs from an empty map: friendProfiles() then says that no friends
// were fetched, not that there are none.
void SocialFacebookLogin::ForgetProfiles() {
    m_friendProfiles.reset();
    m_profile.reset();
}

// When this returns false, onComplete is not called; the return value is the caller's sole notice.
bool SocialFacebookLogin::Login(Completed onComplete) {
    if (Info::AgeRestriction::isRestricted()) return false;
    if (m_running) return false;
    // Stays false until the friends request has ended, well or badly; a login that fails earlier
    // leaves it false.
    m_ready = false;
    // Set before the routine starts, so a second Login is refused from here until Finish clears
    // the flag.
    m_running = true;
    if (UIScreenController::IsInstanced())
        if (UIScreenController* screens = UIScreenController::Instance())
            m_lastLoginLocation = ScreenLocation(*screens);
    m_host.Start(LoginRoutine(std::move(onComplete)));
    return true;
}

// The order matters: the backend cycle still sees the login as running, while onComplete sees it
// ended and may start a new Login straight away.
void SocialFacebookLogin::Finish(bool success, const Completed& onComplete) {
    m_host.RunBackendCycle();
    m_running = false;
    if (onComplete) onComplete(success);
}

void SocialFacebookLogin::Fail(const Completed& onComplete) {
    // The state changes first, so the backend cycle and onComplete that Finish runs already see
    // Error.
    SetFacebookState(State::Error);
    Finish(false, onComplete);
}

void SocialFacebookLogin::OnPermissions(PermissionCheck& check, const FacebookSession::Result& result,
                                        const Error& error) {
    // Checked before the result, since a rejected token calls for a logout and not just a failed
    // check.
    if (IsOAuthException(error)) {
        m_host.LogOut();
        check.state = PermissionCheckState::LoggedOut;
        return;
    }
    if (!result) {
        check.state = PermissionCheckState::Error;
        return;
    }
    const engine::JsonValue* data = result->Find("data");
    if (!data || !data->IsArray()) {
        LogError("Failed to get list of Facebook permissions");
        check.state = PermissionCheckState::Error;
        return;
    }
    std::map<std::string, std::string> statuses;
    for (const engine::JsonValue& entry : *data->GetArray()) {
        // Malformed entries are skipped; if one stood for a required permission, that permission
        // simply counts as not granted below.
        if (!entry.IsObject()) continue;
        auto permission = TextMember(entry, "permission");
        auto status = TextMember(entry, "status");
        if (permission && status) statuses[*permission] = *status;
    }
    // The loop goes on after the first gap so that each missing permission gets its own log line.
    // With public_profile granted and user_friends declined, the check ends as Missing.
    bool all = true;
    for (const std::string& required : m_requiredPermissions) {
        auto it = statuses.find(required);
        if (it == statuses.end() || it->second != "granted") {
            LogError("Required Facebook permission not granted: \"" + required + "\"");
            all = false;
        }
    }
    check.state = all ? PermissionCheckState::Ok : PermissionCheckState::Missing;
}

engine::Routine SocialFacebookLogin::CheckPermissions(std::shared_ptr<PermissionCheck> check) {
    // Resets the result as well, since LoginRoutine passes the same check a second time after
    // asking for permissions.
    check->state = PermissionCheckState::Waiting;
    FacebookSession* session = FacebookSession::instance();
    if (!session) {
        check->state = PermissionCheckState::Error;
        co_return;
    }
    session->GraphRequest("me/permissions", engine::JsonValue::MakeObject(), HttpMethod::GET,
                          [this, alive = std::weak_ptr<int>(m_alive), check](const FacebookSession::Result& result,
                                                                             const Error& error, bool) {
                              // The expired token stops an answer from touching a destroyed
                              // object; the state test drops an answer that arrives after the
                              // timeout below has settled the check.
                              if (alive.expired() || check->state != PermissionCheckState::Waiting) return;
                              OnPermissions(*check, result, error);
                          });
    ResetTimeLeft();
    while (check->state == PermissionCheckState::Waiting) {
        UpdateTimeLeft();
        if (m_timeLeft <= 0) {
            LogError("Timeout while checking permissions");
            check->state = PermissionCheckState::Error;
            break;
        }
        co_yield {};
    }
}

engine::Routine SocialFacebookLogin::LoginRoutine(Completed onComplete) {
    FacebookSession* session = CreateSessionIfNeeded();
    if (!session) {
        Finish(false, onComplete);
        co_return;
    }
    // With a session already open, the whole opening stage is skipped and m_state is left alone.
    if (!FacebookSession::HasOpenInstance()) {
        // Set before OpenForRead: an Error left by an earlier login would otherwise end the wait
        // below on its first pass, and a status raised during the call would be overwritten.
        SetFacebookState(State::LoggingIn);
        session->OpenForRead();
        ResetTimeLeft();
        while (m_state != State::LoggedIn) {
            if (m_state == State::Error) {
                // Finish and not Fail, as the state is Error already.
                Finish(false, onComplete);
                co_return;
            }
            UpdateTimeLeft();
            if (m_timeLeft <= 0) {
                // The session is fetched again, because the pointer from before the yields may be
                // out of date by now.
                if (FacebookSession* s = FacebookSession::instance()) s->Cancel();
                Fail(onComplete);
                co_return;
            }
            co_yield {};
        }
    }
    auto check = std::make_shared<PermissionCheck>();
    engine::Routine checking = CheckPermissions(check);
    co_await std::move(checking);
    if (check->state == PermissionCheckState::Missing) {
        // Both are shared with the handler, so they outlive this routine if it is destroyed while
        // the request is open. The handler disconnects itself at the first status change, whatever
        // that status is.
        auto noted = std::make_shared<bool>(false);
        auto once = std::make_shared<engine::Connection>();
        *once = FacebookSession::statusChangedEvent().Subscribe([noted, once](FacebookSession::State, const Error&) {
            *noted = true;
            *once = {};
        });
        if (FacebookSession* s = FacebookSession::instance())
            s->RequestNewReadPermissions(Joined(m_requiredPermissions, ","));
        // The player has to answer a dialog here, so the wait gets a fresh budget; time without
        // focus is not charged to it.
        ResetTimeLeft();
        while (!*noted) {
            UpdateTimeLeft();
            if (m_timeLeft <= 0) {
                *once = {};
                LogError("Timed out waiting for FacebookSession.RequestNewReadPermissions");
                m_host.LogOut();
                Fail(onComplete);
                co_return;
            }
            co_yield {};
        }
        // A status change does not say what was granted, so the permissions are asked for again.
        engine::Routine checking = CheckPermissions(check);
        co_await std::move(checking);
        if (check->state == PermissionCheckState::Missing) {
            LogError("Facebook permissions are NOT ok, logging out");
            // Logging out comes before Fail, so the state the login ends with is Error, whatever
            // the logout sets.
            m_host.LogOut();
            Fail(onComplete);
            co_return;
        }
    }
    // Catches Error and LoggedOut, from the first check or the second; Missing was dealt with
    // above.
    if (check->state != PermissionCheckState::Ok) {
        LogError("Error checking Facebook permissions");
        Fail(onComplete);
        co_return;
    }
    auto run = std::make_shared<SocialLoginRun>();
    run->onComplete = std::move(onComplete);
    m_run = run;
    // One budget covers both the profile and the friends request, as nothing resets it between
    // them.
    ResetTimeLeft();
    RequestMe(run);
    while (!run->handlersDone) {
        UpdateTimeLeft();
        if (m_timeLeft <= 0) {
            // Marked before Fail, so a late answer cannot finish the same login twice.
            run->abandoned = true;
            Fail(run->onComplete);
            co_return;
        }
        co_yield {};
    }
}

void SocialFacebookLogin::RequestMe(const std::shared_ptr<SocialLoginRun>& run) {
    engine::JsonValue fields = engine::JsonValue::MakeObject();
    fields.GetObject()->Set("fields", engine::JsonValue("id,name,first_name"));
    if (FacebookSession* s = FacebookSession::instance())
        s->GraphRequest("me", fields, HttpMethod::GET,
                        [this, alive = std::weak_ptr<int>(m_alive), run](const FacebookSession::Result& result,
                                                                         const Error& error, bool) {
                            if (!alive.expired()) OnMe(run, result, error);
                        });
}

void SocialFacebookLogin::OnMe(const std::shared_ptr<SocialLoginRun>& run, const FacebookSession::Result& result,
                               const Error& error) {
    // Ignores an answer to a login that has timed out or ended.
    if (run->abandoned || run->handlersDone) return;
    if (IsOAuthException(error)) m_host.LogOut();
    std::shared_ptr<FacebookProfile> profile;
    if (!IsOAuthException(error) && result) {
        profile = std::make_shared<FacebookProfile>();
        auto id = TextMember(*result, "id");
        profile->id = id.value_or("");
        profile->name = TextMember(*result, "first_name").value_or("");
        profile->fullName = TextMember(*result, "name").value_or("");
        // The id is the key for everything that follows, so a profile without one is dropped and
        // handled as a failed request; missing names merely become empty.
        if (!id) profile.reset();
    }
    if (!profile) {
        run->handlersDone = true;
        LogError("FacebookLogin: Error getting user info, error: " + (error ? error->ToString() : std::string()));
        // Unlike Fail, this does not set Error; the session itself may still be good.
        Finish(false, run->onComplete);
        return;
    }
    m_profile = profile;
    m_pictures.DownloadProfilePicture(profile);
    // The login is not over yet: handlersDone stays false and the routine waits on for OnFriends.
    RequestFriends(run);
}

void SocialFacebookLogin::RequestFriends(const std::shared_ptr<SocialLoginRun>& run) {
    engine::JsonValue parameters = engine::JsonValue::MakeObject();
    parameters.GetObject()->Set("fields", engine::JsonValue("id,name,first_name,installed"));
    parameters.GetObject()->Set(
        "limit", engine::JsonValue(std::to_string(Social::Setting("social_facebook_fetch_max_users", 5000))));
    if (FacebookSession* s = FacebookSession::instance())
        s->GraphRequest(
            "me/friends", parameters, HttpMethod::GET,
            [this, alive = std::weak_ptr<int>(m_alive), run](const FacebookSession::Result& r, const Error& e, bool) {
                if (!alive.expired()) OnFriends(run, r, e);
            });
}

SocialFacebookLogin::Profiles SocialFacebookLogin::CollectInstalledFriends(const engine::JsonValue& data,
                                                                           size_t& installed) const {
    std::vector<std::shared_ptr<FacebookProfile>> working;
    for (const engine::JsonValue& entry : *data.GetArray()) {
        const engine::JsonValue* id = entry.IsObject() ? entry.Find("id") : nullptr;
        if (!id) {
            LogError("FacebookLogin: Unexpected format of FaceBook Friend");
            continue;
        }
        // The mere presence of "installed" marks a friend who has the game; its value is not read.
        if (!id->IsString() || !entry.Find("installed")) continue;
        const std::string key = *id->GetString();
        std::shared_ptr<FacebookProfile> profile;
        // A friend known from an earlier fetch keeps the same profile object, so whoever shares it
        // sees the new names. SocialFriends also matches profiles by pointer.
        if (m_friendProfiles)
            if (auto it = m_friendProfiles->find(key); it != m_friendProfiles->end()) profile = it->second;
        if (!profile) {
            profile = std::make_shared<FacebookProfile>();
            profile->id = key;
        }
        profile->name = TextMember(entry, "first_name").value_or("");
        profile->fullName = TextMember(entry, "name").value_or("");
        working.push_back(std::move(profile));
    }
    // Counted before the cut, so the analytics get the full number even when fewer are kept.
    installed = working.size();
    // A negative setting counts as 0 and keeps nobody. With 350 friends and the default of 200,
    // the 200 lowest ids stay, so repeated logins pick the same ones.
    const int32_t keep = std::max(0, Social::Setting("social_facebook_keep_max_users", 200));
    if (working.size() > static_cast<size_t>(keep)) {
        // Ordinal text order: "10" before "9".
        std::stable_sort(working.begin(), working.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
        working.resize(static_cast<size_t>(keep));
    }
    Profiles profiles;
    // If an id occurs twice, the later entry wins.
    for (const auto& profile : working)
        profiles[profile->id] = profile;
    return profiles;
}

void SocialFacebookLogin::OnFriends(const std::shared_ptr<SocialLoginRun>& run, const FacebookSession::Result& result,
                                    const Error& error) {
    if (run->abandoned || run->handlersDone) return;
    run->handlersDone = true;
    auto fail = [&] {
        // Friends from an earlier login are dropped too, so a failed fetch leaves no stale list.
        // The login still becomes ready, since the fetch has ended.
        m_friendProfiles.reset();
        m_ready = true;
        Finish(false, run->onComplete);
    };
    if (IsOAuthException(error)) {
        m_host.LogOut();
        fail();
        return;
    }
    const engine::JsonValue* data = result ? result->Find("data") : nullptr;
    if (!data || !data->IsArray()) {
        LogError("FacebookLogin: Error: Could not retreive friends");
        fail();
        return;
    }
    size_t installed = 0;
    // The old map is still in place while the new one is built, which is what lets profiles be
    // reused.
    m_friendProfiles = CollectInstalledFriends(*data, installed);
    if (Flurry::ShouldLogDailyEvent(Flurry::EVENT_SOCIAL_FACEBOOK_FRIENDS_RETRIEVED))
        Flurry::LogEventWithSeveralParameters(
            Flurry::EVENT_SOCIAL_FACEBOOK_FRIENDS_RETRIEVED, "Total friends;Installed friends",
            Flurry::ConvertFriendCountToBracket(static_cast<int32_t>(data->GetArray()->size())) + ";" +
                Flurry::ConvertFriendCountToBracket(static_cast<int32_t>(installed)));
    // Set before Finish, so the backend cycle and the callback find the new friends and ready()
    // true.
    m_ready = true;
    Finish(true, run->onComplete);
    m_pictures.DownloadFacebookPictures(*m_friendProfiles);
}
