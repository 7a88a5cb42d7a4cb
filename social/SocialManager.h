#pragma once
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "foundation/SharedEvent.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "social/FacebookSession.h"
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

namespace engine {
class Texture2D;
}
struct SocialLoginRun;

// The one owner of the player's social state: the own profiles, the friends who
// play the game merged from the social network and Game Center, their pictures,
// the social-network login, and the traffic with the social backend (registration,
// friend consolidation, score reports, pokes, brags, announcements). Everything
// runs on the main thread as routines on the shared runner.
class SocialManager {
public:
    enum class FacebookState : int32_t { None = 0, Error = 1, LoggingIn = 2, LoggedIn = 3, Opening = 4 };
    enum class FacebookPermissionCheckState : int32_t { Waiting = 0, Ok = 1, Missing = 2, LoggedOut = 3, Error = 4 };
    enum class SocialPictureSize : int32_t { Normal = 0, Large = 1 };
    using WWWRequestResult = Social::WWWRequestResult;
    struct FacebookPermissionCheck {
        FacebookPermissionCheckState state = FacebookPermissionCheckState::Waiting;
    };

    static constexpr int32_t FACEBOOK_CONSOLIDATED = 1;
    static constexpr int32_t GAMECENTER_CONSOLIDATED = 2;

    static constexpr const char* REGISTER_DEVICE_URL = "/register2.php?android";
    static constexpr const char* CONSOLIDATE_FRIENDS_URL = "/friends2.php?android";
    static constexpr const char* REPORT_SCORE_URL = "/report2.php?android";
    static constexpr const char* UPDATE_FRIEND_SCORES_URL = "/scores2.php?android";
    static constexpr const char* POKE_URL = "/poke.php?android";
    static constexpr const char* BRAG_URL = "/brag.php?android";
    static constexpr const char* ANNOUNCE_URL = "/announce.php?android";
    static constexpr const char* UNREGISTER_DEVICE_URL = "/unregisterdevice.php?android";
    static constexpr const char* NOTIFICATION_SOUND_NAME = "cpush.wav";
    static constexpr const char* LAST_REGISTER_TIME_KEY = "socmanlastregtime";
    static constexpr const char* LAST_REGISTER_DATA_KEY = "socmanlastregdata";
    static constexpr float LOGIN_BUDGET_SECONDS = 10;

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
    const FriendList* friends() const { return _friends ? &*_friends : nullptr; }
    // The friends a consolidation would have brought, without the backend (tests, benchmarks).
    void ReplaceFriendsForTests(FriendList friends) { _friends = std::move(friends); }
    void FriendsDidChange();
    void FriendConsolidationDidFinish(bool success);
    int32_t consolidationState() const { return _consolidationState; }
    bool AreFacebookFriendsConsolidated() const { return (_consolidationState & FACEBOOK_CONSOLIDATED) != 0; }
    bool consolidatedFriendsCompleted() const { return _consolidatedFriendsCompleted; }
    // These four take subscriptions from any thread; they are raised on the main thread.
    static SharedEvent<>& friendsChangedHandler();
    SharedEvent<bool> friendsConsolidatedHandler;
    SharedEvent<bool> onRegisterUserCompleted;

