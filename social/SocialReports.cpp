/*
 * Collects facts about the player and the friends, posts them through
 * SocialBackendClient::WWWRequest and reads the friends' scores back from one of the answers. The
 * input comes from m_sources, references into the owner, so each call sees the owner's present
 * profiles, id and friend list. Answer handlers that use this object hold a weak token of m_alive
 * and test it first; the others do not capture the object. Feed dialogs go to Facebook and
 * achievements to Game Center, and known achievement progress is kept in a map so that reports
 * adding nothing are skipped.
 */
#include "social/SocialReports.h"

#include "analytics/facade/Flurry.h"
#include "backend/auth/signin/GameCenterPlugin.h"
#include "engine/loop/Debug.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/missions/MissionsManager.h"
#include "social/FacebookSession.h"
#include "social/SocialFriends.h"
#include "social/SocialSetting.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/serialization/InvariantText.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/LocalizedFormat.h"

#include <charconv>

namespace {

using Social::SocialBackendClient;
using Tessal::Common::Plugins::SignIn::GameCenterPlugin;
using Tessal::Common::Utility::StringUtility;

// The localized format text filled in one pass, so a friend's name that reads like a
// placeholder is shown as written.
std::string Format(std::string_view text, const std::vector<std::string>& args) {
    std::vector<Tessal::Common::Extensions::FormatArg> list;
    list.reserve(args.size());
    for (const std::string& arg : args)
        list.push_back(Tessal::Common::Extensions::MakeFormatArg(arg));
    return LocalizedFormat::Format(text, std::span<const Tessal::Common::Extensions::FormatArg>(list));
}

using Localization::Localized;

void LogError(const std::string& message) {
    engine::Debug::LogError(message);
}

} // namespace

// The sources are kept as references, so the friends, both profiles and the id must outlive this
// object. In return, an id that turns from 0 into a real one is seen by the next ReportScore.
SocialReports::SocialReports(Sources sources) : m_sources(sources) {}

// With m_alive gone the weak tokens in pending answers expire, and those answers return without
// using the object.
SocialReports::~SocialReports() = default;

// A negative setting is replaced by 1200 seconds, 20 minutes. Zero is kept, and the wait is then
// over as soon as the clock has moved past the stored time.
TimeSpan SocialReports::GetForceReportScoreTimeSpan() {
    int32_t seconds = Social::Setting("social_report_min_seconds", 1200);
    if (seconds < 0) seconds = 1200;
    return TimeSpan::FromSeconds(seconds);
}

// Decides whether a run is sent or only counted; n is the count before this run. With the default
// of 5 and no new highscore, runs with n = 0 and 1 are only counted, n = 2 to 4 are sent if the
// time span since the stamp has passed, and n = 5 is sent at once. A new highscore skips these
// tests. Without a backend id the run is not even counted.
void SocialReports::ReportScore(int32_t newScore, bool isNewHighscore) {
    if (m_sources.userid < 1) return;
    const int32_t n = PlayerSave::unreportedGames();
    PlayerSave::SetUnreportedGames(n + 1);
    const DateTime now = Tessal::CDateTime::UtcNow();
    // The wait is measured from the run that finds n at 1. The stamp is written ahead of the
    // returns below because that run is often not sent itself.
    if (n == 1) PlayerSave::SetUnreportedGamesTimeStamp(now);
    if (!isNewHighscore && n < Social::Setting("social_report_games_count", 5)) {
        // At n = 0 no stamp has been written for this count, and at 1 it was written just now, so
        // there is no waiting time to compare yet.
        if (n < 2) return;
        if (!(now > PlayerSave::unreportedGamesTimeStamp() + GetForceReportScoreTimeSpan())) return;
    }
    SocialBackendClient::WWWRequest(REPORT_SCORE_URL,
                                    {{"userid", std::to_string(m_sources.userid)},
                                     {"score", std::to_string(newScore)},
                                     {"games", std::to_string(n)}},
                                    [](WWWRequestResult result, const std::optional<std::string>&) {
                                        // Only a successful answer clears the count. After an
                                        // error it stays, so the next run is tested with a higher
                                        // n.
                                        if (result == WWWRequestResult::Success) PlayerSave::SetUnreportedGames(0);
                                    });
}

