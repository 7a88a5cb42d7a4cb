#include "tournament/SaveSupport.h"

#include "storage/save/SaveManager.h"

void ResetTournamentTestSave() {
    SaveManager::ResetForTests();
    SaveManager::Init();
}

void ClearTournamentTestSave() {
    SaveManager::ResetForTests();
}
