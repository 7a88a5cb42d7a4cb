#include "SavedPlayer.h"

#include "SavedGame.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"

#include <filesystem>

void SavedPlayer::WriteWithoutKeys(const std::string& dataFolder, int32_t completedRuns) {
    std::filesystem::create_directories(dataFolder);
    runnertest::LoadSave(dataFolder);
    OnboardingSave::SetIsTutorialCompleted(true);
    PlayerSave::SetCompletedRunCount(completedRuns);
    InventorySave::SetKeys(0);
    SaveManager::Save();
    SaveManager::WaitForWrites();
    runnertest::UnloadSave();
}
