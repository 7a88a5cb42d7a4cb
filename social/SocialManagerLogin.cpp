// The social-network login: the session, its state, the permission check, the
// player's profile and the friends who play the game, and the logout.
#include "social/SocialManager.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Time.h"
#include "localization/Localized.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "social/hooks/SocialOutbound.h"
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
    // Held here because the timeout and both graph answers can end the login, and whichever does
    // must reach the same callback.
    SocialManager::Completed onComplete;
    // Set by the answer that ends the chain, just before it reports the outcome. It lets the
    // waiting routine finish and turns away a second report.
    bool handlersDone = false;
    // Set when the budget ran out: later answers are ignored.
    bool abandoned = false;
};

namespace {

// Joins the permissions for the session calls, for instance "a" and "b" with "," to "a,b". No
// parts give an empty text.
std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i ? separator : "") + parts[i];
    return text;
}

// A missing member and one that is not a string are treated alike, so an id sent as a number
// counts as absent.
std::optional<std::string> TextMember(const engine::JsonValue& object, const char* key) {
    const engine::JsonValue* value = object.Find(key);
    if (!value || !value->IsString()) return std::nullopt;
    return *value->GetString();
}

using Localization::Localized;

} // namespace

// These errors mean that the session or its rights are no longer accepted. The callers answer them
// with FacebookLogout, whereas other errors leave the session open.
bool SocialManager::IsOAuthException(const std::optional<FacebookError>& error) {
    if (!error) return false;
    return error->category == FacebookError::Category::AUTHENTICATION_REOPEN_SESSION ||
           error->category == FacebookError::Category::PERMISSION || error->errorType == "OAuthException";
}

// Subscribes to status changes once per manager, then reuses an open session or creates a new one.
// The result can be null, which FacebookLoginRoutine tests for.
FacebookSession* SocialManager::CreateFacebookSessionIfNeeded() {
    if (!_didAddChangeHandlerToFacebookSession) {
        _didAddChangeHandlerToFacebookSession = true;
        // Subscribed before a session is created so that its first status changes are heard. The
        // flag prevents a second handler, which would process each change twice at the next login.
        _connections.push_back(FacebookSession::statusChangedEvent().Subscribe(
            [this](FacebookSession::State status, const std::optional<FacebookError>& error) {
                OnFacebookSessionStatusChanged(status, error);
            }));
    }
    if (!FacebookSession::HasOpenInstance()) {
        // The application id is set before Create so that it is in place when the session is made.
        FacebookSession::appId() = BuildConfiguration::Get().facebookAppId;
        FacebookSession::Create(Joined(requiredPermissions, ","), FacebookDefaultAudience::FRIENDS);
    }
    return FacebookSession::instance();
}

void SocialManager::SetFacebookState(FacebookState state) {
    // Setting the same state again is silent, so listeners hear real changes. The new state is
    // stored first, and a listener that reads it sees the new value.
    if (state == _fbState) return;
    _fbState = state;
    if (facebookStateChanged.HasSubscribers()) facebookStateChanged.Invoke();
}

// Translates session states into _fbState, which FacebookLoginRoutine polls while it waits. The
// branches compare against the previous _fbState, so the new one is set at the very end.
void SocialManager::OnFacebookSessionStatusChanged(FacebookSession::State status,
                                                   const std::optional<FacebookError>& error) {
    // An opening session is still undecided; _fbState stays at LoggingIn and the routine keeps
    // waiting.
    if (status == FacebookSession::State::OPENING) return;
    FacebookState next = FacebookState::None;
    if (FacebookSession::IsOpened(status)) {
        // Logged just for a login in progress. A session that reports itself open at another time
        // is not counted as a login.
        if (_fbState == FacebookState::LoggingIn) Flurry::LogFacebookLogin(_lastFacebookLoginLocation);
        next = FacebookState::LoggedIn;
    } else if (status == FacebookSession::State::CLOSED_LOGIN_FAILED) {
        // The popup needs a running login and an error that is marked for the user and carries a
        // text. Other failures change the state without disturbing the player.
        if (_fbState == FacebookState::LoggingIn && error && error->shouldNotifyUser && error->userActionMessage &&
            !error->userActionMessage->empty())
            Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ShowNativePopup(
                Localized("FACEBOOK"), *error->userActionMessage, Localized("OK"));
        next = FacebookState::Error;
    } else {
        // A session that closes without an error was simply ended, which is no failure.
        next = error ? FacebookState::Error : FacebookState::None;
    }
    SetFacebookState(next);
}

