#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "storage/save/facades/DataManager.h"

// The tournament mode's saved state: the manager's record (cloud), the cached
// player ids and ranks (device), the result waiting to be shown and paid, and the
// week whose medal was last animated on this device. Records are handed out by
// reference and changed in place by the tournament code.
class ZurEraSave : public DataManager<ZurEraSave> {
public:
    static const std::shared_ptr<ManagerData>& managerData() { return editCloud().managerData; }
    static void SetManagerData(std::shared_ptr<ManagerData> value) { editCloud().managerData = std::move(value); }
    static const std::shared_ptr<PlayerIdsData>& playerIdsData() { return editLocal().playerIdsData; }
    static void SetPlayerIdsData(std::shared_ptr<PlayerIdsData> value) { editLocal().playerIdsData = std::move(value); }
    static const std::shared_ptr<RanksData>& ranksData() { return editLocal().ranksData; }
    static void SetRanksData(std::shared_ptr<RanksData> value) { editLocal().ranksData = std::move(value); }
    static std::string lastZurEraResultAwardedID() { return cloud().lastZurEraResultAwardedID; }
    static void SetLastZurEraResultAwardedID(std::string value) {
        editCloud().lastZurEraResultAwardedID = std::move(value);
    }
    static std::string pendingZurEraResultID() { return cloud().pendingZurEraResultID; }
    static void SetPendingZurEraResultID(std::string value) { editCloud().pendingZurEraResultID = std::move(value); }
    static int32_t pendingZurEraResultsScore() { return cloud().pendingZurEraResultsScore; }
    static void SetPendingZurEraResultsScore(int32_t value) { editCloud().pendingZurEraResultsScore = value; }
    // Counted from 0; the reward shows it plus 1.
    static int32_t pendingZurEraResultsRank() { return cloud().pendingZurEraResultsRank; }
    static void SetPendingZurEraResultsRank(int32_t value) { editCloud().pendingZurEraResultsRank = value; }
    static int32_t pendingZurEraResultsWeek() { return cloud().pendingZurEraResultsWeek; }
    static void SetPendingZurEraResultsWeek(int32_t value) { editCloud().pendingZurEraResultsWeek = value; }
    static int32_t pendingZurEraBeatenFriendsAward() { return cloud().pendingZurEraBeatenFriendsAward; }
    static void SetPendingZurEraBeatenFriendsAward(int32_t value) {
        editCloud().pendingZurEraBeatenFriendsAward = value;
    }
    static int32_t lastWeekMedalWasShown() { return local().lastWeekMedalWasShown; }
    static void SetLastWeekMedalWasShown(int32_t value) { editLocal().lastWeekMedalWasShown = value; }
};