    // ---- own identity
    int32_t localUserId() const { return _userid; }
    std::shared_ptr<engine::Texture2D> localUserImage() const;
    std::string localUserRealName() const;
    std::string localDisplayName() const;
    engine::Event<> localUserUpdated;
    const std::shared_ptr<FacebookProfile>& facebookProfile() const { return _fbProfile; }
    bool HasFacebookProfile() const { return _fbProfile != nullptr; }
    const std::shared_ptr<GameCenterProfile>& gamecenterProfile() const { return _gcProfile; }
    const std::map<std::string, std::shared_ptr<FacebookProfile>>* facebookFriends() const {
        return _fbProfiles ? &*_fbProfiles : nullptr;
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
    bool pausePhotoDownloading() const { return _pausePhotoDownloading; }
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
    FacebookState facebookState() const { return _fbState; }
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
    float timeLeft() const { return _timeLeft; }
    bool facebookReady() const { return _fbReady; }

    // ---- the social backend
    void Invalidate();
    bool ShouldRegisterUser();
    void RegisterUser(Completed registerUserCompleted);
    bool isRegisterUserCompleted() const { return _registerUserCompleted; }
    struct RegisterParams {
        std::string fbid, gcid, deviceToken, bundleVersion, highestScore, registerUserData, timezone, locale;
    };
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
    static std::string GetDeviceTypeString() { return "Android Device"; }
    void InitAchievements();
    void ReportAchievement(const std::string& achievementId, float percentCompleted);

    // ---- reactions to the rest of the game
    void OnApplicationFocus(bool hasFocus) { _appHasFocus = hasFocus; }
    void OnApplicationResume();
    void OnAgeRestrictionChanged();
    void OnAppRefreshed(RefreshType type);

    static void LogError(const std::string& message);
    // An online setting as a whole number; the default when missing or no number.
    static int32_t Setting(std::string_view key, int32_t fallback);

private:
    SocialManager();
    void Create();
    engine::RoutineHandle Start(engine::Routine routine);
    void SaveStatus(const Friend& f);
    void HandleLoggingIntoFacebookComplete(bool success, const Completed& onComplete);
    engine::Routine FacebookLoginRoutine(Completed onComplete);
    engine::Routine FacebookCheckPermissionsAsync(std::shared_ptr<FacebookPermissionCheck> check);
    void OnFacebookMe(const std::shared_ptr<SocialLoginRun>& run,
                      const Tessal::Common::Plugins::Facebook::FacebookSession::Result& result,
                      const std::optional<Tessal::Common::Plugins::Facebook::FacebookError>& error);
    void OnFacebookFriends(const std::shared_ptr<SocialLoginRun>& run,
                           const Tessal::Common::Plugins::Facebook::FacebookSession::Result& result,
                           const std::optional<Tessal::Common::Plugins::Facebook::FacebookError>& error);
    engine::Routine DownloadFacebookPicturesRoutine(std::vector<std::shared_ptr<FacebookProfile>> profiles,
                                                    int32_t context);
    void WWWRegisterUserCompleted(WWWRequestResult result, const std::optional<std::string>& output,
                                  const Completed& cookie);
    void WWWConsolidateFriendsCompleted(WWWRequestResult result, const std::optional<std::string>& output,
                                        const Completed& cookie);
    void WWWUpdateFriendScoresCompleted(WWWRequestResult result, const std::optional<std::string>& output,
                                        const Completed& cookie);
    void ShowFeedDialog(const std::string& name, const std::string& caption, const std::string& description, bool brag);

    float _lastConsolidateFriendCompleteTime = 0;
    std::optional<std::vector<std::string>> _latestPreConsolidationFacebookIds;
    std::optional<std::vector<std::string>> _latestSuccesfullyConsolidatedFacebookIds;
    std::optional<std::string> _tempRegisterUserData;
    bool _appHasFocus = true;
    bool _paused = false;
    int32_t _userid = 0;
    std::string _lastFacebookLoginLocation = "unset";
    bool _registerUserCompleted = false;
    std::shared_ptr<FacebookProfile> _fbProfile;
    std::shared_ptr<GameCenterProfile> _gcProfile;
    std::optional<FriendList> _friends;
    std::optional<std::map<std::string, std::shared_ptr<FacebookProfile>>> _fbProfiles;
    bool _fbReady = false;
    DateTime _lastFriendScoreUpdateTimestamp = DateTime(0);
    bool _didAddAuthenticationHandlerToGameCenter = false;
    FacebookState _fbState = FacebookState::None;
    bool _didAddChangeHandlerToFacebookSession = false;
    std::vector<std::string> requiredPermissions{"public_profile", "user_friends"};
    int32_t _downloadFacebookPicturesContext = 0;
    int32_t _consolidationState = 0;
    bool _consolidatedFriendsCompleted = false;
    std::optional<std::map<std::string, float>> _achievements;
    int32_t _initAchievementsContext = 0;
    bool _pausePhotoDownloading = false;
    // The login budget.
    float _timeLeft = 0;
    double _lastTime = 0;
    std::shared_ptr<SocialLoginRun> _loginRun;
    std::vector<engine::Connection> _connections;
    // Answers that come back after the manager is gone see this token expired.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::vector<engine::RoutineHandle> _routines;
};