bool SocialManager::facebookIsLoggedIn() const {
    // Asks for an open session, while HasFacebookAccessToken is also true for a loaded token whose
    // session has not been opened yet.
    return Globals::DEBUG_USE_DEBUG_LOGIN_STATE || FacebookSession::HasOpenInstance();
}

// Invalidate uses this to hold back its cycle until the friends are there. Under an age
// restriction the answer is false, so the cycle does not wait for a login that FacebookLogin would
// refuse.
bool SocialManager::HasFacebookAccessToken() const {
    if (Info::AgeRestriction::isRestricted()) return false;
    FacebookSession* session = FacebookSession::instance();
    if (!session) return false;
    const FacebookSession::State state = session->GetState();
    return state == FacebookSession::State::CREATED_TOKEN_LOADED || FacebookSession::IsOpened(state);
}

void SocialManager::ResetTimeLeft() {
    // Both values are restarted together. With an old _lastTime, the first step could charge time
    // that passed before this wait began.
    _timeLeft = LOGIN_BUDGET_SECONDS;
    _lastTime = engine::Time::realtimeSinceStartupAsDouble();
}

void SocialManager::UpdateTimeLeft() {
    // The budget stands still in this state. _lastTime is not moved either, so the next counted
    // step sees the whole gap and charges it if it is under half a second.
    if (_fbState == FacebookState::Opening) return;
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    const double passed = now - _lastTime;
    // Moved on even when the gap is not charged. A frame of 0.02 seconds costs 0.02, while a 3
    // second pause costs nothing now or in the next step.
    _lastTime = now;
    // A long gap is a pause of the application, and unfocused time is the player's.
    if (passed < 0.5 && _appHasFocus) _timeLeft -= static_cast<float>(passed);
}

// True means the login has started and onComplete will be given to the routine. On false nothing
// was started and onComplete is not called.
bool SocialManager::FacebookLogin(Completed onComplete) {
    if (Info::AgeRestriction::isRestricted()) return false;
    if (isRunningFacebookLogin) return false;
    // While a token is held, this makes Invalidate return early, so no registration or
    // consolidation runs on the old friends. OnFacebookFriends sets it again.
    _fbReady = false;
    isRunningFacebookLogin = true;
    if (UIScreenController::IsInstanced())
        if (UIScreenController* screens = UIScreenController::Instance()) {
            std::string location;
            // Builds the place for analytics, such as "PopupName on ScreenName". Without a popup
            // it is the screen alone, and the screen's plain name serves when it has no analytics
            // name.
            if (const std::string popup = screens->GetCurrentPopupName(); !popup.empty()) location = popup + " on ";
            const std::string analytics = screens->GetTopScreenFlurryName();
            location += analytics.empty() ? screens->GetTopScreenName() : analytics;
            _lastFacebookLoginLocation = location;
        }
    Start(FacebookLoginRoutine(std::move(onComplete)));
    return true;
}

void SocialManager::HandleLoggingIntoFacebookComplete(bool success, const Completed& onComplete) {
    // The order matters: the backend cycle is started with the new profile data first, and the
    // running flag is cleared before the callback, so the callback may start another login.
    Invalidate();
    isRunningFacebookLogin = false;
    if (onComplete) onComplete(success);
}

