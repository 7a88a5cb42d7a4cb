#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "foundation/utilities/time/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Game Center through the game's own iOS functions (`_GameCenter*`). Init hands the
// native layer the name of a hidden bridge object; every answer is a text message to
// one reply method of that object, its fields separated by '|' (a '|' inside a free
// text travels as "&#124;"), except the identity signature, which answers in JSON.
// An operation answered later checks its handler into the ticket store and passes
// the ticket; the reply brings it back. A reply whose field count does not fit its
// layout still reaches its handler, with an error, so no caller waits on it for good.
// Off iOS the waiting operations answer at once with a "(not on iOS)" error.
// Numbers cross in the invariant format and dates as 64-bit Unix seconds, whatever
// the device's locale. Main thread.
namespace Tessal::Common::Plugins::SignIn {

// The request records of the awaitable forms (GameCenterRequest.h).
class GameCenterRequest;
class GameCenterGenerateIdentityVerificationSignatureRequest;
class GameCenterLoadFriendsRequest;
class GameCenterLoadPlayersRequest;
class GameCenterLoadPhotoRequest;
class GameCenterLoadLeaderboardRequest;
class GameCenterLoadAchievementsRequest;
class GameCenterLoadAchievementDescriptionsRequest;
class GameCenterReportScoreRequest;
class GameCenterReportAchievementsRequest;

class GameCenterPlugin : public engine::Behaviour {
public:
    static constexpr char SEPARATION_CHAR = '|';
    static constexpr const char* ESCAPED_SEPARATION_CHAR = "&#124;";

    enum class PhotoSize : int32_t { Small = 0, Normal = 1 };
    enum class ShowViewState : int32_t { Default = -1, LeaderBoards = 0, Achievements = 1, Challenges = 2 };
    enum class LeaderboardTimeScope : int32_t { Today = 0, Week = 1, AllTime = 2 };
    enum class LeaderboardPlayerScope : int32_t { Global = 0, FriendsOnly = 1 };

    // The codes of the authentication message, in Game Center's numbering; 0 is no error.
    struct GameCenterErrorCode {
        static constexpr int32_t UNKNOWN = 1;
        static constexpr int32_t CANCELLED = 2;
        static constexpr int32_t COMMUNICATIONS_FAILURE = 3;
        static constexpr int32_t USER_DENIED = 4;
        static constexpr int32_t INVALID_CREDENTIALS = 5;
        static constexpr int32_t NOT_AUTHENTICATED = 6;
        static constexpr int32_t AUTHENTICATION_IN_PROGRESS = 7;
        static constexpr int32_t INVALID_PLAYER = 8;
        static constexpr int32_t SCORE_NOT_SET = 9;
        static constexpr int32_t PARENTAL_CONTROLS_BLOCKED = 10;
        static constexpr int32_t PLAYER_STATUS_EXCEEDS_MAXIMUM_LENGTH = 11;
        static constexpr int32_t PLAYER_STATUS_INVALID = 12;
        static constexpr int32_t MATCH_REQUEST_INVALID = 13;
        static constexpr int32_t UNDERAGE = 14;
        static constexpr int32_t GAME_UNRECOGNIZED = 15;
        static constexpr int32_t NOT_SUPPORTED = 16;
        static constexpr int32_t INVALID_PARAMETER = 17;
    };

    struct Player {
        std::string playerID;
        std::string alias;
        std::string displayName;
        bool isFriend = false;
        friend bool operator==(const Player&, const Player&) = default;
    };
    // The empty record stands for no signed-in player.
    struct LocalPlayer {
        std::string playerID;
        std::string alias;
        std::string displayName;
        bool underage = false;
        bool authenticated = false;
        friend bool operator==(const LocalPlayer&, const LocalPlayer&) = default;
    };
    struct Score {
        std::string playerID;
        int32_t rank = 0;
        int64_t value = 0;
        std::string formattedValue;
        ::DateTime date;
        uint64_t context = 0;
    };
    struct Leaderboard {
        std::string category;
        int32_t rangeBegin = 0;
        int32_t rangeCount = 0;
        LeaderboardPlayerScope playerScope = LeaderboardPlayerScope::Global;
        LeaderboardTimeScope timeScope = LeaderboardTimeScope::Today;
        Score localPlayerScore;
        std::vector<Score> scores;
        std::optional<std::string> groupIdentifier;
        uint32_t maxRange = 0;
        std::string title;
    };
    struct Achievement {
        std::string identifier;
        float percentComplete = 0; // 0 to 100
        ::DateTime lastReportedDate;
        bool complete() const { return percentComplete >= 100.0f; }
    };
    struct AchievementDescription {
        std::string identifier;
        std::string title;
        std::string unachievedDescription;
        std::string achievedDescription;
        int32_t maximumPoints = 0;
        bool replayable = false;
        bool hidden = false;
        std::optional<std::string> groupIdentifier;
    };
    // The JSON reply of the identity signature; signature and salt are Base64.
    struct GenerateIdentityVerificationSignatureResult {
        int32_t context = 0;
        std::optional<std::string> publicKeyUrl;
        std::optional<std::string> signature;
        std::optional<std::string> salt;
        uint64_t timestamp = 0;
        std::optional<std::string> error;
    };

