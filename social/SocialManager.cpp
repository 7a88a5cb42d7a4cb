/*
 * Ties the social parts together: most methods hand straight on to the part that does the job, and
 * the code with decisions of its own is the lifetime, the backend cycle, the logout and the
 * reactions to the application. The single instance is made on first use and subscribes to the
 * application's events in Create. Invalidate is the centre: sign-ins, refreshes and new device
 * tokens lead to it, and it registers the user and consolidates the friends when the backend part
 * says so. It can be called at any time, since it returns early while a login is still pending and
 * is run again when that login ends.
 */
#include "social/SocialManager.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Event.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "localization/Localized.h"
#include "platform/notifications/RemoteNotificationControl.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "social/SocialSetting.h"
#include "social/gamecenter/SocialManagerIOS.h"
#include "social/hooks/SocialOutbound.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/PreferencesSave.h"

#include <utility>

namespace {

// The creating flag covers the time when the constructor runs and the instance pointer is still
// empty: a call to instance() from there gets null instead of building a second manager.
struct Shared {
    std::unique_ptr<SocialManager> instance;
    bool quitting = false;
    bool creating = false;
};
// Built on first call, so it is ready even when another file's static initialisation asks for the
// manager.
Shared& S() {
    static Shared shared;
    return shared;
}

bool OnIOS() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
}

} // namespace

SocialManager::SocialManager() = default;

// Runs before the members are destroyed, so the routines are stopped while the parts they work on
// still exist.
SocialManager::~SocialManager() {
    for (engine::RoutineHandle& routine : _routines)
        Tessal::Common::Utility::CoroutineUtil::StopCoroutine(routine);
}

SocialManager* SocialManager::instance() {
    Init();
    return S().instance.get();
}

// Never creates, which suits callbacks that may arrive before the manager exists or after it is
// gone.
SocialManager* SocialManager::existing() {
    return S().instance.get();
}

void SocialManager::Init() {
    Shared& s = S();
    if (s.instance || s.quitting || s.creating) return;
    s.creating = true;
    // The pointer is stored before Create runs, so code reached from Create already finds the
    // manager through instance() or existing().
    s.instance.reset(new SocialManager());
    s.instance->Create();
    s.creating = false;
}

// Only bars a new manager from being made. One that already exists stays, and instance() keeps
// returning it.
void SocialManager::OnApplicationQuit() {
    S().quitting = true;
}

void SocialManager::ResetForTests() {
    S().instance.reset();
    S().quitting = false;
    SocialManagerIOS::ResetForTests();
}

// The order counts: the application's events are subscribed first, then the session is made, then
// a login starts if a token is held. The closing Invalidate serves the player without a token;
// with one it returns early until the login is ready, and the login calls it again.
void SocialManager::Create() {
    _connections.push_back(
        engine::Application::focusChanged().Subscribe([this](bool focused) { OnApplicationFocus(focused); }));
    _connections.push_back(engine::Application::pauseChanged().Subscribe([this](bool paused) {
        // Only a return from a pause is a resume, not the first report at launch.
        if (paused)
            _paused = true;
        else if (std::exchange(_paused, false))
            OnApplicationResume();
    }));
    _connections.push_back(engine::Application::quitting().Subscribe([] { OnApplicationQuit(); }));
    _connections.push_back(Info::AgeRestriction::restrictionChanged().Subscribe([this] { OnAgeRestrictionChanged(); }));
    _connections.push_back(AppRefresh::hasRefreshed.Subscribe([this](RefreshType type) { OnAppRefreshed(type); }));
    CreateFacebookSessionIfNeeded();
    if (PreferencesSave::remoteNotificationsEnabled()) EnableRemoteNotifications();
    _connections.push_back(
        facebookPictureDownloadedHandler().Subscribe([this](const std::shared_ptr<FacebookProfile>& profile) {
            // Compares the objects, not the ids: the player's own profile raises localUserUpdated,
            // any other is passed to the friends. The Game Center photos below are split the same
            // way.
            if (profile == _login.profile())
                LocalUserDidChange();
            else
                _friends.ProfileUpdated(profile);
        }));
    _connections.push_back(SocialManagerIOS::playerPhotoDownloadedHandler().Subscribe(
        [this](const std::shared_ptr<GameCenterProfile>& profile) {
            if (profile == _gameCenter.profile())
                LocalUserDidChange();
            else
                _friends.ProfileUpdated(profile);
        }));
    if (HasFacebookAccessToken()) FacebookLogin({});
    Invalidate();
}

