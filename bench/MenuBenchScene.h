#pragma once
// What the menu benchmarks set up alike: a save of their own in a fresh folder over
// the shipped resources, and the character previews with their items answered at
// once from memory (no bundle files).
#include "BenchFolder.h"

#include "engine/animation/Animation.h"
#include "engine/loop/Application.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "presentation/character/CharacterAssetsBundle.h"
#include "presentation/character/CharacterRig.h"
#include "presentation/hooks/AssetBundleItems.h"
#include "storage/save/SaveManager.h"

#include <map>
#include <string>

// Made before the scene's own set-up and gone after its tear-down: the save is
// flushed and forgotten, then the folder removed.
class BenchSave {
public:
    explicit BenchSave(const char* prefix) : m_folder(prefix) {
        engine::Application::SetPersistentDataPath(m_folder.path.string());
        engine::PlayerPrefs::SetStorageFolder(m_folder.path.string());
        engine::Resources::SetRoot(RUNNER_RESOURCES_DIR);
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        SaveManager::ResetForTests();
        SaveManager::Init();
    }
    ~BenchSave() {
        SaveManager::WaitForWrites();
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
    }
    BenchSave(const BenchSave&) = delete;
    BenchSave& operator=(const BenchSave&) = delete;

private:
    BenchFolder m_folder;
};

// Every character's model item, answered at once from memory.
class MemoryCharacterItems : public IAssetBundleItems {
public:
    void RequestCharacterAssets(const std::string& name, bool, OnItem<CharacterAssetsBundle> onSuccess) override {
        auto found = items.find(name);
        onSuccess(found == items.end() ? nullptr
                                       : engine::Instantiate(found->second)->GetComponent<CharacterAssetsBundle>());
    }
    void RequestCharacterCustomization(const std::string&, bool,
                                       OnItem<CharacterCustomizationBundle> onSuccess) override {
        onSuccess(nullptr);
    }
    void RequestCharacterIdles(const std::string&, bool, OnItem<CharacterIdlesBundle> onSuccess) override {
        onSuccess(nullptr);
    }
    void RequestTexture(const std::string&, bool, OnTexture onSuccess) override { onSuccess(nullptr); }
    std::map<std::string, engine::GameObject*> items;
};

// The preview factory's character template: a rig over its six meshes.
inline engine::GameObject* CharacterPreviewTemplate() {
    engine::GameObject* rigObject = engine::GameObject::CreateAsset("preview");
    engine::GameObject* root = engine::GameObject::CreateAsset("root");
    root->transform()->SetParent(rigObject->transform(), false);
    root->AddComponent<engine::Animation>();
    auto* rig = rigObject->AddComponent<CharacterRig>();
    for (const char* part : {"body", "outfit", "head", "sneakers", "jumpers", "skates"}) {
        engine::GameObject* go = engine::GameObject::CreateAsset(part);
        go->transform()->SetParent(rigObject->transform(), false);
        go->AddComponent<engine::SkinnedMeshRenderer>();
    }
    rig->modelName = "body";
    rig->outfitModelName = "outfit";
    rig->headModelName = "head";
    rig->meshSuperSneakerName = "sneakers";
    rig->doubleJumpersName = "jumpers";
    rig->rocketSkatesName = "skates";
    return rigObject;
}
