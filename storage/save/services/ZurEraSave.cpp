/*
 * Stores and returns the tournament state, with the manager record and result values in the cloud
 * record and the player ids, ranks and medal week in the local one. The pending result is spread
 * over separate fields, so a caller must set or reset each of them itself.
 */
#include "storage/save/services/ZurEraSave.h"

#include "storage/save/facades/DataManagerRecords.h"

// The const covers the pointer, not the record behind it: callers can change the ManagerData,
// hence editCloud(), but need the setter to swap it.
const std::shared_ptr<ManagerData>& ZurEraSave::managerData() {
    return editCloud().managerData;
}

void ZurEraSave::SetManagerData(std::shared_ptr<ManagerData> value) {
    editCloud().managerData = std::move(value);
}

const std::shared_ptr<PlayerIdsData>& ZurEraSave::playerIdsData() {
    return editLocal().playerIdsData;
}

void ZurEraSave::SetPlayerIdsData(std::shared_ptr<PlayerIdsData> value) {
    editLocal().playerIdsData = std::move(value);
}

const std::shared_ptr<RanksData>& ZurEraSave::ranksData() {
    return editLocal().ranksData;
}

void ZurEraSave::SetRanksData(std::shared_ptr<RanksData> value) {
    editLocal().ranksData = std::move(value);
}

std::string ZurEraSave::lastZurEraResultAwardedID() {
    return cloud().lastZurEraResultAwardedID;
}

// Does not touch the pending result, which has its own id.
void ZurEraSave::SetLastZurEraResultAwardedID(std::string value) {
    editCloud().lastZurEraResultAwardedID = std::move(value);
}

std::string ZurEraSave::pendingZurEraResultID() {
    return cloud().pendingZurEraResultID;
}

void ZurEraSave::SetPendingZurEraResultID(std::string value) {
    editCloud().pendingZurEraResultID = std::move(value);
}

int32_t ZurEraSave::pendingZurEraResultsScore() {
    return cloud().pendingZurEraResultsScore;
}

void ZurEraSave::SetPendingZurEraResultsScore(int32_t value) {
    editCloud().pendingZurEraResultsScore = value;
}

int32_t ZurEraSave::pendingZurEraResultsRank() {
    return cloud().pendingZurEraResultsRank;
}

void ZurEraSave::SetPendingZurEraResultsRank(int32_t value) {
    editCloud().pendingZurEraResultsRank = value;
}

int32_t ZurEraSave::pendingZurEraResultsWeek() {
    return cloud().pendingZurEraResultsWeek;
}

void ZurEraSave::SetPendingZurEraResultsWeek(int32_t value) {
    editCloud().pendingZurEraResultsWeek = value;
}

int32_t ZurEraSave::pendingZurEraBeatenFriendsAward() {
    return cloud().pendingZurEraBeatenFriendsAward;
}

void ZurEraSave::SetPendingZurEraBeatenFriendsAward(int32_t value) {
    editCloud().pendingZurEraBeatenFriendsAward = value;
}

// Read from the local record, unlike the other week, so the cloud record does not carry it.
int32_t ZurEraSave::lastWeekMedalWasShown() {
    return local().lastWeekMedalWasShown;
}

void ZurEraSave::SetLastWeekMedalWasShown(int32_t value) {
    editLocal().lastWeekMedalWasShown = value;
}