// The callback looks the manager up instead of capturing it, so an answer that comes after the
// manager is gone does nothing.
void SocialManager::EnableRemoteNotifications() {
    RemoteNotificationControl::Enable(
        [](const std::optional<std::string>& token, const std::optional<std::string>& old) {
            if (SocialManager* m = existing()) m->OnRemoteNotificationsEnabled(token, old);
        },
        NOTIFICATION_SOUND_NAME);
}

// Keeps the handle of every routine the parts start through the host, so that the destructor can
// stop those still running. Cleaning up happens only here, so finished handles stay in the list
// until the next start.
engine::RoutineHandle SocialManager::Start(engine::Routine routine) {
    // Finished handles are dropped now and then so the list stays short.
    std::erase_if(_routines, [](const engine::RoutineHandle& h) { return !engine::Routines::IsRunning(h); });
    engine::RoutineHandle handle = Tessal::Common::Utility::CoroutineUtil::StartCoroutine(std::move(routine));
    _routines.push_back(handle);
    return handle;
}

void SocialManager::LogError(const std::string& message) {
    engine::Debug::LogError(message);
}

int32_t SocialManager::Setting(std::string_view key, int32_t fallback) {
    return Social::Setting(key, fallback);
}

// The event belongs to the program, not to the instance: listeners can subscribe before a manager
// exists, and their subscriptions outlast ResetForTests.
SharedEvent<>& SocialManager::friendsChangedHandler() {
    static SharedEvent<> event;
    return event;
}

SharedEvent<const std::shared_ptr<FacebookProfile>&>& SocialManager::facebookPictureDownloadedHandler() {
    return SocialPictures::downloaded();
}

// ---- friends

SocialManager::FriendList SocialManager::FriendsSortedByScore() const {
    return _friends.SortedByScore();
}

SocialManager::FriendList SocialManager::FriendsSortedByCash() {
    return _friends.SortedByCash();
}

std::shared_ptr<Friend> SocialManager::FindFriend(int32_t userid) const {
    return _friends.FindFriend(userid);
}

void SocialManager::CollectFriendReward(Friend& f) {
    _friends.CollectReward(f);
}

int32_t SocialManager::CashIn(Friend& f, int32_t max) {
    return _friends.CashIn(f, max);
}

int32_t SocialManager::CashInAll(int32_t maxPerFriend) {
    return _friends.CashInAllFriends(maxPerFriend);
}

void SocialManager::SetPokeFirstTime(Friend& f) {
    _friends.SetPokeFirstTime(f);
}

void SocialManager::FriendsDidChange() {
    if (friendsChangedHandler().HasSubscribers()) friendsChangedHandler().Invoke();
}

// Those waiting for the consolidation hear its result first, then the friends' listeners are told,
// after a failure as well.
void SocialManager::FriendConsolidationDidFinish(bool success) {
    if (friendsConsolidatedHandler.HasSubscribers()) friendsConsolidatedHandler.Invoke(success);
    FriendsDidChange();
}

// ---- own identity

std::shared_ptr<engine::Texture2D> SocialManager::localUserImage() const {
    // The Facebook profile wins even while its picture is still missing: the result is then null,
    // not the Game Center photo.
    if (_login.profile()) return _login.profile()->image;
    if (_gameCenter.profile()) return _gameCenter.profile()->image;
    return nullptr;
}

// Game Center is left out here, unlike in localDisplayName. A player signed in only there gets the
// generic name from this method and the Game Center display name from the other.
std::string SocialManager::localUserRealName() const {
    if (_login.profile()) return _login.profile()->name;
    return Localization::Localized("PLAYER_GENERIC_NAME");
}

