#pragma once
#include "foundation/utilities/time/DateTime.h"
#include "tournament/Player.h"

#include <cstdint>
#include <string>
#include <vector>

// The read-only record of one weekly tournament of a country. Ranks count from 0
// (the best); the player lists are built from the registry at the time of the call.
class ITournament {
public:
    virtual ~ITournament() = default;
    virtual const std::string& id() const = 0;
    virtual int32_t sequenceId() const = 0;
    virtual bool isFinished() const = 0;
    virtual bool hasResult() const = 0;
    virtual const std::string& country() const = 0;
    virtual DateTime startTimeUTC() const = 0;
    virtual DateTime officialEndTimeUTC() const = 0;
    virtual DateTime endTimeUTC() const = 0;
    virtual DateTime nextTournamentTimeUTC() const = 0;
    virtual int32_t rankCount() const = 0;
    virtual int32_t GetRankForScore(int32_t score) const = 0;
    virtual std::vector<IPlayer*> GetPlayers() const = 0;
    virtual std::vector<IPlayer*> GetPlayersForRank(int32_t rank) const = 0;
    virtual int32_t GetBestScoreForRank(int32_t rank) const = 0;
    virtual int32_t GetNumberOfPlayersForRank(int32_t rank) const = 0;
    virtual int32_t GetNumberOfPlayersForTournament() const = 0;
};
