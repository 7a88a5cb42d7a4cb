// Score reports, friend scores, pokes, brags, announcements and achievements.
#include "social/SocialManager.h"

#include "analytics/facade/Flurry.h"
#include "backend/auth/signin/GameCenterPlugin.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/missions/MissionsManager.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/PlayerSave.h"
#include "storage/serialization/InvariantText.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/LocalizedFormat.h"

#include <charconv>

namespace {

using Social::SocialBackendClient;
using Tessal::Common::Plugins::SignIn::GameCenterPlugin;
using Tessal::Common::Utility::StringUtility;

// Puts a semicolon between parts and none at the ends: {"7", "9"} becomes "7;9", and an empty list
// gives empty text. Parts are not escaped; the lists sent to the backend from here hold decimal
// numbers, so no entry can contain the separator.
std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i ? ";" : "") + parts[i];
    return text;
}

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

} // namespace

// How long a few held-back games may wait before they are reported anyway. A negative setting
// would put the deadline before the stored timestamp and so cancel the wait, hence the fallback to
// 1200 seconds, 20 minutes. Zero is accepted.
TimeSpan SocialManager::GetForceReportScoreTimeSpan() {
    int32_t seconds = Setting("social_report_min_seconds", 1200);
    if (seconds < 0) seconds = 1200;
    return TimeSpan::FromSeconds(seconds);
}

// Counts the game first, then decides whether to send. n is the count before this game. With the
// default settings, n = 0 or 1 returns, n = 2 to 4 sends only if more than 20 minutes have passed
// since the stored timestamp, and n = 5 or more sends at once. A new high score skips these
// checks.
void SocialManager::ReportScore(int32_t newScore, bool isNewHighscore) {
    if (_userid < 1) return;
    const int32_t n = PlayerSave::unreportedGames();
    PlayerSave::SetUnreportedGames(n + 1);
    const DateTime now = Tessal::CDateTime::UtcNow();
    // The clock starts at the second unreported game and later games leave it alone, so the wait
    // is not prolonged by playing on.
    if (n == 1) PlayerSave::SetUnreportedGamesTimeStamp(now);
    if (!isNewHighscore && n < Setting("social_report_games_count", 5)) {
        // With n = 0 the stored timestamp may still belong to an earlier batch, so it must not be
        // compared yet.
        if (n < 2) return;
        if (!(now > PlayerSave::unreportedGamesTimeStamp() + GetForceReportScoreTimeSpan())) return;
    }
    SocialBackendClient::WWWRequest(
        REPORT_SCORE_URL,
        {{"userid", std::to_string(_userid)}, {"score", std::to_string(newScore)}, {"games", std::to_string(n)}},
        [](WWWRequestResult result, const std::optional<std::string>&) {
            // Cleared on success only: after a failed request the count keeps growing and a later
            // game tries again. This callback touches no member, so it needs no _alive check.
            if (result == WWWRequestResult::Success) PlayerSave::SetUnreportedGames(0);
        });
}

void SocialManager::UpdateFriendScores(Completed updateFriendsScoresCompleted) {
    // Leaving here or at the interval check below does not call the callback, so a caller must not
    // wait for it after each call.
    if (!_friends || _friends->empty()) return;
    const DateTime now = Tessal::CDateTime::Now();
    if ((now - _lastFriendScoreUpdateTimestamp).TotalSeconds() < Setting("social_friendscores_min_seconds", 120))
        return;
    // Stamped before the request goes out, so a failed request uses up the interval too, and calls
    // made while one is running are turned away. With the default of 120, a call after 119 seconds
    // is dropped and one after 120 goes through.
    _lastFriendScoreUpdateTimestamp = now;
    std::vector<std::string> ids;
    for (const auto& f : *_friends)
        ids.push_back(std::to_string(f->userid));
    SocialBackendClient::WWWRequest(
        UPDATE_FRIEND_SCORES_URL, {{"idlist", Join(ids)}},
        [this, alive = std::weak_ptr<int>(_alive), cookie = std::move(updateFriendsScoresCompleted)](
            WWWRequestResult result, const std::optional<std::string>& output) {
            // The weak pointer expires with _alive, and the captured this must not be touched
            // after that. The caller's callback is then dropped as well.
            if (!alive.expired()) WWWUpdateFriendScoresCompleted(result, output, cookie);
        });
}