std::string SocialManager::localDisplayName() const {
    if (_login.profile()) return _login.profile()->name;
    if (_gameCenter.profile()) return _gameCenter.profile()->displayName;
    return Localization::Localized("PLAYER_SELF_REFERENCE");
}

void SocialManager::LocalUserDidChange() {
    if (localUserUpdated.HasSubscribers()) localUserUpdated.Invoke();
}

// ---- pictures

std::optional<std::string> SocialManager::PictureAddress(const std::string& baseUrl, const std::string& id,
                                                         SocialPictureSize size) {
    return SocialPictures::PictureAddress(baseUrl, id, size);
}

int32_t SocialManager::PictureMaxSide(SocialPictureSize size) {
    return SocialPictures::PictureMaxSide(size);
}

engine::Routine SocialManager::DownloadPictureForProfile(
    std::shared_ptr<FacebookProfile> profile, SocialPictureSize size,
    std::function<void(const std::shared_ptr<FacebookProfile>&, std::shared_ptr<engine::Texture2D>)> handler) {
    return _pictures.DownloadPictureForProfile(std::move(profile), size, std::move(handler));
}

void SocialManager::OnDownloadedFacebookPicture(const std::shared_ptr<FacebookProfile>& profile,
                                                std::shared_ptr<engine::Texture2D> picture) {
    _pictures.OnDownloadedFacebookPicture(profile, std::move(picture));
}

void SocialManager::DownloadLargePictureForUser(
    const std::shared_ptr<Friend>& f,
    std::function<void(const std::shared_ptr<Friend>&, std::shared_ptr<engine::Texture2D>)> handler) {
    _pictures.DownloadLargePictureForUser(f, std::move(handler));
}

void SocialManager::DownloadFacebookPictures(const std::map<std::string, std::shared_ptr<FacebookProfile>>& profiles) {
    _pictures.DownloadFacebookPictures(profiles);
}

void SocialManager::SetPausePhotoDownloading(bool value) {
    _pictures.SetPaused(value);
}

// ---- Game Center

void SocialManager::InitGameCenter() {
    _gameCenter.Init();
}

void SocialManager::OnGameCenterAuthentication(bool hasLoginView, int32_t errorCode,
                                               const std::optional<std::string>& error) {
    _gameCenter.OnGameCenterAuthentication(hasLoginView, errorCode, error);
}

// The profile goes first, so a photo still on its way no longer matches the held profile and is
// dropped when it arrives.
void SocialManager::ClearGameCenter() {
    _gameCenter.ForgetProfile();
    _friends.DropGameCenter();
    _gameCenter.ClearFriends();
    _backend.ForgetConsolidated(GAMECENTER_CONSOLIDATED);
}

bool SocialManager::gamecenterIsLoggedIn() const {
    return _gameCenter.IsLoggedIn();
}

bool SocialManager::gamecenterIsLoggedOut() const {
    return SocialGameCenter::IsLoggedOut();
}

// ---- the social-network login

bool SocialManager::FacebookLogin(Completed onComplete) {
    return _login.Login(std::move(onComplete));
}

// The session is closed first, then the friends, the consolidated ids and the profiles are
// dropped, and only then are the friends' listeners told, so they read the reduced list. The
// consolidated flag is cleared after those listeners have run, so they should not rely on
// AreFacebookFriendsConsolidated during the call.
void SocialManager::FacebookLogout() {
    _login.CloseSession();
    _friends.DropFacebook();
    _backend.ForgetConsolidatedFacebookIds();
    _login.ForgetProfiles();
    FriendsDidChange();
    _backend.ForgetConsolidated(FACEBOOK_CONSOLIDATED);
    SocialLogoutListener::OnFacebookLogout();
}

void SocialManager::SetFacebookState(FacebookState state) {
    _login.SetFacebookState(state);
}

bool SocialManager::facebookIsLoggedIn() const {
    return SocialFacebookLogin::IsLoggedIn();
}

bool SocialManager::HasFacebookAccessToken() const {
    return _login.HasAccessToken();
}