// The handler is called only when a request is made: a missing or empty friend list, or a call
// within the minimum interval, returns without calling it.
void SocialReports::UpdateFriendScores(Completed updateFriendsScoresCompleted) {
    const std::optional<FriendList>& friends = m_sources.friends.list();
    if (!friends || friends->empty()) return;
    const DateTime now = Tessal::CDateTime::Now();
    if ((now - m_lastFriendScoreUpdateTimestamp).TotalSeconds() <
        Social::Setting("social_friendscores_min_seconds", 120))
        return;
    // Set before the answer is known, so a failed request starts the interval too. With the
    // default of 120 seconds, a call 90 seconds later is dropped and one 120 seconds later goes
    // out.
    m_lastFriendScoreUpdateTimestamp = now;
    std::vector<std::string> ids;
    for (const auto& f : *friends)
        ids.push_back(std::to_string(f->userid));
    SocialBackendClient::WWWRequest(
        UPDATE_FRIEND_SCORES_URL, {{"idlist", SocialBackendClient::JoinList(ids)}},
        [this, alive = std::weak_ptr<int>(m_alive), cookie = std::move(updateFriendsScoresCompleted)](
            WWWRequestResult result, const std::optional<std::string>& output) {
            if (!alive.expired()) WWWUpdateFriendScoresCompleted(result, output, cookie);
        });
}

// Writes each record into its friend as it is read. The record 7, 900, 350, 12 gives the friend
// with userid 7 score 900, meters 350 and games 12, and rank 0 because there is no fifth column. A
// userid that matches no friend is passed over and is no error.
bool SocialReports::ReadFriendScores(const std::string& scores) {
    for (const std::vector<std::string>& record : StringUtility::ParseSets(scores)) {
        if (record.size() < 4) {
            LogError("UpdateFriendScores: Malformed score (" + SocialBackendClient::JoinList(record) + ")");
            return false;
        }
        const auto numbers = SocialBackendClient::ParseScoreRecord(record, 1);
        if (!numbers) return false;
        if (std::shared_ptr<Friend> f = m_sources.friends.FindFriend(numbers->userid)) {
            f->score = numbers->score;
            f->meters = numbers->meters;
            f->games = numbers->games;
            f->rank = numbers->rank;
        }
    }
    return true;
}

// Folds the ways to fail, which are a failed request, a missing or corrupt field and a malformed
// record, into one call of the handler with false. ReadCheckedField logs corrupt data itself, so
// only the parse failure is logged here.
void SocialReports::WWWUpdateFriendScoresCompleted(WWWRequestResult result, const std::optional<std::string>& output,
                                                   const Completed& cookie) {
    bool success = false;
    if (const std::optional<std::string> scores = SocialBackendClient::ReadCheckedField(
            result, output, "scores", "UpdateFriendScores: Output data corrupt")) {
        success = ReadFriendScores(*scores);
        if (!success) LogError("UpdateFriendScores: Error parsing output data");
    }
    if (cookie) cookie(success);
}

// Picks the player's own name, not the friend's, on the network that links the two. Facebook wins
// when the friend has a profile there, and there is no falling back to the Game Center alias if
// the player's Facebook profile is absent; the result is then no value.
std::optional<std::string> SocialReports::GetNameForRelation(const Friend& f) const {
    if (f.fbProfile)
        return m_sources.facebookProfile ? std::optional<std::string>(m_sources.facebookProfile->fullName)
                                         : std::nullopt;
    return m_sources.gamecenterProfile ? std::optional<std::string>(m_sources.gamecenterProfile->alias) : std::nullopt;
}

// The poke time is set and saved before the request goes out and the answer is ignored, so a
// failed request still moves lastPokeTime. A missing name is passed on as no value, which
// BuildForm logs and sends as empty text.
void SocialReports::Poke(Friend& f) {
    MissionsManager::Instance().PlayerDidThis(MissionTarget::PokeFriend, 1, -1);
    const std::optional<std::string> name = GetNameForRelation(f);
    f.status.lastPokeTime = Tessal::CDateTime::UtcNow();
    SocialFriends::SaveStatus(f);
    Flurry::LogEvent("Social friend poked");
    SocialBackendClient::WWWRequest(POKE_URL, {{"friend", std::to_string(f.userid)}, {"name", name}}, {});
}

