#pragma once
#include "engine/loop/Routine.h"
#include "tournament/accounts/TournamentSocial.h"

#include <cstdint>

namespace ZurEra {

// The player's scores at the service: whether the current tournament takes one, the
// submission under the manager's lock (keys refreshed first, once again with fresh
// keys when the service refuses them), the best score made without a tournament
// kept and carried into the next one it falls in. Part of Manager; main thread only.
class TournamentScores {
public:
    class Host {
    public:
        virtual engine::RoutineHandle Start(engine::Routine routine) = 0;
        virtual void RaiseTournamentChanged(bool didChange, bool wasUpdated) = 0;

    protected:
        ~Host() = default;
    };

    // The social pointer and the lock are the manager's.
    TournamentScores(Host& host, const ITournamentSocial* const& social, bool& isRefreshingTournament)
        : _host(host), _social(social), _isRefreshingTournament(isRefreshingTournament) {}
    TournamentScores(const TournamentScores&) = delete;
    TournamentScores& operator=(const TournamentScores&) = delete;

    static bool canSubmitScore();
    engine::Routine RequestSubmitScoreCoroutine(int32_t score, bool isRetry, bool isPreviouslySavedScore);
    // The score the current tournament has to send, a carried one taken in.
    static int32_t PropagateUnsubmittedScore();

private:
    Host& _host;
    const ITournamentSocial* const& _social;
    bool& _isRefreshingTournament;
};

} // namespace ZurEra