bool SocialManager::IsOAuthException(const std::optional<Tessal::Common::Plugins::Facebook::FacebookError>& error) {
    return SocialFacebookLogin::IsOAuthException(error);
}

Tessal::Common::Plugins::Facebook::FacebookSession* SocialManager::CreateFacebookSessionIfNeeded() {
    return _login.CreateSessionIfNeeded();
}

void SocialManager::OnFacebookSessionStatusChanged(
    Tessal::Common::Plugins::Facebook::FacebookSession::State status,
    const std::optional<Tessal::Common::Plugins::Facebook::FacebookError>& error) {
    _login.OnSessionStatusChanged(status, error);
}

void SocialManager::ResetTimeLeft() {
    _login.ResetTimeLeft();
}

void SocialManager::UpdateTimeLeft() {
    _login.UpdateTimeLeft();
}

// ---- the social backend

void SocialManager::Invalidate() {
    // On iOS the cycle waits for Game Center; its sign-in runs it again when done.
    if (OnIOS()) {
        // Null once the application is quitting; the wait for Game Center is then skipped.
        SocialManagerIOS* ios = SocialManagerIOS::instance();
        if (ios && !ios->IsDoneAuthenticating()) return;
    }
    // The login calls again once its friends are answered.
    if (HasFacebookAccessToken() && !_login.ready()) return;
    // Registration is only started here, with no completion callback, and the consolidation check
    // below does not wait for its answer.
    if (ShouldRegisterUser()) RegisterUser({});
    if (ShouldConsolidateFriends()) {
        ConsolidateFriends([this](bool success) {
            // The mask is built when the answer arrives, from the networks signed in at that
            // moment. With Facebook logged in and Game Center logged out, a success notes
            // FACEBOOK_CONSOLIDATED alone; a failure notes 0.
            int32_t consolidated = 0;
            if (success) {
                if (facebookIsLoggedIn()) consolidated |= FACEBOOK_CONSOLIDATED;
                if (SocialManagerIOS::isInstanced() &&
                    SocialManagerIOS::instance()->gameCenterState() == SocialManagerIOS::GCState::LoggedIn)
                    consolidated |= GAMECENTER_CONSOLIDATED;
            }
            _backend.NoteConsolidated(consolidated);
        });
    } else if (friendsConsolidatedHandler.HasSubscribers()) {
        // Nothing has to be asked, so anyone waiting for a consolidation is told of success at
        // once. The friends' listeners are not called, as the list has not changed.
        friendsConsolidatedHandler.Invoke(true);
    }
}

bool SocialManager::ShouldRegisterUser() {
    return _backend.ShouldRegisterUser();
}

void SocialManager::RegisterUser(Completed registerUserCompleted) {
    _backend.RegisterUser(std::move(registerUserCompleted));
}

SocialManager::RegisterParams SocialManager::FetchRegisterUserParams() const {
    return _backend.FetchRegisterUserParams();
}

int32_t SocialManager::GetCurrentRank() const {
    return SocialBackendExchange::GetCurrentRank();
}

bool SocialManager::ShouldConsolidateFriends() const {
    return _backend.ShouldConsolidateFriends();
}

void SocialManager::ConsolidateFriends(Completed consolidateFriendsCompleted) {
    _backend.ConsolidateFriends(std::move(consolidateFriendsCompleted));
}

bool SocialManager::HasUnconsolidatedFacebookFriends() const {
    return _backend.HasUnconsolidatedFacebookFriends();
}

std::string SocialManager::GetFBListAsStringAndSaveAsPreConsolidated() {
    return _backend.GetFBListAsStringAndSaveAsPreConsolidated();
}

// Only the old token is used here. It is handed to the backend part before the cycle runs, and the
// cycle then decides through ShouldRegisterUser whether to register again.
void SocialManager::OnRemoteNotificationsEnabled(const std::optional<std::string>&,
                                                 const std::optional<std::string>& oldDeviceToken) {
    _backend.ForgetOldDeviceToken(oldDeviceToken);
    Invalidate();
}

