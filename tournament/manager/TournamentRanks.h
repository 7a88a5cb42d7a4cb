#pragma once
#include "engine/loop/Routine.h"
#include "tournament/records/Rank.h"

#include <memory>
#include <string>
#include <vector>

namespace ZurEra {

class TournamentPlayers;
class TournamentStandings;

// The ranks shown beside players: a registered player's rank in the current
// tournament once it has a result, else the rank the service gave for the tournament
// before, asked for once per tournament for every saved key. Part of Manager; main
// thread only.
class TournamentRanks {
public:
    TournamentRanks(const TournamentStandings& standings, const TournamentPlayers& players)
        : _standings(standings), _players(players) {}
    TournamentRanks(const TournamentRanks&) = delete;
    TournamentRanks& operator=(const TournamentRanks&) = delete;

    const IRank* GetPlayerRank(const std::string& facebookId);
    engine::Routine RequestRanksForPlayers();

private:
    const TournamentStandings& _standings;
    const TournamentPlayers& _players;
    // One per rank of the current tournament, made again when its country changes.
    std::vector<std::shared_ptr<Rank>> _currentTournamentRanks;
};

} // namespace ZurEra
