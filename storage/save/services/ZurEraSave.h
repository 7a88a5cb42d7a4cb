#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "storage/save/facades/DataManager.h"
#include "tournament/records/ManagerData.h"
#include "tournament/records/PlayerIdsData.h"
#include "tournament/records/RanksData.h"

// The tournament mode's saved state: the manager's record (cloud), the cached
// player ids and ranks (device), the result waiting to be shown and paid, and the
// week whose medal was last animated on this device. Records are handed out by
// reference and changed in place by the tournament code.
class ZurEraSave : public DataManager<ZurEraSave> {
public:
    static const std::shared_ptr<ManagerData>& managerData();
    static void SetManagerData(std::shared_ptr<ManagerData> value);
    static const std::shared_ptr<PlayerIdsData>& playerIdsData();
    static void SetPlayerIdsData(std::shared_ptr<PlayerIdsData> value);
    static const std::shared_ptr<RanksData>& ranksData();
    static void SetRanksData(std::shared_ptr<RanksData> value);
    static std::string lastZurEraResultAwardedID();
    static void SetLastZurEraResultAwardedID(std::string value);
    static std::string pendingZurEraResultID();
    static void SetPendingZurEraResultID(std::string value);
    static int32_t pendingZurEraResultsScore();
    static void SetPendingZurEraResultsScore(int32_t value);
    // Counted from 0; the reward shows it plus 1.
    static int32_t pendingZurEraResultsRank();
    static void SetPendingZurEraResultsRank(int32_t value);
    static int32_t pendingZurEraResultsWeek();
    static void SetPendingZurEraResultsWeek(int32_t value);
    static int32_t pendingZurEraBeatenFriendsAward();
    static void SetPendingZurEraBeatenFriendsAward(int32_t value);
    static int32_t lastWeekMedalWasShown();
    static void SetLastWeekMedalWasShown(int32_t value);
};