void SocialManager::FireAndForgetUnregisterDevice(const std::string& token) {
    SocialBackendExchange::FireAndForgetUnregisterDevice(token);
}

void SocialManager::UnregisterDevice(Completed completionHandler) {
    _backend.UnregisterDevice(std::move(completionHandler));
}

void SocialManager::UpdateRemoteNotificationControl(bool newValue) {
    if (newValue) {
        // Set before the request goes out. The backend part is built with this flag and
        // canUnregisterDevice, so both are shared with it.
        requestInvolvingDevicetokenInProgress = true;
        EnableRemoteNotifications();
        return;
    }
    // The saved preference must still be on at this point: a caller that stores it as off before
    // calling gets no unregistration. The callback clears the flag whether or not the request
    // succeeded.
    if (PreferencesSave::remoteNotificationsEnabled() && canUnregisterDevice)
        UnregisterDevice([this](bool) { requestInvolvingDevicetokenInProgress = false; });
}

// ---- reports

void SocialManager::ReportScore(int32_t newScore, bool isNewHighscore) {
    _reports.ReportScore(newScore, isNewHighscore);
}

TimeSpan SocialManager::GetForceReportScoreTimeSpan() {
    return SocialReports::GetForceReportScoreTimeSpan();
}

void SocialManager::UpdateFriendScores(Completed updateFriendsScoresCompleted) {
    _reports.UpdateFriendScores(std::move(updateFriendsScoresCompleted));
}

void SocialManager::Poke(Friend& f) {
    _reports.Poke(f);
}

std::optional<std::string> SocialManager::GetNameForRelation(const Friend& f) const {
    return _reports.GetNameForRelation(f);
}

void SocialManager::BragFacebook(const FriendList& friends) {
    _reports.BragFacebook(friends);
}

void SocialManager::BragNotify(int32_t oldScore, const FriendList& friends) {
    _reports.NotifyBrag(oldScore, friends);
}

void SocialManager::AnnounceToFriends(int32_t relationsMask) {
    _reports.AnnounceToFriends(relationsMask);
}

void SocialManager::RecommendAppFacebook() {
    _reports.RecommendAppFacebook();
}

// Runs each time a Game Center profile is made, not once per launch: a renewed profile of the same
// player leads here again through GameCenterProfileMade.
void SocialManager::InitAchievements() {
    _reports.InitAchievements();
}

void SocialManager::ReportAchievement(const std::string& achievementId, float percentCompleted) {
    _reports.ReportAchievement(achievementId, percentCompleted);
}

// ---- reactions

void SocialManager::OnApplicationResume() {
    // An empty callback is passed because nothing here waits for the result; the login runs the
    // backend cycle itself when its friends are answered.
    if (HasFacebookAccessToken()) FacebookLogin({});
    // Asks again only when notifications are wanted but no device token is held. With a token in
    // hand, a resume sends no new request.
    if (PreferencesSave::remoteNotificationsEnabled() && RemoteNotificationControl::GetDeviceToken().empty())
        EnableRemoteNotifications();
}

void SocialManager::OnAgeRestrictionChanged() {
    // Lifting the restriction changes nothing here: the player is not logged in again by this
    // method.
    if (!Info::AgeRestriction::isRestricted()) return;
    FacebookLogout();
    SocialTournament::RefreshTournament();
}

void SocialManager::OnAppRefreshed(RefreshType type) {
    // The logout comes before the cycle below, so a data refresh with a reward to pay out runs
    // that cycle without the Facebook friends.
    if (AppRefresh::HasFlag(type, RefreshType::Data) && FacebookRewardsInfo::CanPayoutReward()) FacebookLogout();
    if (AppRefresh::HasFlag(type, RefreshType::Data) || AppRefresh::HasFlag(type, RefreshType::UI)) {
        // Forgotten before Invalidate so that the earlier consolidation does not stand in for a
        // new one. A refresh with neither the Data nor the UI flag leaves it in place and starts
        // no cycle.
        _backend.ForgetConsolidationCompleted();
        Invalidate();
    }
}
