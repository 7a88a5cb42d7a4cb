#pragma once
// A scene benchmark's save of its own in a fresh folder over the shipped resources,
// on a screen of the given size. As a member of the scene it is made before the
// scene's own set-up and gone after its tear-down: the save is forgotten and the
// preference store let go, then the folder removed.
#include "BenchFolder.h"

#include "engine/loop/Application.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "storage/save/SaveManager.h"

#include <cstdint>

class SceneSave {
public:
    SceneSave(const char* prefix, int32_t width, int32_t height) : m_folder(prefix) {
        engine::Application::SetPersistentDataPath(m_folder.path.string());
        engine::PlayerPrefs::SetStorageFolder(m_folder.path.string());
        engine::Resources::SetRoot(RUNNER_RESOURCES_DIR);
        engine::Screen::SetResolution(width, height);
        SaveManager::ResetForTests();
        SaveManager::Init();
    }
    ~SceneSave() {
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
    }
    SceneSave(const SceneSave&) = delete;
    SceneSave& operator=(const SceneSave&) = delete;

private:
    BenchFolder m_folder;
};
