#pragma once
#include "engine/loop/Event.h"
#include "foundation/utilities/time/DateTime.h"
#include "tournament/ITournament.h"
#include "tournament/records/Rank.h"

#include <cstdint>
#include <string>

namespace ZurEra {

struct TournamentChangedEventArgs {
    bool tournamentDidChange = false;  // another tournament than before
    bool tournamentWasUpdated = false; // its data were (re)loaded
};

struct PlayerInfoChangedEventArgs {
    IPlayer* player = nullptr; // whose picture changed
};

// The tournament as screens, rewards, ghosts and the country choice reach it.
class IManager {
public:
    virtual ~IManager() = default;
    virtual engine::Event<const TournamentChangedEventArgs&>& tournamentChanged() = 0;
    virtual engine::Event<const PlayerInfoChangedEventArgs&>& playerInfoChanged() = 0;
    // Upper-case country code; the device's default is stored on first read.
    virtual std::string country() = 0;
    virtual void SetCountry(const std::string& value) = 0;
    virtual int32_t multiplier() const = 0;
    virtual int32_t highScore() const = 0;
    virtual bool canSubmitScore() const = 0;
    virtual bool isRefreshing() const = 0;
    virtual bool pauseRefreshing() const = 0;
    virtual void SetPauseRefreshing(bool value) = 0;
    virtual bool hasFetchedTournament() const = 0;
    virtual int32_t score() const = 0;
    // The medal of the previous week, or none.
    virtual const IRank* rank() const = 0;
    virtual DateTime nextTournamentFetchTime() const = 0;
    virtual const ITournament* tournament() const = 0;
    virtual const IRank* GetPlayerRank(const std::string& facebookId) = 0;
    virtual void FetchNextTournament() = 0;
    virtual void RefreshTournament() = 0;
    virtual void SubmitScore(int32_t score, DateTime gameStartedTime) = 0;
};

} // namespace ZurEra