// Writes the values in the reply's "scores" property to the matching friends. A failed request, a
// missing property, corrupt data or a bad record all lead to false, and cookie, if set, is called
// once at the end whichever path was taken.
void SocialManager::WWWUpdateFriendScoresCompleted(WWWRequestResult result, const std::optional<std::string>& output,
                                                   const Completed& cookie) {
    bool success = false;
    if (result == WWWRequestResult::Success && output) {
        const auto props = StringUtility::ParseProperties(*output);
        const auto check = SocialBackendClient::CheckFields(props, {"scores"});
        if (check != SocialBackendClient::FieldCheck::Missing) {
            const auto scores = props.find("scores");
            if (check == SocialBackendClient::FieldCheck::Corrupt) {
                LogError("UpdateFriendScores: Output data corrupt");
            } else {
                success = true;
                // Records are applied as they are read. If the third of five is bad, the first two
                // friends keep their new values, the last two their old ones, and the result is
                // false.
                for (const std::vector<std::string>& record : StringUtility::ParseSets(scores->second)) {
                    if (record.size() < 4) {
                        LogError("UpdateFriendScores: Malformed score (" + Join(record) + ")");
                        success = false;
                        break;
                    }
                    const auto numbers = SocialBackendClient::ParseScoreRecord(record, 1);
                    if (!numbers) {
                        success = false;
                        break;
                    }
                    // When FindFriend returns nobody the record is passed over, and that does not
                    // count as a failure.
                    if (std::shared_ptr<Friend> f = FindFriend(numbers->userid)) {
                        f->score = numbers->score;
                        f->meters = numbers->meters;
                        f->games = numbers->games;
                        f->rank = numbers->rank;
                    }
                }
                if (!success) LogError("UpdateFriendScores: Error parsing output data");
            }
        }
    }
    if (cookie) cookie(success);
}

// Gives the local player's own name, not the friend's, on the network that links the two. A friend
// with an fbProfile gets the Facebook name; if _fbProfile is not set the result is empty, with no
// fallback to the Game Center alias.
std::optional<std::string> SocialManager::GetNameForRelation(const Friend& f) const {
    if (f.fbProfile) return _fbProfile ? std::optional<std::string>(_fbProfile->fullName) : std::nullopt;
    return _gcProfile ? std::optional<std::string>(_gcProfile->alias) : std::nullopt;
}

// Mission progress, the poke time and the analytics event are all recorded before the request is
// sent, and no callback follows, so a failed request takes none of them back.
void SocialManager::Poke(Friend& f) {
    MissionsManager::Instance().PlayerDidThis(MissionTarget::PokeFriend, 1, -1);
    const std::optional<std::string> name = GetNameForRelation(f);
    // Has to be set before SaveStatus, or the previous poke time would be saved.
    f.status.lastPokeTime = Tessal::CDateTime::UtcNow();
    SaveStatus(f);
    Flurry::LogEvent("Social friend poked");
    SocialBackendClient::WWWRequest(POKE_URL, {{"friend", std::to_string(f.userid)}, {"name", name}}, {});
}