    // In every handler the error is none on success.
    using Error = std::optional<std::string>;
    using Bytes = std::optional<std::vector<uint8_t>>;
    using AuthenticateHandler = std::function<void(bool hasLoginView, int32_t errorCode, const Error& error)>;
    using GenerateIdentityVerificationSignatureCompletionHandler =
        std::function<void(const std::optional<std::string>& publicKeyUrl, const Bytes& signature, const Bytes& salt,
                           uint64_t timestamp, const Error& error)>;
    using LoadFriendsCompletionHandler =
        std::function<void(const std::optional<std::vector<std::string>>& friends, const Error& error)>;
    using LoadPlayersCompletionHandler =
        std::function<void(const std::optional<std::vector<Player>>& players, const Error& error)>;
    using LoadPhotoCompletionHandler = std::function<void(
        const std::string& playerID, const std::shared_ptr<engine::Texture2D>& photo, const Error& error)>;
    using InternalLoadPhotoCompletionHandler = std::function<void(int32_t imgWidth, int32_t imgHeight, const Error&)>;
    using ViewDismissedHandler =
        std::function<void(ShowViewState viewState, const std::optional<std::string>& leaderboardCategory,
                           LeaderboardTimeScope leaderboardTimeScope)>;
    using RequestCompleteHandler = std::function<void(const Error& error)>;
    using LoadLeaderboardCompletionHandler =
        std::function<void(const std::shared_ptr<Leaderboard>& leaderboard, const Error& error)>;
    using LoadAchievementsCompletionHandler =
        std::function<void(const std::optional<std::vector<Achievement>>& achievements, const Error& error)>;
    using LoadAchievementDescriptionsCompletionHandler =
        std::function<void(const std::optional<std::vector<AchievementDescription>>& descriptions, const Error& error)>;

    // iOS with the native Game Center layer present.
    static bool isSupported();
    // On iOS: makes the bridge object the first time, then (every time) asks the
    // native layer to authenticate, naming the object its replies go to.
    static void Init();
    // Subscribe before Init: an authentication message with no subscriber only marks
    // the first authentication complete.
    static engine::Event<bool, int32_t, const Error&>& authenticationEvent();
    static bool initialAuthenticationComplete();
    static bool hasLoginView();
    // Presents the pending sign-in view; its outcome comes as an authentication message.
    static void ShowLoginView();
    // The empty record off iOS or when the native call fails; a missing display name
    // is the alias.
    static LocalPlayer GetLocalPlayer();
    static bool ArePhotosSupported();
    // One view at a time: a second one replaces the first one's handler.
    static void ShowView(ShowViewState viewState, const std::optional<std::string>& leaderboardCategory,
                         LeaderboardTimeScope leaderboardTimeScope, ViewDismissedHandler viewDismissedHandler);

