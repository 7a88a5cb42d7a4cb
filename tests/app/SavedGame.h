#pragma once
#include "engine/loop/Application.h"
#include "engine/resources/PlayerPrefs.h"
#include "storage/save/SaveManager.h"

#include <string>

namespace runnertest {

// Loads the save a launch left in a data folder, as the next launch loads it: the
// save's classes then read what it holds.
inline void LoadSave(const std::string& dataFolder) {
    SaveManager::ResetForTests();
    engine::Application::SetPersistentDataPath(dataFolder);
    engine::PlayerPrefs::SetStorageFolder(dataFolder);
    SaveManager::Init();
}

// Lets go of the loaded save, so that nothing of it reaches the next test.
inline void UnloadSave() {
    SaveManager::ResetForTests();
    engine::PlayerPrefs::SetStorageFolder("");
}

} // namespace runnertest
