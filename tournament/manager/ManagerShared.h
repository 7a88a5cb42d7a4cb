#pragma once
#include "foundation/utilities/time/DateTime.h"
#include "tournament/records/ManagerData.h"
#include "tournament/records/PlayerIdsData.h"
#include "tournament/records/RanksData.h"
#include "tournament/service/TournamentService.h"

#include <cstdint>
#include <string>

// What the tournament manager and its parts share: the saved records (the save
// game's, made when missing), the service as the deployment configures it, a
// friend's key expiry and the manager's log lines. Main thread only.
namespace ZurEra::ManagerShared {

ManagerData& Data();
PlayerIdsData& PlayerIds();
RanksData& Ranks();
void ClearSavedData();

void LogError(const std::string& message);
void LogWarning(const std::string& message);

TournamentService Service();
// Whether the deployment names the service at all.
bool Configured();
DateTime RandomisedPlayerIdExpiry();
// The current tournament's score: the one waiting to be sent, else the one sent.
int32_t CurrentScore();

int64_t UnixSeconds(DateTime time);

} // namespace ZurEra::ManagerShared