// The answer is sorted three ways: a result with a post_id counts as posted and is logged, an
// error brings up a native popup, and an answer with neither is ignored.
void SocialReports::ShowFeedDialog(const std::string& name, const std::string& caption, const std::string& description,
                                   bool brag) {
    using namespace Tessal::Common::Plugins::Facebook;
    FacebookSession* session = FacebookSession::instance();
    if (!session || !FacebookSession::HasOpenInstance()) {
        LogError("Not logged in to facebook");
        return;
    }
    engine::JsonValue parameters = engine::JsonValue::MakeObject();
    parameters.GetObject()->Set("link", engine::JsonValue(BuildConfiguration::Get().facebookPostUrl));
    parameters.GetObject()->Set("name", engine::JsonValue(name));
    parameters.GetObject()->Set("caption", engine::JsonValue(caption));
    parameters.GetObject()->Set("description", engine::JsonValue(description));
    session->ShowDialog(
        "feed", parameters, [brag](const FacebookSession::Result& result, const std::optional<FacebookError>& error) {
            if (result && result->Find("post_id")) {
                Flurry::LogEvent(brag ? Flurry::EVENT_SOCIAL_BRAGGED_FACEBOOK : Flurry::EVENT_SHARE_LINK_ON_FACEBOOK);
                // The screen controller is looked up when the answer comes, and only if one
                // exists; without it the post is logged but no slide-in is queued.
                if (brag)
                    if (UIScreenController* screens =
                            UIScreenController::IsInstanced() ? UIScreenController::Instance() : nullptr) {
                        // This local hides the captured flag of the same name within the block,
                        // where the flag is no longer needed.
                        SlideIn brag;
                        brag.type = SlideInType::Brag;
                        screens->QueueSlideIn(std::move(brag));
                    }
            } else if (error) {
                Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ShowNativePopup(
                    Localized("FACEBOOK"), Localized("FACEBOOK_DIALOG_ERROR_MESSAGE"), Localized("OK"));
            }
        });
}

// Five beaten friends give the MANY text with the high score, the device type, the two best names
// and 3 for the rest. Three give the THREE text with all three names. The order of the arguments
// must fit the placeholders of the localized texts.
void SocialReports::BragFacebook(const FriendList& friends) {
    if (!Tessal::Common::Plugins::Facebook::FacebookSession::HasOpenInstance()) {
        LogError("Not logged in to facebook");
        return;
    }
    FriendList beaten;
    // Beaten means strictly below the saved high score, so that score must be saved before the
    // call. The profile test is needed because the full name is read from it further down.
    for (const auto& f : friends)
        if (f && f->fbProfile && f->score < PlayerSave::highScore()) beaten.push_back(f);
    // Best score first, so the names shown are the strongest friends beaten; equal scores keep
    // their order from the list.
    std::stable_sort(beaten.begin(), beaten.end(), [](const auto& a, const auto& b) { return a->score > b->score; });
    std::vector<std::string> args{std::to_string(PlayerSave::highScore()), GetDeviceTypeString()};
    const char* key = "FACEBOOK_BRAG_MESSAGE_BEAT_NONE";
    const size_t count = beaten.size();
    if (count == 1) key = "FACEBOOK_BRAG_MESSAGE_BEAT_ONE";
    if (count == 2) key = "FACEBOOK_BRAG_MESSAGE_BEAT_TWO";
    if (count == 3) key = "FACEBOOK_BRAG_MESSAGE_BEAT_THREE";
    if (count >= 4) key = "FACEBOOK_BRAG_MESSAGE_BEAT_MANY";
    for (size_t i = 0; i < std::min<size_t>(count, count >= 4 ? 2 : 3); ++i)
        args.push_back(beaten[i]->fbProfile->fullName);
    if (count >= 4) args.push_back(std::to_string(count - 2));
    ShowFeedDialog("New Orvane Skarrows High Score", "Download Orvane Skarrows now", Format(Localized(key), args),
                   true);
}

void SocialReports::RecommendAppFacebook() {
    ShowFeedDialog("Orvane Skarrows", "", Localized("FACEBOOK_RECOMMEND_CAPTION"), false);
}

// Both lists are filled in the same step because entry i of one belongs to entry i of the other:
// friends 12 and 40 with relations 1 and 3 go out as "12;40" and "1;3". If no friend has both a
// relation and a backend id, nothing is sent or logged.
void SocialReports::NotifyBrag(int32_t oldScore, const FriendList& friends) {
    std::vector<std::string> ids, relations;
    for (const auto& f : friends)
        if (f && f->relation() != 0 && f->userid != 0) {
            ids.push_back(std::to_string(f->userid));
            relations.push_back(std::to_string(f->relation()));
        }
    if (ids.empty()) return;
    const GameCenterPlugin::LocalPlayer local = GameCenterPlugin::GetLocalPlayer();
    SocialBackendClient::WWWRequest(BRAG_URL,
                                    {{"oldscore", std::to_string(oldScore)},
                                     {"newscore", std::to_string(PlayerSave::highScore())},
                                     {"useridlist", SocialBackendClient::JoinList(ids)},
                                     {"relationlist", SocialBackendClient::JoinList(relations)},
                                     {"fbname", m_sources.facebookProfile ? m_sources.facebookProfile->fullName : ""},
                                     {"gcname", local.authenticated ? local.alias : ""}},
                                    {});
    Flurry::LogEvent("Social bragged");
}