// Reports through the shared check object. The graph answer and the routine both hold it, so an
// answer that comes after the timeout still has a valid object to look at.
engine::Routine SocialManager::FacebookCheckPermissionsAsync(std::shared_ptr<FacebookPermissionCheck> check) {
    // The login routine passes the same object in twice; without this reset the second pass would
    // see the old result and not wait.
    check->state = FacebookPermissionCheckState::Waiting;
    FacebookSession* session = FacebookSession::instance();
    if (!session) {
        check->state = FacebookPermissionCheckState::Error;
        co_return;
    }
    session->GraphRequest("me/permissions", engine::JsonValue::MakeObject(), HttpMethod::GET,
                          [this, alive = std::weak_ptr<int>(_alive), check](
                              const FacebookSession::Result& result, const std::optional<FacebookError>& error, bool) {
                              // A state other than Waiting means that the timeout has already
                              // decided, and a late answer must not overwrite it.
                              if (alive.expired() || check->state != FacebookPermissionCheckState::Waiting) return;
                              if (IsOAuthException(error)) {
                                  FacebookLogout();
                                  check->state = FacebookPermissionCheckState::LoggedOut;
                                  return;
                              }
                              if (!result) {
                                  check->state = FacebookPermissionCheckState::Error;
                                  return;
                              }
                              const engine::JsonValue* data = result->Find("data");
                              if (!data || !data->IsArray()) {
                                  LogError("Failed to get list of Facebook permissions");
                                  check->state = FacebookPermissionCheckState::Error;
                                  return;
                              }
                              std::map<std::string, std::string> statuses;
                              // Entries of the wrong shape are passed over. A required permission
                              // among them is then missing from the map and counts as not granted.
                              for (const engine::JsonValue& entry : *data->GetArray()) {
                                  if (!entry.IsObject()) continue;
                                  auto permission = TextMember(entry, "permission");
                                  auto status = TextMember(entry, "status");
                                  if (permission && status) statuses[*permission] = *status;
                              }
                              bool all = true;
                              // The loop does not stop at the first gap, so the log names each
                              // required permission that is absent or declined.
                              for (const std::string& required : requiredPermissions) {
                                  auto it = statuses.find(required);
                                  if (it == statuses.end() || it->second != "granted") {
                                      LogError("Required Facebook permission not granted: \"" + required + "\"");
                                      all = false;
                                  }
                              }
                              // Missing is kept apart from Error because the player can still be
                              // asked for the permissions, whereas an error ends the login.
                              check->state =
                                  all ? FacebookPermissionCheckState::Ok : FacebookPermissionCheckState::Missing;
                          });
    ResetTimeLeft();
    // An answer given during the call itself has already changed the state, and the loop is
    // skipped. Otherwise each pass charges the budget and yields.
    while (check->state == FacebookPermissionCheckState::Waiting) {
        UpdateTimeLeft();
        if (_timeLeft <= 0) {
            LogError("Timeout while checking permissions");
            check->state = FacebookPermissionCheckState::Error;
            break;
        }
        co_yield {};
    }
}

