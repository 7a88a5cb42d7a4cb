/*
 * Gives tests a save reset before Init, a reset alone for clearing, and a way to hand ZurEraSave
 * another record.
 */
#include "tournament/SaveSupport.h"

#include "storage/save/SaveManager.h"
#include "storage/save/services/ZurEraSave.h"

#include <utility>

void ResetTournamentTestSave() {
    SaveManager::ResetForTests();
    SaveManager::Init();
}

void ClearTournamentTestSave() {
    SaveManager::ResetForTests();
}

void ReplaceTournamentManagerData(std::shared_ptr<ManagerData> data) {
    ZurEraSave::SetManagerData(std::move(data));
}
