/*
 * Asks the service for players to compete with and stores the answer in three places: the
 * tournament's participant lists, the saved ids and the player registry. Two routines share one
 * path: each works out how many players to ask for, sends the request, yields until it is done and
 * hands the reply to the common handler. The scoreMatched flag picks the list and time stamp that
 * the reply fills. Strangers are topped up to a set number, while challengers are asked for only
 * as long as the tournament has no score-matched list.
 */
#include "tournament/manager/TournamentChallengers.h"

#include "backend/http/HTTPFactory.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/ScoreMultiplierInfo.h"
#include "storage/save/facades/PlayerSave.h"
#include "tournament/Constants.h"
#include "tournament/manager/ManagerShared.h"
#include "tournament/manager/TournamentPlayers.h"
#include "tournament/manager/TournamentStandings.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace ZurEra {

using ManagerShared::UnixSeconds;
using Tessal::CDateTime;
using Tessal::Common::HTTP::IRequest;

// Returns false with nothing changed when the reply is unusable, has no list under "Players", or
// no tournament is current by the time it arrives. Otherwise it adds to what is saved and stamps
// the time, even if the reply named nobody, so an empty answer also starts the retry interval for
// strangers.
bool TournamentChallengers::HandleFindMatchedPlayersResponse(const IRequest& request, bool scoreMatched) {
    const std::optional<JsonObject> json = TournamentService::UsableReply(request);
    if (!json || !(*json)["Players"].IsList() || !ManagerShared::Data().currentTournament) return false;
    TournamentData& current = *ManagerShared::Data().currentTournament;
    std::optional<std::vector<std::string>>& list =
        scoreMatched ? current.scoreMatchedParticipants : current.participants;
    // The list comes into being even for a reply without players. For challengers that alone stops
    // further asks, because GetAmountOfChallengersToRequest tests whether the list exists, not its
    // size.
    if (!list) list.emplace();
    const auto warn = [](const std::optional<std::string>& id, const std::optional<std::string>& key,
                         const std::optional<std::string>& name) {
        // Keeps a missing field (null) apart from an empty one ("") in the log line.
        const auto quoted = [](const std::optional<std::string>& text) {
            return text ? "\"" + *text + "\"" : std::string("null");
        };
        ManagerShared::LogWarning("HandleFindMatchedPlayersResponse: Invalid Player Data: FacebookId=" + quoted(id) +
                                  ", PublicKey=" + quoted(key) + ", PlayerName=" + quoted(name));
    };
    for (const ServicePlayer& player : TournamentService::ReadPlayers(*json, true, warn)) {
        // A key may come back in a later reply; it is listed once, since the list's size counts
        // against the number of strangers wanted.
        if (std::find(list->begin(), list->end(), player.publicKey) == list->end()) list->push_back(player.publicKey);
        PlayerIdsData::PlayerIdData fresh;
        fresh.publicKey = player.publicKey;
        fresh.name = player.playerName;
        fresh.expiry = ManagerShared::RandomisedPlayerIdExpiry();
        // Replaces an earlier entry under the same id, so the key, the name and the expiry are all
        // renewed together.
        ManagerShared::PlayerIds().players.insert_or_assign(player.facebookId, std::move(fresh));
        // A player already registered keeps the present object and profile, and with it any
        // picture or friend mark. Only a new one gets a profile built from the reply, without a
        // picture.
        if (!_players.Find(player.publicKey)) {
            Player& added = _players.Add(player.publicKey);
            auto profile = std::make_shared<FacebookProfile>();
            profile->id = player.facebookId;
            profile->name = player.playerName.value_or(std::string());
            profile->fullName = profile->name;
            added.SetFacebookProfile(std::move(profile));
        }
    }
    (scoreMatched ? current.scoreMatchedParticipantsTimeStamp : current.participantsTimeStamp) = CDateTime::UtcNow();
    return true;
}

// The reply slot is shared with the callback, which holds its own reference, so the slot lives as
// long as either side needs it. The caller may read it only after yielding on the returned handle.
engine::RoutineHandle TournamentChallengers::SendFindMatchedPlayers(const std::string& tournamentId, int32_t score,
                                                                    int32_t amount, bool scoreMatched,
                                                                    const std::shared_ptr<RequestPtr>& reply) {
    return TournamentService::Send(ManagerShared::Service().FindMatchedPlayers(
                                       tournamentId, score, ScoreMultiplierInfo::rawMultiplier(), amount, scoreMatched),
                                   [reply](const RequestPtr& r) { *reply = r; });
}

