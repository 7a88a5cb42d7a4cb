/*
 * Prepares a data folder for a launch by writing a player's progress through the save's own
 * facades. Both writers create the folder, load its save, change it, save, wait for the writes and
 * unload. The wait must come before the unload and the return, so that a launch started next finds
 * the whole save on disk.
 */
#include "SavedPlayer.h"

#include "SavedGame.h"
#include "progression/collection/BoardManager.h"
#include "progression/records/HoverboardThemes.h"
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

void SavedPlayer::WriteWithTeleportThemes(const std::string& dataFolder, Info::Boards::BoardId selected,
                                          bool themesOn) {
    using Data::Managers::BoardManager;
    using BoardId = Info::Boards::BoardId;
    using Theme = HoverboardThemes::ThemeIdentifier;
    std::filesystem::create_directories(dataFolder);
    runnertest::LoadSave(dataFolder);
    OnboardingSave::SetIsTutorialCompleted(true);
    PlayerSave::SetCompletedRunCount(5);
    // Each board is paired with the one theme that belongs to it here.
    for (const auto& [board, theme] : {std::pair{BoardId::theoriginal, Theme::heroboardTheme01},
                                       std::pair{BoardId::mumbaiBoard02, Theme::mumbaiBoard02Theme02}}) {
        BoardManager::UnlockBoard(board);
        // The boards are owned either way; without themes, only the two theme steps are skipped.
        if (!themesOn) continue;
        BoardManager::SetThemeAcquired(board, theme);
        BoardManager::SetThemeActive(board, theme, true);
    }
    BoardManager::UnlockBoard(BoardId::teleboard);
    // Set after the unlocks, so a selected board from among these three is already owned.
    PlayerSave::SetCurrentBoardId(selected);
    SaveManager::Save();
    SaveManager::WaitForWrites();
    runnertest::UnloadSave();
}