    // The waiting operations return their ticket: 0 when none was checked in (no
    // handler, not on iOS, before Init or when the native call failed at once).
    static int32_t
    GenerateIdentityVerificationSignature(GenerateIdentityVerificationSignatureCompletionHandler handler);
    static int32_t LoadFriends(LoadFriendsCompletionHandler handler);
    static int32_t LoadPlayers(const std::vector<std::string>& playerIDs, LoadPlayersCompletionHandler handler);
    static int32_t LoadPhoto(const std::string& playerID, PhotoSize size, int32_t textureWidth, int32_t textureHeight,
                             LoadPhotoCompletionHandler handler);
    static int32_t ReportScore(const std::string& category, int64_t scoreValue, uint64_t scoreContext,
                               RequestCompleteHandler handler);
    static int32_t LoadLeaderboard(const std::string& category, LeaderboardPlayerScope playerScope,
                                   LeaderboardTimeScope timeScope, int32_t rangeBegin, int32_t rangeCount,
                                   LoadLeaderboardCompletionHandler handler);
    static int32_t LoadLeaderboardForIDs(const std::string& category, const std::vector<std::string>& playerIDs,
                                         LeaderboardTimeScope timeScope, LoadLeaderboardCompletionHandler handler);
    static int32_t ReportAchievement(const std::string& identifier, float percentComplete, bool showsCompletionBanner,
                                     RequestCompleteHandler handler);
    static int32_t ReportAchievement(const Achievement& achievement, bool showsCompletionBanner,
                                     RequestCompleteHandler handler);
    static int32_t ReportAchievements(const std::vector<Achievement>& achievements, bool showsCompletionBanner,
                                      RequestCompleteHandler handler);
    static int32_t LoadAchievements(LoadAchievementsCompletionHandler handler);
    static int32_t LoadAchievementDescriptions(LoadAchievementDescriptionsCompletionHandler handler);
    static int32_t ResetAchievements(RequestCompleteHandler handler);

    // The awaitable forms: each runs its callback form on the shared runner and
    // fills the record (GameCenterRequest.h).
    static engine::RoutineHandle GenerateIdentityVerificationSignature(
        std::shared_ptr<GameCenterGenerateIdentityVerificationSignatureRequest> request);
    static engine::RoutineHandle LoadFriends(std::shared_ptr<GameCenterLoadFriendsRequest> request);
    static engine::RoutineHandle LoadPlayers(std::shared_ptr<GameCenterLoadPlayersRequest> request);
    static engine::RoutineHandle LoadPhoto(std::shared_ptr<GameCenterLoadPhotoRequest> request);
    static engine::RoutineHandle LoadLeaderboard(std::shared_ptr<GameCenterLoadLeaderboardRequest> request);
    static engine::RoutineHandle LoadAchievements(std::shared_ptr<GameCenterLoadAchievementsRequest> request);
    static engine::RoutineHandle
    LoadAchievementDescriptions(std::shared_ptr<GameCenterLoadAchievementDescriptionsRequest> request);
    static engine::RoutineHandle ReportScore(std::shared_ptr<GameCenterReportScoreRequest> request);
    static engine::RoutineHandle ReportAchievements(std::shared_ptr<GameCenterReportAchievementsRequest> request);
    static engine::RoutineHandle ResetAchievements(std::shared_ptr<GameCenterRequest> request);
    // The signature's routine itself, for a caller that waits on it inside its own.
    static engine::Routine GenerateIdentityVerificationSignatureRoutine(
        std::shared_ptr<GameCenterGenerateIdentityVerificationSignatureRequest> request);

    // The interleaved text of ReportAchievements: "a|50|b|100".
    static std::string InterleaveAchievements(const std::vector<Achievement>& achievements);
    // The bridge object's name; empty before Init.
    static std::string bridgeName();

    // The simulated native layer of the tests (the headless game runs off iOS). Authentication
    // needs the login view when `needsLoginView`; showing it answers with
    // `loginViewErrorCode` (0 signs in). The waiting functions answer in the next
    // frame unless `answerRequests` is false; every ticketed call is recorded.
    struct SimulatedPlayer {
        std::string playerID = "G:headless-1";
        std::string alias = "HeadlessAlias";
        std::string displayName = "Headless Player";
        bool needsLoginView = true;
        int32_t loginViewErrorCode = 0;
        bool authenticated = false;
        int32_t viewsShown = 0;
        bool answerAuthentication = true;
        bool answerRequests = true;
        std::vector<std::string> friends;
        std::string signatureError; // answers the signature with this error when set
        int32_t signaturesMade = 0;
        struct Call {
            std::string function;
            std::vector<std::string> texts; // the text arguments, in order
            int32_t ticket = 0;
        };
        std::vector<Call> calls;
    };
    static void RegisterSimulatedNative(std::shared_ptr<SimulatedPlayer> player);
    static void ResetForTests();
};

} // namespace Tessal::Common::Plugins::SignIn
