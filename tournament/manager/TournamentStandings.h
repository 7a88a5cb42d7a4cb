#pragma once
#include "engine/loop/Routine.h"
#include "tournament/records/Rank.h"
#include "tournament/service/Tournament.h"
#include "tournament/service/TournamentService.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZurEra {

class TournamentPlayers;

// The current tournament as the service last sent it: asked for again once the
// refresh interval passed or a player joined the registry, its times and result
// written into the saved record, every registered player's score set from it, and
// the player's rank in the tournament before when the two follow each other. Part
// of Manager; main thread only.
class TournamentStandings {
public:
    TournamentStandings(const ITournamentPlayerManager& playerManager, TournamentPlayers& players)
        : _playerManager(playerManager), _players(players) {}
    TournamentStandings(const TournamentStandings&) = delete;
    TournamentStandings& operator=(const TournamentStandings&) = delete;

    const Tournament* tournament() const { return _tournament.get(); }
    const IRank* rank() const { return _rank.get(); }

    // Sets notFound when the service does not know the current tournament.
    engine::Routine RequestTournamentData(std::shared_ptr<bool> notFound);

private:
    // Whether the reply went into the saved record and the registry.
    bool Apply(const JsonObject& json, const Tessal::Common::HTTP::IRequest& request);

    const ITournamentPlayerManager& _playerManager;
    TournamentPlayers& _players;
    std::shared_ptr<Rank> _rank;
    std::unique_ptr<Tournament> _tournament;
    int64_t _lastUpdate = 0;
    std::optional<std::vector<std::string>> _lastUpdateParticipantsPublicKeys;
};

} // namespace ZurEra