// Runs the stages in order: open a session, check permissions, ask once for missing ones, then
// fetch profile and friends. The waits restart the time budget, and failures up to the fetch
// report false here.
engine::Routine SocialManager::FacebookLoginRoutine(Completed onComplete) {
    FacebookSession* session = CreateFacebookSessionIfNeeded();
    if (!session) {
        HandleLoggingIntoFacebookComplete(false, onComplete);
        co_return;
    }
    if (!FacebookSession::HasOpenInstance()) {
        // Set before the session is opened. The status handler recognizes a player's login by this
        // state, and a quick answer would otherwise go unlogged.
        SetFacebookState(FacebookState::LoggingIn);
        session->OpenForRead();
        ResetTimeLeft();
        // The status handler moves _fbState on; this loop just watches for success, an error or
        // the end of the budget.
        while (_fbState != FacebookState::LoggedIn) {
            if (_fbState == FacebookState::Error) {
                HandleLoggingIntoFacebookComplete(false, onComplete);
                co_return;
            }
            UpdateTimeLeft();
            if (_timeLeft <= 0) {
                // The pending login is cancelled first and Error set afterwards, so a status
                // change caused by the cancel does not have the last word.
                if (FacebookSession* s = FacebookSession::instance()) s->Cancel();
                SetFacebookState(FacebookState::Error);
                HandleLoggingIntoFacebookComplete(false, onComplete);
                co_return;
            }
            co_yield {};
        }
    }
    auto check = std::make_shared<FacebookPermissionCheck>();
    engine::Routine checking = FacebookCheckPermissionsAsync(check);
    co_await std::move(checking);
    // The permissions are asked for one time. What the player decided is read by a second check,
    // not from the event.
    if (check->state == FacebookPermissionCheckState::Missing) {
        // On the heap and shared with the handler, because the handler may outlive this frame. The
        // handler also holds its own connection, so both ways out of the wait must empty it to
        // break that cycle.
        auto noted = std::make_shared<bool>(false);
        auto once = std::make_shared<engine::Connection>();
        *once = FacebookSession::statusChangedEvent().Subscribe(
            [noted, once](FacebookSession::State, const std::optional<FacebookError>&) {
                *noted = true;
                *once = {};
            });
        // Sent after subscribing, so a status change that comes at once is not missed.
        if (FacebookSession* s = FacebookSession::instance())
            s->RequestNewReadPermissions(Joined(requiredPermissions, ","));
        ResetTimeLeft();
        // A status change of whatever kind ends the wait, a refusal included.
        while (!*noted) {
            UpdateTimeLeft();
            if (_timeLeft <= 0) {
                *once = {};
                LogError("Timed out waiting for FacebookSession.RequestNewReadPermissions");
                FacebookLogout();
                // Closing the session can report a state of its own, so Error is set after the
                // logout to be the final one.
                SetFacebookState(FacebookState::Error);
                HandleLoggingIntoFacebookComplete(false, onComplete);
                co_return;
            }
            co_yield {};
        }
        engine::Routine checking = FacebookCheckPermissionsAsync(check);
        co_await std::move(checking);
        if (check->state == FacebookPermissionCheckState::Missing) {
            LogError("Facebook permissions are NOT ok, logging out");
            FacebookLogout();
            SetFacebookState(FacebookState::Error);
            HandleLoggingIntoFacebookComplete(false, onComplete);
            co_return;
        }
    }
    // Catches both Error and LoggedOut, from the first check as well as from the second.
    if (check->state != FacebookPermissionCheckState::Ok) {
        LogError("Error checking Facebook permissions");
        SetFacebookState(FacebookState::Error);
        HandleLoggingIntoFacebookComplete(false, onComplete);
        co_return;
    }
    auto run = std::make_shared<SocialLoginRun>();
    // From here on the callback belongs to run; the local onComplete has been moved from and must
    // not be used.
    run->onComplete = std::move(onComplete);
    _loginRun = run;
    ResetTimeLeft();
    engine::JsonValue fields = engine::JsonValue::MakeObject();
    fields.GetObject()->Set("fields", engine::JsonValue("id,name,first_name"));
    if (FacebookSession* s = FacebookSession::instance())
        s->GraphRequest("me", fields, HttpMethod::GET,
                        [this, alive = std::weak_ptr<int>(_alive),
                         run](const FacebookSession::Result& result, const std::optional<FacebookError>& error, bool) {
                            if (!alive.expired()) OnFacebookMe(run, result, error);
                        });
    // Waits for the whole chain of "me" and "me/friends" on one budget, which is not restarted
    // between them. When the flag turns true the answer handler has already reported, so the
    // routine ends without doing so.
    while (!run->handlersDone) {
        UpdateTimeLeft();
        if (_timeLeft <= 0) {
            // Marked before the failure is reported, so an answer that arrives later cannot
            // complete the same login again.
            run->abandoned = true;
            SetFacebookState(FacebookState::Error);
            HandleLoggingIntoFacebookComplete(false, run->onComplete);
            co_return;
        }
        co_yield {};
    }
}

