#pragma once
#include "foundation/utilities/time/DateTime.h"
#include "social/backend/SocialBackendClient.h"
#include "social/records/Friend.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SocialFriends;

// What the player tells the social backend and the networks: the score reports
// (gathered over a few runs), the friends' fresh scores, pokes, brags and
// announcements, the feed dialogs and the Game Center achievements. Part of
// SocialManager; main thread only.
class SocialReports {
public:
    using Completed = std::function<void(bool success)>;
    using FriendList = std::vector<std::shared_ptr<Friend>>;
    using WWWRequestResult = Social::WWWRequestResult;

    static constexpr const char* REPORT_SCORE_URL = "/report2.php?android";
    static constexpr const char* UPDATE_FRIEND_SCORES_URL = "/scores2.php?android";
    static constexpr const char* POKE_URL = "/poke.php?android";
    static constexpr const char* BRAG_URL = "/brag.php?android";
    static constexpr const char* ANNOUNCE_URL = "/announce.php?android";

    // What the reports read of the owner's other parts.
    struct Sources {
        SocialFriends& friends;
        const std::shared_ptr<FacebookProfile>& facebookProfile;
        const std::shared_ptr<GameCenterProfile>& gamecenterProfile;
        // The player's id at the backend; 0 until registered.
        const int32_t& userid;
    };

    explicit SocialReports(Sources sources);
    ~SocialReports();
    SocialReports(const SocialReports&) = delete;
    SocialReports& operator=(const SocialReports&) = delete;

    void ReportScore(int32_t newScore, bool isNewHighscore);
    static TimeSpan GetForceReportScoreTimeSpan();
    void UpdateFriendScores(Completed updateFriendsScoresCompleted);
    void Poke(Friend& f);
    std::optional<std::string> GetNameForRelation(const Friend& f) const;
    void BragFacebook(const FriendList& friends);
    void NotifyBrag(int32_t oldScore, const FriendList& friends);
    void AnnounceToFriends(int32_t relationsMask);
    void RecommendAppFacebook();
    static std::string GetDeviceTypeString() { return "Android Device"; }
    void InitAchievements();
    void ReportAchievement(const std::string& achievementId, float percentCompleted);

private:
    void WWWUpdateFriendScoresCompleted(WWWRequestResult result, const std::optional<std::string>& output,
                                        const Completed& cookie);
    // False when a record is malformed; the friends before it keep their new scores.
    bool ReadFriendScores(const std::string& scores);
    void ShowFeedDialog(const std::string& name, const std::string& caption, const std::string& description, bool brag);

    Sources m_sources;
    DateTime m_lastFriendScoreUpdateTimestamp = DateTime(0);
    std::optional<std::map<std::string, float>> m_achievements;
    // A new load counts up; the answer of the one before is dropped.
    int32_t m_initAchievementsContext = 0;
    // Answers that come back after the owner is gone see this token expired.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