// Needs an open Facebook session; without one it logs an error and shows nothing. The brag flag
// changes only what follows a successful post: which event is logged and whether a slide-in is
// queued.
void SocialManager::ShowFeedDialog(const std::string& name, const std::string& caption, const std::string& description,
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
            // A post_id in the result is what counts as posted. With neither a post_id nor an
            // error, nothing is logged or shown.
            if (result && result->Find("post_id")) {
                Flurry::LogEvent(brag ? Flurry::EVENT_SOCIAL_BRAGGED_FACEBOOK : Flurry::EVENT_SHARE_LINK_ON_FACEBOOK);
                // The answer arrives later, when there may be no UIScreenController, so its
                // existence is tested at that moment. The event above is logged either way.
                if (brag)
                    if (UIScreenController* screens =
                            UIScreenController::IsInstanced() ? UIScreenController::Instance() : nullptr) {
                        // Inside this block the name hides the captured bool, so the flag has to
                        // be read before this point.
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

// Compares against the saved high score, so a new one must be stored before this call. A friend
// with an equal score is not counted as beaten.
void SocialManager::BragFacebook(const FriendList& friends) {
    if (!Tessal::Common::Plugins::Facebook::FacebookSession::HasOpenInstance()) {
        LogError("Not logged in to facebook");
        return;
    }
    FriendList beaten;
    for (const auto& f : friends)
        if (f && f->fbProfile && f->score < PlayerSave::highScore()) beaten.push_back(f);
    // Puts the best of the beaten friends first, since they are the ones named. Equal scores keep
    // the order of the friends list.
    std::stable_sort(beaten.begin(), beaten.end(), [](const auto& a, const auto& b) { return a->score > b->score; });
    // The order is fixed by the localized texts: high score, device type, names, then a remainder.
    // Three beaten friends give three names and no remainder; five give two names and "3".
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

void SocialManager::RecommendAppFacebook() {
    ShowFeedDialog("Orvane Skarrows", "", Localized("FACEBOOK_RECOMMEND_CAPTION"), false);
}

// Sends nothing and logs no event if no friend has both a relation and a userid. The two lists are
// filled in step, so entry i of each describes the same friend; a filter must drop from both.
void SocialManager::BragNotify(int32_t oldScore, const FriendList& friends) {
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
                                     {"useridlist", Join(ids)},
                                     {"relationlist", Join(relations)},
                                     {"fbname", _fbProfile ? _fbProfile->fullName : ""},
                                     {"gcname", local.authenticated ? local.alias : ""}},
                                    {});
    Flurry::LogEvent("Social bragged");
}

// Entries of _friends must not be null here.
void SocialManager::AnnounceToFriends(int32_t relationsMask) {
    if (!_friends) return;
    std::vector<std::string> ids, relations;
    for (const auto& f : *_friends) {
        // Keeps only the links the caller asked about: relation 3 with mask 1 is sent as 1, and
        // relation 2 with mask 1 skips the friend.
        const int32_t shared = f->relation() & relationsMask;
        if (shared == 0 || f->userid == 0) continue;
        ids.push_back(std::to_string(f->userid));
        relations.push_back(std::to_string(shared));
    }
    if (ids.empty()) return;
    // A network's name and id are filled in only if the mask includes it and the player's own
    // profile there is available; otherwise those fields go out blank.
    const bool fb = (relationsMask & Friend::RELATION_FACEBOOK_MASK) && _fbProfile;
    const GameCenterPlugin::LocalPlayer local = GameCenterPlugin::GetLocalPlayer();
    const bool gc = (relationsMask & Friend::RELATION_GAMECENTER_MASK) && local.authenticated;
    SocialBackendClient::WWWRequest(ANNOUNCE_URL,
                                    {{"useridlist", Join(ids)},
                                     {"relationlist", Join(relations)},
                                     {"fbname", fb ? _fbProfile->fullName : ""},
                                     {"gcname", gc ? local.alias : ""},
                                     {"fbid", fb ? _fbProfile->id : ""},
                                     {"gcid", gc ? local.playerID : ""}},
                                    {});
}

void SocialManager::InitAchievements() {
    if (!GameCenterPlugin::GetLocalPlayer().authenticated) return;
    // Numbers the load so that only the latest one counts. If a second call comes before the first
    // answer, that answer finds 1 against 2 and is dropped.
    const int32_t context = ++_initAchievementsContext;
    GameCenterPlugin::LoadAchievements(
        [this, alive = std::weak_ptr<int>(_alive),
         context](const std::optional<std::vector<GameCenterPlugin::Achievement>>& achievements,
                  const GameCenterPlugin::Error&) {
            // The expiry test must come first, because the next comparison already reads a member.
            if (alive.expired() || context != _initAchievementsContext || !achievements || achievements->empty())
                return;
            // Loaded values are merged in: listed ids are overwritten, others stay.
            if (!_achievements) _achievements.emplace();
            for (const auto& a : *achievements)
                (*_achievements)[a.identifier] = a.percentComplete;
        });
}

// Sends progress only if it beats the known value: with 50 known, 50 is skipped and 75 is sent.
// For an unknown id, or before _achievements is filled, there is nothing to compare with and the
// report goes out.
void SocialManager::ReportAchievement(const std::string& achievementId, float percentCompleted) {
    if (percentCompleted < 0 || percentCompleted > 100) {
        LogError("SocialManager.ReportAchievement: percentCompleted has invalid value: " +
                 Tessal::Common::Serialization::InvariantText::FormatSingle(percentCompleted) +
                 " (must be >= 0  and <= 100)");
        return;
    }
    if (!GameCenterPlugin::GetLocalPlayer().authenticated) return;
    if (_achievements)
        if (auto it = _achievements->find(achievementId);
            it != _achievements->end() && !(percentCompleted > it->second))
            return;
    GameCenterPlugin::ReportAchievement(achievementId, percentCompleted, false,
                                        [this, alive = std::weak_ptr<int>(_alive), achievementId,
                                         percentCompleted](const GameCenterPlugin::Error& error) {
                                            // Remembered only after the report succeeds, so a
                                            // failed one can be repeated with the same percentage.
                                            if (alive.expired() || error || !_achievements) return;
                                            (*_achievements)[achievementId] = percentCompleted;
                                        });
}