// Each friend is listed with just the relation bits the mask shares: relation 3 under mask 2 goes
// out as 2, and a friend sharing no bit is skipped.
void SocialReports::AnnounceToFriends(int32_t relationsMask) {
    const std::optional<FriendList>& friends = m_sources.friends.list();
    if (!friends) return;
    std::vector<std::string> ids, relations;
    for (const auto& f : *friends) {
        const int32_t shared = f->relation() & relationsMask;
        if (shared == 0 || f->userid == 0) continue;
        ids.push_back(std::to_string(f->userid));
        relations.push_back(std::to_string(shared));
    }
    if (ids.empty()) return;
    // The player's name and id on a network are sent only if the mask covers it and the player is
    // present there. Otherwise those fields are empty text, which BuildForm accepts without
    // logging.
    const bool fb = (relationsMask & Friend::RELATION_FACEBOOK_MASK) && m_sources.facebookProfile;
    const GameCenterPlugin::LocalPlayer local = GameCenterPlugin::GetLocalPlayer();
    const bool gc = (relationsMask & Friend::RELATION_GAMECENTER_MASK) && local.authenticated;
    SocialBackendClient::WWWRequest(ANNOUNCE_URL,
                                    {{"useridlist", SocialBackendClient::JoinList(ids)},
                                     {"relationlist", SocialBackendClient::JoinList(relations)},
                                     {"fbname", fb ? m_sources.facebookProfile->fullName : ""},
                                     {"gcname", gc ? local.alias : ""},
                                     {"fbid", fb ? m_sources.facebookProfile->id : ""},
                                     {"gcid", gc ? local.playerID : ""}},
                                    {});
}

// Each load takes the next context number. If loads 1 and 2 overlap, the answer to 1 finds the
// member at 2 and is dropped.
void SocialReports::InitAchievements() {
    if (!GameCenterPlugin::GetLocalPlayer().authenticated) return;
    const int32_t context = ++m_initAchievementsContext;
    GameCenterPlugin::LoadAchievements(
        [this, alive = std::weak_ptr<int>(m_alive),
         context](const std::optional<std::vector<GameCenterPlugin::Achievement>>& achievements,
                  const GameCenterPlugin::Error&) {
            // The token is tested first because the context test already reads a member. A missing
            // or empty answer leaves m_achievements as it was.
            if (alive.expired() || context != m_initAchievementsContext || !achievements || achievements->empty())
                return;
            if (!m_achievements) m_achievements.emplace();
            for (const auto& a : *achievements)
                (*m_achievements)[a.identifier] = a.percentComplete;
        });
}

// With 40 stored for an achievement, 40 or 30 is dropped and 55 is sent. An identifier not in the
// map is sent, and as long as no load has filled the map there is nothing to compare with, so
// valid values go straight out.
void SocialReports::ReportAchievement(const std::string& achievementId, float percentCompleted) {
    if (percentCompleted < 0 || percentCompleted > 100) {
        LogError("SocialManager.ReportAchievement: percentCompleted has invalid value: " +
                 Tessal::Common::Serialization::InvariantText::FormatSingle(percentCompleted) +
                 " (must be >= 0  and <= 100)");
        return;
    }
    if (!GameCenterPlugin::GetLocalPlayer().authenticated) return;
    if (m_achievements)
        if (auto it = m_achievements->find(achievementId);
            it != m_achievements->end() && !(percentCompleted > it->second))
            return;
    GameCenterPlugin::ReportAchievement(achievementId, percentCompleted, false,
                                        [this, alive = std::weak_ptr<int>(m_alive), achievementId,
                                         percentCompleted](const GameCenterPlugin::Error& error) {
                                            // Stored only after a report without error, so a
                                            // failed one can be repeated with the same value.
                                            if (alive.expired() || error || !m_achievements) return;
                                            (*m_achievements)[achievementId] = percentCompleted;
                                        });
}
