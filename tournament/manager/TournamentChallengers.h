#pragma once
#include "engine/loop/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Tessal::Common::HTTP {
class IRequest;
using RequestPtr = std::shared_ptr<IRequest>;
} // namespace Tessal::Common::HTTP

namespace ZurEra {

class TournamentPlayers;
class TournamentStandings;

// The strangers and challengers the service matches to the player: strangers near
// the high score until a set number are saved (asked again after a retry interval),
// challengers near the current score while the player places high in the middle
// part of a tournament. Each answer goes into the saved lists, ids and registry.
// Part of Manager; main thread only.
class TournamentChallengers {
public:
    TournamentChallengers(const TournamentStandings& standings, TournamentPlayers& players)
        : _standings(standings), _players(players) {}
    TournamentChallengers(const TournamentChallengers&) = delete;
    TournamentChallengers& operator=(const TournamentChallengers&) = delete;

    engine::Routine RequestFindMatchedPlayers();
    engine::Routine RequestFindMatchedPlayersByCurrentScore();

private:
    int32_t GetAmountOfChallengersToRequest() const;
    bool HandleFindMatchedPlayersResponse(const Tessal::Common::HTTP::IRequest& request, bool scoreMatched);
    // Both asks: the service's players near `score`, its reply kept in `reply`.
    static engine::RoutineHandle SendFindMatchedPlayers(const std::string& tournamentId, int32_t score, int32_t amount,
                                                        bool scoreMatched,
                                                        const std::shared_ptr<Tessal::Common::HTTP::RequestPtr>& reply);
    // Takes the reply in, or logs the failure under the asking routine's name.
    void HandleFindMatchedPlayersReply(const Tessal::Common::HTTP::RequestPtr& reply, bool scoreMatched,
                                       std::string_view caller);

    const TournamentStandings& _standings;
    TournamentPlayers& _players;
};

} // namespace ZurEra
