/*
 * Keeps the local copy of the current tournament in step with the service. RequestTournamentData
 * decides whether a request is due, sends the registered keys and passes a usable reply to Apply.
 * Apply builds a new Tournament and copies its results into the saved record, the registered
 * players and the previous rank before replacing the old object. The request yields, so the save
 * is read again afterwards.
 */
#include "tournament/manager/TournamentStandings.h"

#include "backend/http/HTTPFactory.h"
#include "foundation/utilities/time/CDateTime.h"
#include "tournament/Constants.h"
#include "tournament/manager/ManagerShared.h"
#include "tournament/manager/TournamentPlayers.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace ZurEra {

using Tessal::CDateTime;

engine::Routine TournamentStandings::RequestTournamentData(std::shared_ptr<bool> notFound) {
    const std::shared_ptr<TournamentData>& asked = ManagerShared::Data().currentTournament;
    const std::string id = asked ? asked->id : std::string();
    const int64_t now = ManagerShared::UnixSeconds(CDateTime::UtcNow());
    // A last update in the future means the clock was set back; without the reset no refresh would
    // be due until it caught up.
    if (_lastUpdate > now) _lastUpdate = 0;
    bool due = true;
    // With no tournament held, or one of another id, the request is due whatever the time.
    if (_tournament && _tournament->id() == id) {
        const int interval =
            _tournament->isFinished() && !_tournament->hasResult()
                ? Constants::Int(Constants::REFRESH_INTERVAL_RESULT_DUE, Constants::REFRESH_INTERVAL_RESULT_DUE_DEFAULT)
                : Constants::Int(Constants::REFRESH_INTERVAL, Constants::REFRESH_INTERVAL_DEFAULT);
        // The interval must be exceeded, not just reached: with 60 seconds and a last update at
        // 1000, 1060 is too early and 1061 is due.
        due = now - _lastUpdate > interval;
    }
    std::vector<std::string> keys;
    for (const auto& [key, player] : _players.players())
        keys.push_back(key);
    // Only a key that was not in the last request forces a new one; a key that has left does not.
    if (!due && _lastUpdateParticipantsPublicKeys) {
        for (const std::string& key : keys)
            if (std::find(_lastUpdateParticipantsPublicKeys->begin(), _lastUpdateParticipantsPublicKeys->end(), key) ==
                _lastUpdateParticipantsPublicKeys->end())
                due = true;
    }
    if (!due) {
        *notFound = false;
        co_return;
    }
    // Noted before sending, so a failed request counts too: while a tournament of this id is held,
    // the next try waits for the interval or a new key.
    _lastUpdate = now;
    _lastUpdateParticipantsPublicKeys = keys;
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending = TournamentService::Send(ManagerShared::Service().TournamentData(id, keys),
                                                            [reply](const RequestPtr& r) { *reply = r; });
    co_yield sending;
    // The save may have been replaced meanwhile: the reply goes to the record held now.
    ManagerData& saved = ManagerShared::Data();
    const RequestPtr& request = *reply;
    const std::optional<JsonObject> json = request ? TournamentService::UsableReply(*request) : std::nullopt;
    // Apply dereferences the current tournament, so the checks before it must stay in this order.
    // The id check keeps a late reply out of another tournament's record.
    const bool applied = json && saved.currentTournament && saved.currentTournament->id == id && Apply(*json, *request);
    // When the reply is applied, notFound keeps the value the caller gave it.
    if (!applied) {
        *notFound = !json && request && TournamentService::IsStatus(*request, 404);
        ManagerShared::LogError("GetTournamentData: Request failed or bad response, status: " +
                                (request ? request->statusMessage() : std::string()));
    }
}

bool TournamentStandings::Apply(const JsonObject& json, const Tessal::Common::HTTP::IRequest& request) {
    ManagerData& saved = ManagerShared::Data();
    try {
        // Built before anything is written: if the constructor throws on bad data, the record, the
        // scores and the old tournament stay as they were.
        auto fresh = std::make_unique<Tournament>(json, TournamentService::GetClientTimeOffset(request),
                                                  saved.currentTournament->country, &_playerManager);
        TournamentData& current = *saved.currentTournament;
        current.startTime = fresh->startTimeUTC();
        current.endTime = fresh->endTimeUTC();
        current.nextStartTime = fresh->nextTournamentTimeUTC();
        current.sequenceId = fresh->sequenceId();
        if (fresh->hasResult()) {
            current.closed = true;
            const int32_t score = ManagerShared::CurrentScore();
            // Without a score above zero the record keeps the rank it had.
            if (score > 0) current.rank = fresh->GetRankForScore(score);
        }
        const std::shared_ptr<TournamentData>& previous = saved.previousTournament;
        // The earlier rank is shown only for direct neighbours: a previous sequence id of 7 fits a
        // new one of 8, but with 9 the rank is cleared.
        if (previous && previous->rank >= 0 && !previous->country.empty() &&
            previous->sequenceId + 1 == fresh->sequenceId())
            _rank = std::make_shared<Rank>(previous->country, previous->rank);
        else
            _rank.reset();
        for (auto& [key, player] : _players.players())
            player->SetScore(fresh->FindParticipantScoreByPublicKey(key));
        // Done last, because the scores above are read from fresh, which is empty after the move.
        // Pointers obtained earlier from tournament() end here.
        _tournament = std::move(fresh);
        return true;
    } catch (const std::exception& error) {
        ManagerShared::LogError(
            std::string("GetTournamentData: Error creating tournament object from received data: ") + error.what());
        return false;
    }
}

} // namespace ZurEra