void TournamentChallengers::HandleFindMatchedPlayersReply(const RequestPtr& reply, bool scoreMatched,
                                                          std::string_view caller) {
    if (!HandleFindMatchedPlayersResponse(*reply, scoreMatched))
        ManagerShared::LogError(std::string(caller) +
                                ": Request failed or bad response, status: " + reply->statusMessage());
}

engine::Routine TournamentChallengers::RequestFindMatchedPlayers() {
    // A copy of the shared pointer, not a reference, keeps this record alive while the routine is
    // suspended.
    const std::shared_ptr<TournamentData> current = ManagerShared::Data().currentTournament;
    if (!current) co_return;
    const DateTime now = CDateTime::UtcNow();
    DateTime stamp = current->participantsTimeStamp.value_or(DateTime::MinValue());
    // A stamp ahead of the clock, as after the clock was set back, would hold off asking until
    // that time came round again. It is dropped and treated as never asked.
    if (stamp > now) {
        current->participantsTimeStamp.reset();
        stamp = DateTime::MinValue();
    }
    int32_t amount = 0;
    const int retry = Constants::Int(Constants::STRANGER_RETRY_INTERVAL, Constants::STRANGER_RETRY_INTERVAL_DEFAULT);
    // Within the retry interval the amount stays 0 and the routine ends below. After it, only the
    // shortfall is asked for: with 10 wanted and 7 saved, 3. A full list gives 0 or less and also
    // ends it.
    if (stamp + TimeSpan::FromSeconds(retry) < now) {
        amount = Constants::Int(Constants::STRANGER_AMOUNT, Constants::STRANGER_AMOUNT_DEFAULT);
        if (current->participants) amount -= static_cast<int32_t>(current->participants->size());
    }
    if (amount < 1 || current->id.empty()) co_return;
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending = SendFindMatchedPlayers(current->id, PlayerSave::highScore(), amount, false, reply);
    co_yield sending;
    HandleFindMatchedPlayersReply(*reply, false, "RequestFindMatchedPlayers");
}

// Returns either 0 or the full configured number. The cheap tests come first, and the place is
// worked out only inside the allowed part of the tournament.
int32_t TournamentChallengers::GetAmountOfChallengersToRequest() const {
    const Tournament* tournament = _standings.tournament();
    if (!tournament || tournament->isFinished()) return 0;
    const int wanted = Constants::Int(Constants::CHALLENGERS_AMOUNT, Constants::CHALLENGERS_AMOUNT_DEFAULT);
    if (wanted <= 0) return 0;
    const std::shared_ptr<TournamentData>& current = ManagerShared::Data().currentTournament;
    if (current && current->scoreMatchedParticipants) return 0;
    // Progress is the share of the tournament that has passed: start 1000, end 2000 and now 1600
    // give 0.6. The period includes its start and excludes its end. The negated second test also
    // turns away a NaN, which equal start and end times can produce.
    const double start = static_cast<double>(UnixSeconds(tournament->startTimeUTC()));
    const double end = static_cast<double>(UnixSeconds(tournament->endTimeUTC()));
    const double progress = (static_cast<double>(UnixSeconds(CDateTime::UtcNow())) - start) / (end - start);
    if (progress <
            Constants::Number(Constants::CHALLENGERS_PERIOD_START, Constants::CHALLENGERS_PERIOD_START_DEFAULT) ||
        !(progress < Constants::Number(Constants::CHALLENGERS_PERIOD_END, Constants::CHALLENGERS_PERIOD_END_DEFAULT)))
        return 0;
    // Stops at the first player with a lower score, so it counts on GetPlayers running from high
    // to low. Equal scores count as ahead: with 50 against 90, 50 and 40 the place is 3.
    int32_t place = 1;
    const int32_t own = ManagerShared::CurrentScore();
    for (IPlayer* player : tournament->GetPlayers()) {
        if (player->score() < own) break;
        ++place;
    }
    if (place > Constants::Int(Constants::CHALLENGERS_PLACEMENT, Constants::CHALLENGERS_PLACEMENT_DEFAULT)) return 0;
    return wanted;
}

engine::Routine TournamentChallengers::RequestFindMatchedPlayersByCurrentScore() {
    int32_t amount = GetAmountOfChallengersToRequest();
    if (amount == 0) co_return;
    const std::shared_ptr<TournamentData> current = ManagerShared::Data().currentTournament;
    if (current && current->scoreMatchedParticipants) {
        amount -= static_cast<int32_t>(current->scoreMatchedParticipants->size());
        if (amount <= 0) co_return;
    }
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending = SendFindMatchedPlayers(current ? current->id : std::string(),
                                                           ManagerShared::CurrentScore(), amount, true, reply);
    co_yield sending;
    HandleFindMatchedPlayersReply(*reply, true, "RequestFindMatchedPlayersByCurrentScore");
}

} // namespace ZurEra
