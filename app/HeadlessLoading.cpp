/*
 * Supplies the character presentation with items from the bundle factories and runs the loading
 * controller until start-up is finished. Start reads the mapping table and installs the item
 * source before it creates the controller, so both are in place when loading begins. The typed
 * requests share one template that turns a new instance into its component. A watcher object looks
 * at the controller's finished state each frame and reports it once.
 */
#include "app/HeadlessLoading.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "presentation/character/CharacterAssetsBundle.h"
#include "presentation/character/CharacterCustomizationBundle.h"
#include "presentation/character/CharacterIdlesBundle.h"
#include "presentation/hooks/AssetBundleItems.h"
#include "startup/LoadLevelCtrl.h"
#include "startup/bundles/AssetBundleManager.h"
#include "startup/bundles/Factories.h"

#include <cstdio>

namespace {

// The presentation's items, each the main template's root component of a new instance.
class FactoryItems : public IAssetBundleItems {
public:
    void RequestCharacterAssets(const std::string& name, bool asynchronous,
                                OnItem<CharacterAssetsBundle> onSuccess) override {
        Request(Factories::Instance().CharacterAssetsBundle(), name, asynchronous, std::move(onSuccess));
    }
    void RequestCharacterCustomization(const std::string& name, bool asynchronous,
                                       OnItem<CharacterCustomizationBundle> onSuccess) override {
        Request(Factories::Instance().CharacterCustomizationBundle(), name, asynchronous, std::move(onSuccess));
    }
    void RequestCharacterIdles(const std::string& name, bool asynchronous,
                               OnItem<CharacterIdlesBundle> onSuccess) override {
        Request(Factories::Instance().CharacterIdlesBundle(), name, asynchronous, std::move(onSuccess));
    }
    // The bundles hold no textures.
    void RequestTexture(const std::string&, bool, OnTexture onSuccess) override {
        // The answer is null and comes before this call returns, even for an asynchronous request.
        if (onSuccess) onSuccess(nullptr);
    }

private:
    // Whatever the factory answers, the caller's callback runs if there is one: with the
    // component, or with null when there is no instance or it has no T. An instance that does have
    // the component is left alive for the caller.
    template <class T>
    static void Request(AssetBundleFactory& factory, const std::string& name, bool asynchronous, OnItem<T> onSuccess) {
        factory.RequestItemInstance(
            name,
            [onSuccess = std::move(onSuccess)](engine::GameObject* instance) {
                T* component = instance ? instance->GetComponent<T>() : nullptr;
                // An instance without the component is of no use to the caller.
                if (instance && !component) engine::Destroy(instance);
                if (onSuccess) onSuccess(component);
            },
            asynchronous);
    }
};

FactoryItems& Items() {
    static FactoryItems items;
    return items;
}

// Kept outside the watcher, so a second watcher in the same process prints nothing more; nothing
// sets it back to false.
bool& Reported() {
    static bool reported = false;
    return reported;
}

class LoadingWatch : public engine::Behaviour {
public:
    void Update() override {
        if (Reported() || !LoadLevel::LoadLevelCtrl::startupFinished()) return;
        // Set before printing; Update still runs in later frames and returns at the check above.
        Reported() = true;
        AssetBundleManager& manager = AssetBundleManager::Instance();
        std::printf("runner: loading finished, bundles %s\n", manager.GetPreCachedBundles().c_str());
    }
};

} // namespace

void HeadlessLoading::Start() {
    // A missing table is logged and start-up goes on, so the controller still runs.
    if (!Factories::Instance().LoadMappings("Info/AssetBundleMappings"))
        engine::Debug::LogError("[HeadlessLoading] no character bundle table in the resources");
    AssetBundleItems::Install(&Items());
    // HeadlessStartup registers a game scene of its own before it calls this. The check leaves
    // that one in place, and the empty scene serves a start without one.
    if (!engine::SceneManager::HasScene(LoadLevel::LoadLevelCtrl::GAME_SCENE_NAME))
        engine::SceneManager::RegisterScene(LoadLevel::LoadLevelCtrl::GAME_SCENE_NAME, [](engine::Scene&) {});
    engine::GameObject* loading = engine::GameObject::Create("LoadLevel");
    loading->AddComponent<LoadLevel::LoadLevelCtrl>();
    engine::GameObject* watch = engine::GameObject::Create("LoadingWatch");
    watch->AddComponent<LoadingWatch>();
    // The controller hands over to another scene. Without this the watcher would go with the
    // loading scene and could miss the finish.
    engine::DontDestroyOnLoad(watch);
}

bool HeadlessLoading::Finished() {
    return LoadLevel::LoadLevelCtrl::startupFinished();
}

void HeadlessLoading::Stop() {
    // Removes whichever source is installed at this moment, without checking that it is the one
    // from Start.
    AssetBundleItems::Remove(AssetBundleItems::instance());
}
