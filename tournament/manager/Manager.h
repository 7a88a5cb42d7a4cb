#pragma once
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "tournament/IManager.h"
#include "tournament/Player.h"
#include "tournament/accounts/TournamentSocial.h"
#include "tournament/manager/TournamentChallengers.h"
#include "tournament/manager/TournamentFriends.h"
#include "tournament/manager/TournamentPictures.h"
#include "tournament/manager/TournamentPlayers.h"
#include "tournament/manager/TournamentRanks.h"
#include "tournament/manager/TournamentScores.h"
#include "tournament/manager/TournamentStandings.h"
#include "tournament/records/ManagerData.h"
#include "tournament/records/PlayerIdsData.h"
#include "tournament/records/RanksData.h"
#include "tournament/service/Tournament.h"
#include "tournament/service/TournamentService.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZurEra {

// The one client of the tournament service. A fetch, a refresh cycle and a score
// submission each hold the one lock (`_isRefreshingTournament`); a refresh asked
// for meanwhile is queued once. Everything runs on the main thread as routines on
// the shared runner; the saved state is the save game's, changed in place. The
// manager keeps the lock and runs the fetch and the refresh cycle; its parts hold
// the registry, the friends, the challengers, the standings, the ranks, the
// pictures and the scores.
class Manager final : public IManager, public ITournamentPlayerManager, private TournamentScores::Host {
public:
    struct Options {
        // The social network's public picture address before "<id>/picture".
        std::string pictureBaseUrl = "https://graph.facebook.com/";
        // How long a refresh waits for the friends list before it goes on without friends.
        double consolidationTimeoutSeconds = 10;
    };

    explicit Manager(const ITournamentSocial* social = nullptr);
    Manager(const ITournamentSocial* social, Options options);
    ~Manager() override;

    engine::Event<const TournamentChangedEventArgs&>& tournamentChanged() override { return _tournamentChanged; }
    engine::Event<const PlayerInfoChangedEventArgs&>& playerInfoChanged() override { return _playerInfoChanged; }
    std::string country() override;
    void SetCountry(const std::string& value) override;
    int32_t multiplier() const override;
    int32_t highScore() const override;
    bool canSubmitScore() const override;
    bool isRefreshing() const override { return _isRefreshingTournament || _isRefreshPending; }
    bool pauseRefreshing() const override { return _pauseRefreshing; }
    void SetPauseRefreshing(bool value) override { _pauseRefreshing = value; }
    bool hasFetchedTournament() const override;
    int32_t score() const override;
    const IRank* rank() const override { return _standings.rank(); }
    DateTime nextTournamentFetchTime() const override;
    const ITournament* tournament() const override { return _standings.tournament(); }
    const IRank* GetPlayerRank(const std::string& facebookId) override;
    void FetchNextTournament() override;
    void RefreshTournament() override;
    void SubmitScore(int32_t score, DateTime gameStartedTime) override;

    IPlayer* GetPlayerByPublicKey(const std::string& publicKey) const override;

    // The social manager, once it exists; none runs the no-friends paths.
    void SetSocial(const ITournamentSocial* social);
    const ITournamentSocial& social() const { return _social ? *_social : _noSocial; }
    // Rebuilds the registry from the saved ids and challengers.
    void InitializeCurrentTournamentPlayers();
    const std::map<std::string, std::unique_ptr<Player>>& players() const { return _players.players(); }

    // The saved records (the save game's, replaced by ClearSavedData).
    static ManagerData& data();
    static PlayerIdsData& playerIds();
    static RanksData& ranksData();
    static void ClearSavedData();

    static void LogError(const std::string& message);
    static void LogWarning(const std::string& message);

private:
    engine::RoutineHandle Start(engine::Routine routine) override;
    void RaiseTournamentChanged(bool didChange, bool wasUpdated) override;

    engine::Routine InProcessFetchNextTournament(bool mayFallBack = true);
    engine::Routine RefreshTournamentCoroutine();
    engine::Routine RefreshBody(bool mayFallBack = true);
    engine::Routine RequestNextTournamentFetchTime();
    engine::Routine WaitWhilePaused();

    const ITournamentSocial* _social;
    NoSocialAccount _noSocial;
    Options _options;

    bool _fetchingNewTournament = false;
    bool _isRefreshingTournament = false;
    bool _isRefreshPending = false;
    bool _pauseRefreshing = false;
    engine::Event<const TournamentChangedEventArgs&> _tournamentChanged;
    engine::Event<const PlayerInfoChangedEventArgs&> _playerInfoChanged;

    TournamentPlayers _players;
    TournamentFriends _friends{_social, _players};
    TournamentStandings _standings{*this, _players};
    TournamentChallengers _challengers{_standings, _players};
    TournamentRanks _ranks{_standings, _players};
    TournamentPictures _pictures{{_players, _pauseRefreshing, _playerInfoChanged, _options.pictureBaseUrl}};
    TournamentScores _scores{*this, _social, _isRefreshingTournament};

    engine::Connection _appRefreshed;
    // The routines that point at this manager, stopped when it goes.
    std::vector<engine::RoutineHandle> _routines;
};

} // namespace ZurEra