// First link of the chain: stores the player's profile and sends the friends request, which ends
// in OnFacebookFriends. handlersDone stays false on success because that answer is still due.
void SocialManager::OnFacebookMe(const std::shared_ptr<SocialLoginRun>& run, const FacebookSession::Result& result,
                                 const std::optional<FacebookError>& error) {
    if (run->abandoned || run->handlersDone) return;
    if (IsOAuthException(error)) FacebookLogout();
    std::shared_ptr<FacebookProfile> profile;
    if (!IsOAuthException(error) && result) {
        profile = std::make_shared<FacebookProfile>();
        auto id = TextMember(*result, "id");
        profile->id = id.value_or("");
        profile->name = TextMember(*result, "first_name").value_or("");
        profile->fullName = TextMember(*result, "name").value_or("");
        // The id is the one member that is required. Missing names become empty texts, but without
        // an id the profile is dropped and the login fails.
        if (!id) profile.reset();
    }
    if (!profile) {
        run->handlersDone = true;
        LogError("FacebookLogin: Error getting user info, error: " + (error ? error->ToString() : std::string()));
        HandleLoggingIntoFacebookComplete(false, run->onComplete);
        return;
    }
    // Stored before the friends are requested, so the Invalidate at the end of the login registers
    // with this id.
    _fbProfile = profile;
    // The picture loads in a routine of its own, and the login does not wait for it.
    Start(DownloadPictureForProfile(
        profile, SocialPictureSize::Normal,
        [this](const std::shared_ptr<FacebookProfile>& p, std::shared_ptr<engine::Texture2D> t) {
            OnDownloadedFacebookPicture(p, std::move(t));
        }));
    engine::JsonValue parameters = engine::JsonValue::MakeObject();
    // The "installed" member must be asked for by name, since OnFacebookFriends keeps just the
    // friends that have it.
    parameters.GetObject()->Set("fields", engine::JsonValue("id,name,first_name,installed"));
    parameters.GetObject()->Set("limit",
                                engine::JsonValue(std::to_string(Setting("social_facebook_fetch_max_users", 5000))));
    if (FacebookSession* s = FacebookSession::instance())
        s->GraphRequest("me/friends", parameters, HttpMethod::GET,
                        [this, alive = std::weak_ptr<int>(_alive), run](const FacebookSession::Result& r,
                                                                        const std::optional<FacebookError>& e, bool) {
                            if (!alive.expired()) OnFacebookFriends(run, r, e);
                        });
}

