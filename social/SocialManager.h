#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "foundation/SharedEvent.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "social/FacebookSession.h"
#include "social/SocialBackendExchange.h"
#include "social/SocialFacebookLogin.h"
#include "social/SocialFriends.h"
#include "social/SocialGameCenter.h"
#include "social/SocialPictures.h"
#include "social/SocialReports.h"
#include "social/backend/SocialBackendClient.h"
#include "social/records/Friend.h"
#include "storage/save/AppRefresh.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The one owner of the player's social state: the own profiles, the friends who
// play the game merged from the social network and Game Center, their pictures,
// the social-network login, and the traffic with the social backend (registration,
// friend consolidation, score reports, pokes, brags, announcements). Everything
// runs on the main thread as routines on the shared runner. The jobs are parts the
// manager owns and calls: the friend list (SocialFriends), the pictures
// (SocialPictures), the social-network login (SocialFacebookLogin), the Game Center
// sign-in (SocialGameCenter), the registration and consolidation with the backend
// (SocialBackendExchange) and the reports (SocialReports).
class SocialManager final : private SocialPictures::Host,
                            private SocialFacebookLogin::Host,
                            private SocialGameCenter::Host,
                            private SocialBackendExchange::Host {
public:
    using FacebookState = SocialFacebookLogin::State;
    using FacebookPermissionCheckState = SocialFacebookLogin::PermissionCheckState;
    using SocialPictureSize = SocialPictures::Size;
    using WWWRequestResult = Social::WWWRequestResult;
    using FacebookPermissionCheck = SocialFacebookLogin::PermissionCheck;

    static constexpr int32_t FACEBOOK_CONSOLIDATED = SocialBackendExchange::FACEBOOK_CONSOLIDATED;
    static constexpr int32_t GAMECENTER_CONSOLIDATED = SocialBackendExchange::GAMECENTER_CONSOLIDATED;

    static constexpr const char* REGISTER_DEVICE_URL = SocialBackendExchange::REGISTER_DEVICE_URL;
    static constexpr const char* CONSOLIDATE_FRIENDS_URL = SocialBackendExchange::CONSOLIDATE_FRIENDS_URL;
    static constexpr const char* REPORT_SCORE_URL = SocialReports::REPORT_SCORE_URL;
    static constexpr const char* UPDATE_FRIEND_SCORES_URL = SocialReports::UPDATE_FRIEND_SCORES_URL;
    static constexpr const char* POKE_URL = SocialReports::POKE_URL;
    static constexpr const char* BRAG_URL = SocialReports::BRAG_URL;
    static constexpr const char* ANNOUNCE_URL = SocialReports::ANNOUNCE_URL;
    static constexpr const char* UNREGISTER_DEVICE_URL = SocialBackendExchange::UNREGISTER_DEVICE_URL;
    static constexpr const char* NOTIFICATION_SOUND_NAME = "cpush.wav";
    static constexpr const char* LAST_REGISTER_TIME_KEY = SocialBackendExchange::LAST_REGISTER_TIME_KEY;
    static constexpr const char* LAST_REGISTER_DATA_KEY = SocialBackendExchange::LAST_REGISTER_DATA_KEY;
    static constexpr float LOGIN_BUDGET_SECONDS = SocialFacebookLogin::LOGIN_BUDGET_SECONDS;

    using Completed = std::function<void(bool success)>;
    using FriendList = std::vector<std::shared_ptr<Friend>>;

    // Creates the manager on first use; none once the application quits.
    static SocialManager* instance();
    static SocialManager* existing();
    static void Init();
    static void OnApplicationQuit();
    // Drops the manager and the quitting flag (tests).
    static void ResetForTests();
    ~SocialManager();

    // ---- friends
    FriendList FriendsSortedByScore() const;
    FriendList FriendsSortedByCash();
    std::shared_ptr<Friend> FindFriend(int32_t userid) const;
    void CollectFriendReward(Friend& f);
    // The larger of the games to cash in and `max`, as the callers rely on.
    int32_t CashIn(Friend& f, int32_t max);
    int32_t CashInAll(int32_t maxPerFriend);
    void SetPokeFirstTime(Friend& f);
    const FriendList* friends() const { return _friends.list() ? &*_friends.list() : nullptr; }
    // The friends a consolidation would have brought, without the backend (tests, benchmarks).
    void ReplaceFriendsForTests(FriendList friends) { _friends.Replace(std::move(friends)); }
    void FriendsDidChange();
    void FriendConsolidationDidFinish(bool success);
    int32_t consolidationState() const { return _backend.consolidationState(); }
    bool AreFacebookFriendsConsolidated() const { return (consolidationState() & FACEBOOK_CONSOLIDATED) != 0; }
    bool consolidatedFriendsCompleted() const { return _backend.consolidatedFriendsCompleted(); }
    // These four take subscriptions from any thread; they are raised on the main thread.
    static SharedEvent<>& friendsChangedHandler();
    SharedEvent<bool> friendsConsolidatedHandler;
    SharedEvent<bool> onRegisterUserCompleted;

    // ---- own identity
    int32_t localUserId() const { return _backend.userid(); }
    std::shared_ptr<engine::Texture2D> localUserImage() const;
    std::string localUserRealName() const;
    std::string localDisplayName() const;
    engine::Event<> localUserUpdated;
    const std::shared_ptr<FacebookProfile>& facebookProfile() const { return _login.profile(); }
    bool HasFacebookProfile() const { return _login.profile() != nullptr; }
    const std::shared_ptr<GameCenterProfile>& gamecenterProfile() const { return _gameCenter.profile(); }
    const std::map<std::string, std::shared_ptr<FacebookProfile>>* facebookFriends() const {
        return _login.friendProfiles() ? &*_login.friendProfiles() : nullptr;
    }

    // ---- pictures
    engine::Routine DownloadPictureForProfile(
        std::shared_ptr<FacebookProfile> profile, SocialPictureSize size,
        std::function<void(const std::shared_ptr<FacebookProfile>&, std::shared_ptr<engine::Texture2D>)> handler);
    void DownloadLargePictureForUser(
        const std::shared_ptr<Friend>& f,
        std::function<void(const std::shared_ptr<Friend>&, std::shared_ptr<engine::Texture2D>)> handler);
    void DownloadFacebookPictures(const std::map<std::string, std::shared_ptr<FacebookProfile>>& profiles);
    void OnDownloadedFacebookPicture(const std::shared_ptr<FacebookProfile>& profile,
                                     std::shared_ptr<engine::Texture2D> picture);
    static SharedEvent<const std::shared_ptr<FacebookProfile>&>& facebookPictureDownloadedHandler();
    bool pausePhotoDownloading() const { return _pictures.paused(); }
    void SetPausePhotoDownloading(bool value);
    // The picture path of one profile id; none unless the id is all digits.
    static std::optional<std::string> PictureAddress(const std::string& baseUrl, const std::string& id,
                                                     SocialPictureSize size);
    // The largest side a picture of that size is taken with: the network answers
    // about the size asked for, and a picture far beyond it is refused unread.
    static int32_t PictureMaxSide(SocialPictureSize size);

    // ---- Game Center
    void InitGameCenter();
    void OnGameCenterAuthentication(bool hasLoginView, int32_t errorCode, const std::optional<std::string>& error);
    void ClearGameCenter();
    bool gamecenterIsLoggedIn() const;
    bool gamecenterIsLoggedOut() const;

    // ---- the social-network login
    bool FacebookLogin(Completed onComplete);
    void FacebookLogout();
    FacebookState facebookState() const { return _login.state(); }
    void SetFacebookState(FacebookState state);
    engine::Event<> facebookStateChanged;
    bool facebookIsLoggedIn() const;
    bool HasFacebookAccessToken() const;
    bool isRunningFacebookLogin = false;
    static bool facebookDialogsSupported() { return true; }
    static bool IsOAuthException(const std::optional<Tessal::Common::Plugins::Facebook::FacebookError>& error);
    Tessal::Common::Plugins::Facebook::FacebookSession* CreateFacebookSessionIfNeeded();
    void OnFacebookSessionStatusChanged(Tessal::Common::Plugins::Facebook::FacebookSession::State status,
                                        const std::optional<Tessal::Common::Plugins::Facebook::FacebookError>& error);
    // The login's waiting budget: real time passes only in short, focused frames.
    void ResetTimeLeft();
    void UpdateTimeLeft();
    float timeLeft() const { return _login.timeLeft(); }
    bool facebookReady() const { return _login.ready(); }

    // ---- the social backend
    void Invalidate();
    bool ShouldRegisterUser();
    void RegisterUser(Completed registerUserCompleted);
    bool isRegisterUserCompleted() const { return _backend.isRegisterUserCompleted(); }
    using RegisterParams = SocialBackendExchange::RegisterParams;
    RegisterParams FetchRegisterUserParams() const;
    int32_t GetCurrentRank() const;
    bool ShouldConsolidateFriends() const;
    void ConsolidateFriends(Completed consolidateFriendsCompleted);
    bool HasUnconsolidatedFacebookFriends() const;
    std::string GetFBListAsStringAndSaveAsPreConsolidated();
    void OnRemoteNotificationsEnabled(const std::optional<std::string>& deviceToken,
                                      const std::optional<std::string>& oldDeviceToken);
    void FireAndForgetUnregisterDevice(const std::string& token);
    void UnregisterDevice(Completed completionHandler);
    void UpdateRemoteNotificationControl(bool newValue);
    bool requestInvolvingDevicetokenInProgress = false;
    bool canUnregisterDevice = false;

    // ---- reports
    void ReportScore(int32_t newScore, bool isNewHighscore);
    static TimeSpan GetForceReportScoreTimeSpan();
    void UpdateFriendScores(Completed updateFriendsScoresCompleted);
    void Poke(Friend& f);
    std::optional<std::string> GetNameForRelation(const Friend& f) const;
    void BragFacebook(const FriendList& friends);
    void BragNotify(int32_t oldScore, const FriendList& friends);
    void AnnounceToFriends(int32_t relationsMask);
    void RecommendAppFacebook();
    static std::string GetDeviceTypeString() { return SocialReports::GetDeviceTypeString(); }
    void InitAchievements();
    void ReportAchievement(const std::string& achievementId, float percentCompleted);

    // ---- reactions to the rest of the game
    void OnApplicationFocus(bool hasFocus) { _login.SetAppHasFocus(hasFocus); }
    void OnApplicationResume();
    void OnAgeRestrictionChanged();
    void OnAppRefreshed(RefreshType type);

    static void LogError(const std::string& message);
    // An online setting as a whole number; the default when missing or no number.
    static int32_t Setting(std::string_view key, int32_t fallback);

private:
    SocialManager();
    void Create();
    void EnableRemoteNotifications();
    // The owner's side of its parts.
    engine::RoutineHandle Start(engine::Routine routine) override;
    void LogOut() override { FacebookLogout(); }
    void RunBackendCycle() override { Invalidate(); }
    void LocalUserDidChange() override;
    void FriendsChanged() override { FriendsDidChange(); }
    void ConsolidationFinished(bool success) override { FriendConsolidationDidFinish(success); }
    void GameCenterProfileMade() override { InitAchievements(); }

    bool _paused = false;
    // Declared in the order they use each other.
    SocialFriends _friends;
    SocialPictures _pictures{*this};
    SocialFacebookLogin _login{*this, _pictures, isRunningFacebookLogin, facebookStateChanged};
    SocialGameCenter _gameCenter{*this};
    SocialBackendExchange _backend{*this,
                                   {_login.profile(), _login.friendProfiles(), _friends, onRegisterUserCompleted,
                                    requestInvolvingDevicetokenInProgress, canUnregisterDevice}};
    SocialReports _reports{{_friends, _login.profile(), _gameCenter.profile(), _backend.userid()}};
    std::vector<engine::Connection> _connections;
    std::vector<engine::RoutineHandle> _routines;
};
