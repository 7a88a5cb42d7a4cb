#pragma once
// A save game of its own for one benchmark, in a fresh folder that the data path and
// the preference store point at, with the tutorial done: the runs are normal ones.
// The folder goes with everything in it when the scope ends.
#include "BenchFolder.h"

#include "engine/loop/Application.h"
#include "engine/resources/PlayerPrefs.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/OnboardingSave.h"

struct BenchSave {
    BenchFolder folder;
    explicit BenchSave(const char* prefix) : folder(prefix) {
        engine::Application::SetPersistentDataPath(folder.path.string());
        engine::PlayerPrefs::SetStorageFolder(folder.path.string());
        SaveManager::ResetForTests();
        SaveManager::Init();
        OnboardingSave::SetIsTutorialCompleted(true);
    }
    ~BenchSave() {
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
    }
    BenchSave(const BenchSave&) = delete;
    BenchSave& operator=(const BenchSave&) = delete;
};