// Last link of the chain: filters the friends down to those with the game, swaps them in as
// _fbProfiles and completes the login.
void SocialManager::OnFacebookFriends(const std::shared_ptr<SocialLoginRun>& run, const FacebookSession::Result& result,
                                      const std::optional<FacebookError>& error) {
    if (run->abandoned || run->handlersDone) return;
    run->handlersDone = true;
    auto fail = [&] {
        _fbProfiles.reset();
        // Ready even without friends, and before the completion, whose Invalidate would otherwise
        // return early for as long as a token is held.
        _fbReady = true;
        HandleLoggingIntoFacebookComplete(false, run->onComplete);
    };
    if (IsOAuthException(error)) {
        FacebookLogout();
        fail();
        return;
    }
    const engine::JsonValue* data = result ? result->Find("data") : nullptr;
    if (!data || !data->IsArray()) {
        LogError("FacebookLogin: Error: Could not retreive friends");
        fail();
        return;
    }
    std::vector<std::shared_ptr<FacebookProfile>> working;
    for (const engine::JsonValue& entry : *data->GetArray()) {
        const engine::JsonValue* id = entry.IsObject() ? entry.Find("id") : nullptr;
        if (!id) {
            LogError("FacebookLogin: Unexpected format of FaceBook Friend");
            continue;
        }
        // The presence of "installed" is what counts; its value is not read. Friends without it
        // are normal and skipped without a log.
        if (!id->IsString() || !entry.Find("installed")) continue;
        const std::string key = *id->GetString();
        std::shared_ptr<FacebookProfile> profile;
        // An already known friend keeps the same profile object, so a Friend that points to it
        // sees the refreshed names.
        if (_fbProfiles)
            if (auto it = _fbProfiles->find(key); it != _fbProfiles->end()) profile = it->second;
        if (!profile) {
            profile = std::make_shared<FacebookProfile>();
            profile->id = key;
        }
        profile->name = TextMember(entry, "first_name").value_or("");
        profile->fullName = TextMember(entry, "name").value_or("");
        working.push_back(std::move(profile));
    }
    // Counted before the cut below, so analytics reports the real number and not the number kept.
    const size_t installed = working.size();
    // A negative setting becomes 0 and keeps nobody. Converted to size_t unchanged, -1 would turn
    // into a huge limit and switch the cut off.
    const int32_t keep = std::max(0, Setting("social_facebook_keep_max_users", 200));
    if (working.size() > static_cast<size_t>(keep)) {
        // Ordinal text order: "10" before "9".
        std::stable_sort(working.begin(), working.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
        // With 250 friends and a limit of 200, the 50 with the highest ids go. Sorting first makes
        // the same friends stay each time, whatever order the reply has.
        working.resize(static_cast<size_t>(keep));
    }
    // The map also merges repeated ids, with the later entry winning. Replacing _fbProfiles as a
    // whole drops friends who are no longer in the reply.
    std::map<std::string, std::shared_ptr<FacebookProfile>> profiles;
    for (const auto& profile : working)
        profiles[profile->id] = profile;
    _fbProfiles = std::move(profiles);
    if (Flurry::ShouldLogDailyEvent(Flurry::EVENT_SOCIAL_FACEBOOK_FRIENDS_RETRIEVED))
        Flurry::LogEventWithSeveralParameters(
            Flurry::EVENT_SOCIAL_FACEBOOK_FRIENDS_RETRIEVED, "Total friends;Installed friends",
            Flurry::ConvertFriendCountToBracket(static_cast<int32_t>(data->GetArray()->size())) + ";" +
                Flurry::ConvertFriendCountToBracket(static_cast<int32_t>(installed)));
    // Must precede the completion so that its Invalidate gets past the test for ready friends and
    // can consolidate the new list.
    _fbReady = true;
    HandleLoggingIntoFacebookComplete(true, run->onComplete);
    // Started after the completion, so callers need not wait for pictures.
    DownloadFacebookPictures(*_fbProfiles);
}

void SocialManager::FacebookLogout() {
    if (FacebookSession* session = FacebookSession::instance()) session->Close(true);
    if (_friends) {
        // Friends known through Facebook alone leave the list. One who also has a gcProfile stays
        // and just loses the Facebook profile in the loop below.
        std::erase_if(*_friends, [](const auto& f) { return f->fbProfile && !f->gcProfile; });
        for (const auto& f : *_friends)
            f->fbProfile.reset();
    }
    // Forgetting the consolidated ids makes HasUnconsolidatedFacebookFriends true as soon as a
    // next login brings friends, so they are sent again without waiting for the interval.
    _latestSuccesfullyConsolidatedFacebookIds.reset();
    _fbProfiles.reset();
    _fbProfile.reset();
    // Called once list and profiles have been cut down, so whoever reads them in response sees the
    // state after the logout.
    FriendsDidChange();
    // Clears the Facebook bit and leaves the Game Center bit as it was.
    _consolidationState &= ~FACEBOOK_CONSOLIDATED;
    SocialLogoutListener::OnFacebookLogout();
}
