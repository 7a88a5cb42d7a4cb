/*
 * Answers which rank to show for a player and fetches the ranks that cannot be worked out locally.
 * GetPlayerRank goes from the Facebook id to the saved public key, then to the current standings
 * or to the saved ranks of the tournament before. RequestRanksForPlayers fills those saved ranks,
 * which are tied to the id of the tournament they were asked under. Lookups send nothing, so a
 * rank not yet requested reads as null.
 */
#include "tournament/manager/TournamentRanks.h"

#include "backend/http/HTTPFactory.h"
#include "storage/save/services/ZurEraSave.h"
#include "tournament/manager/ManagerShared.h"
#include "tournament/manager/TournamentPlayers.h"
#include "tournament/manager/TournamentStandings.h"

#include <optional>
#include <utility>

namespace ZurEra {

const IRank* TournamentRanks::GetPlayerRank(const std::string& facebookId) {
    auto found = ManagerShared::PlayerIds().players.find(facebookId);
    if (found == ManagerShared::PlayerIds().players.end() || !found->second.publicKey) return nullptr;
    const PlayerIdsData::PlayerIdData* entry = &found->second;
    const Tournament* tournament = _standings.tournament();
    if (tournament && tournament->hasResult()) {
        if (IPlayer* player = _players.Find(*entry->publicKey)) {
            const int32_t r = tournament->GetRankForScore(player->score());
            // The list is built when first needed and rebuilt on a country change. With five ranks
            // and an empty list, r = 2 gives 2 >= 0, so five entries are made and the third is
            // returned. The list owns them, so a returned pointer should not be kept across a
            // rebuild.
            if (r >= static_cast<int32_t>(_currentTournamentRanks.size()) ||
                (!_currentTournamentRanks.empty() &&
                 _currentTournamentRanks.front()->country != tournament->country())) {
                _currentTournamentRanks.clear();
                for (int32_t i = 0; i < tournament->rankCount(); ++i)
                    _currentTournamentRanks.push_back(std::make_shared<Rank>(tournament->country(), i));
            }
            // A rank still beyond the rebuilt list falls through to the saved rank below.
            if (r < static_cast<int32_t>(_currentTournamentRanks.size()))
                return _currentTournamentRanks[static_cast<size_t>(r)].get();
        }
    }
    auto previous = ManagerShared::Ranks().ranks.find(*entry->publicKey);
    return previous == ManagerShared::Ranks().ranks.end() ? nullptr : previous->second.get();
}

engine::Routine TournamentRanks::RequestRanksForPlayers() {
    const std::shared_ptr<TournamentData>& current = ManagerShared::Data().currentTournament;
    const std::optional<std::string> id = current ? std::optional<std::string>(current->id) : std::nullopt;
    // Ranks saved under another tournament, or under none, are dropped before the missing keys are
    // collected, so every known key is asked for again.
    if (!ManagerShared::Ranks().tournamentId || ManagerShared::Ranks().tournamentId != id)
        ZurEraSave::SetRanksData(std::make_shared<RanksData>());
    std::vector<std::string> keys;
    for (const auto& [fb, entry] : ManagerShared::PlayerIds().players)
        if (entry.publicKey && !ManagerShared::Ranks().ranks.contains(*entry.publicKey))
            keys.push_back(*entry.publicKey);
    if (keys.empty()) co_return;
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending = TournamentService::Send(ManagerShared::Service().PreviousResults(keys),
                                                            [reply](const RequestPtr& r) { *reply = r; });
    co_yield sending;
    const std::optional<JsonObject> json = TournamentService::UsableReply(**reply);
    if (!json || !(*json)["PreviousTournamentResults"].IsList()) {
        ManagerShared::LogError("GetRanksForPlayers: Request failed or bad response, status: " +
                                (*reply)->statusMessage());
        co_return;
    }
    RanksData& ranks = ManagerShared::Ranks();
    // Set only after a usable reply. After a failed first request the id stays empty, and the next
    // call starts over.
    ranks.tournamentId = id;
    const std::vector<std::optional<PreviousResult>> results = TournamentService::ReadPreviousResultEntries(*json);
    // Every requested key gets an entry, a null one when the service gave no valid rank, so it is
    // not requested again for this tournament. GetPlayerRank then returns that null.
    for (const std::string& key : keys) {
        std::shared_ptr<Rank> found;
        // Each key's scan logs the unreadable entries it passes.
        for (const std::optional<PreviousResult>& result : results) {
            if (!result) {
                ManagerShared::LogError("GetRanksForPlayers: Invalid rank data received");
                continue;
            }
            if (result->publicKey != key) continue;
            if (!result->country.empty() && result->divisionIndex >= 0)
                found = std::make_shared<Rank>(result->country, result->divisionIndex);
            else
                ManagerShared::LogError("GetRanksForPlayers: Invalid rank data received");
            // The first entry with the key decides, even when its rank is invalid.
            break;
        }
        ranks.ranks.insert_or_assign(key, std::move(found));
    }
}

} // namespace ZurEra
