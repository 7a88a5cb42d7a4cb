#include "SavedTournament.h"

#include "engine/loop/Application.h"
#include "engine/resources/PlayerPrefs.h"
#include "storage/save/SaveManager.h"
#include "storage/save/ZurEraSave.h"
#include "tournament/Manager.h"

SavedTournament SavedTournament::Read(const std::string& dataFolder) {
    SaveManager::ResetForTests();
    engine::Application::SetPersistentDataPath(dataFolder);
    engine::PlayerPrefs::SetStorageFolder(dataFolder);
    SaveManager::Init();
    SavedTournament saved;
    saved.awardedResultId = ZurEraSave::lastZurEraResultAwardedID();
    saved.privateKey = ZurEra::Manager::data().localPlayerPrivateKey;
    SaveManager::ResetForTests();
    engine::PlayerPrefs::SetStorageFolder("");
    return saved;
}
