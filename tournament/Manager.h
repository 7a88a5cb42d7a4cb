#pragma once
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "tournament/IManager.h"
#include "tournament/Player.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentAccount.h"
#include "tournament/TournamentService.h"
#include "tournament/TournamentSocial.h"
#include "tournament/records/ManagerData.h"
#include "tournament/records/PlayerIdsData.h"
#include "tournament/records/RanksData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

namespace ZurEra {

// The one client of the tournament service. A fetch, a refresh cycle and a score
// submission each hold the one lock (`_isRefreshingTournament`); a refresh asked
// for meanwhile is queued once. Everything runs on the main thread as routines on
// the shared runner; the saved state is the save game's, changed in place.
class Manager final : public IManager, public ITournamentPlayerManager {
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
    const IRank* rank() const override { return _rank.get(); }
    DateTime nextTournamentFetchTime() const override;
    const ITournament* tournament() const override { return _tournament.get(); }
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
    const std::map<std::string, std::unique_ptr<Player>>& players() const { return _currentTournamentPlayers; }

    // The saved records (the save game's, replaced by ClearSavedData).
    static ManagerData& data();
    static PlayerIdsData& playerIds();
    static RanksData& ranksData();
    static void ClearSavedData();

    static void LogError(const std::string& message);
    static void LogWarning(const std::string& message);

private:
    engine::RoutineHandle Start(engine::Routine routine);
    TournamentService Service() const;
    bool friendsAvailable() const;
    // Whether the deployment names the service at all.
    bool configured() const;
    DateTime GetRandomisedPlayerIdExpiry() const;

    engine::Routine InProcessFetchNextTournament(bool mayFallBack = true);
    engine::Routine RefreshTournamentCoroutine();
    engine::Routine RefreshBody(bool mayFallBack = true);
    engine::Routine RequestTournamentData(std::shared_ptr<bool> notFound);
    engine::Routine RequestNextTournamentFetchTime();
    engine::Routine RequestSubmitScoreCoroutine(int32_t score, bool isRetry, bool isPreviouslySavedScore);
    int32_t PropagateUnsubmittedScore();
    void RaiseTournamentChanged(bool didChange, bool wasUpdated);
    engine::Routine WaitWhilePaused();

    // Friends and challengers.
    std::vector<SocialFriend> Friends() const;
    std::vector<SocialFriend> GetFacebookFriendsToRequestPublicKeysFor();
    engine::Routine RequestPlayersByFacebookIds();
    engine::Routine RequestFindMatchedPlayers();
    engine::Routine RequestFindMatchedPlayersByCurrentScore();
    int32_t GetAmountOfChallengersToRequest() const;
    bool HandleFindMatchedPlayersResponse(const Tessal::Common::HTTP::IRequest& request, bool scoreMatched);
    void MarkFriendsInRegistry();
    void PurgeSelfFromParticipants();
    void PurgeUnneededIds();
    engine::Routine RequestRanksForPlayers();
    engine::Routine GetMissingFacebookInfoCoroutine();
    engine::Routine DownloadFacebookImage(std::string facebookId,
                                          std::function<void(std::shared_ptr<engine::Texture2D>)> onComplete);
    std::optional<std::string> FindFacebookIdFromPublicKey(const std::string& publicKey) const;
    // The key's player, kept when registered, else one in a new player's state.
    Player& AddPlayer(const std::string& publicKey);
    // The key's player in a new player's state, registered.
    Player& FreshPlayer(const std::string& publicKey);
    // Players leave the registry but are kept: views hold them until they rebuild.
    void RetirePlayers();
    bool RetirePlayer(const std::string& publicKey);

    const ITournamentSocial* _social;
    NoSocialAccount _noSocial;
    Options _options;
    // Cleared for a refresh whose friends list did not come in time.
    bool _friendsUsable = true;

    std::map<std::string, std::unique_ptr<Player>> _currentTournamentPlayers;
    // Players that left the registry, one per key, taken back when their key returns.
    std::map<std::string, std::unique_ptr<Player>> _formerPlayers;
    std::vector<std::shared_ptr<Rank>> _currentTournamentRanks;
    bool _fetchingNewTournament = false;
    bool _isRefreshingTournament = false;
    bool _isRefreshPending = false;
    int64_t _lastFriendsUpdate = 0;
    int64_t _lastTournamentUpdate = 0;
    std::optional<std::vector<std::string>> _lastTournamentUpdateParticipantsPublicKeys;
    bool _pauseRefreshing = false;
    engine::Event<const TournamentChangedEventArgs&> _tournamentChanged;
    engine::Event<const PlayerInfoChangedEventArgs&> _playerInfoChanged;
    std::shared_ptr<Rank> _rank;
    std::unique_ptr<Tournament> _tournament;
    engine::Connection _appRefreshed;
    // The routines that point at this manager, stopped when it goes.
    std::vector<engine::RoutineHandle> _routines;
};

} // namespace ZurEra
