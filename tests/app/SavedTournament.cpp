/*
 * Copies the tournament values out of a data folder's save, which is loaded only for the length of
 * the call.
 */
#include "SavedTournament.h"

#include "SavedGame.h"
#include "storage/save/SaveManager.h"
#include "storage/save/services/ZurEraSave.h"
#include "tournament/manager/Manager.h"

SavedTournament SavedTournament::Read(const std::string& dataFolder) {
    runnertest::LoadSave(dataFolder);
    SavedTournament saved;
    saved.awardedResultId = ZurEraSave::lastZurEraResultAwardedID();
    // Stays empty when the save holds no key.
    saved.privateKey = ZurEra::Manager::data().localPlayerPrivateKey;
    runnertest::UnloadSave();
    return saved;
}
