/*
 * Carries out scene loads and unloads in two stages: the SceneManager calls check the name and
 * queue a request in EngineCore, and ProcessLoads later runs the queue through UnloadNow and
 * LoadNow. Unloads go first, so a load queued before an unload in the same frame still runs after
 * it. The core's scene list owns the scenes while the active scene is a plain pointer into it, so
 * removing the active scene must also replace that pointer.
 */
#include "engine/loop/Debug.h"
#include "engine/loop/EngineCore.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

int32_t Scene::rootCount() const {
    return static_cast<int32_t>(m_roots.size());
}

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    out.insert(out.end(), m_roots.begin(), m_roots.end());
}

void EngineCore::UnloadNow(Scene& scene) {
    // Refs let the loop skip a root that was destroyed along with an earlier one, and the copy
    // keeps it independent of changes to m_roots.
    std::vector<Ref<GameObject>> roots(scene.m_roots.begin(), scene.m_roots.end());
    for (const Ref<GameObject>& root : roots)
        if (GameObject* go = root.get()) DestroyNow(*go);
    scene.m_loaded = false;
    sceneUnloaded.Invoke(scene);
    Scene* previous = activeScene;
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    // Holds the scene past the erase, so that the reference and `previous` stay valid for the
    // activeSceneChanged handlers; it is freed on return.
    std::unique_ptr<Scene> keep;
    if (it != scenes.end()) {
        keep = std::move(*it);
        scenes.erase(it);
    }
    if (activeScene == &scene) {
        activeScene = scenes.empty() ? nullptr : scenes.front().get();
        activeSceneChanged.Invoke(previous, activeScene);
    }
}

void EngineCore::LoadNow(const std::string& name, LoadSceneMode mode) {
    auto builder = builders.find(name);
    if (builder == builders.end()) {
        Debug::LogError("Scene '" + name + "' is not registered.");
        return;
    }
    if (mode == LoadSceneMode::Single) {
        while (!scenes.empty())
            UnloadNow(*scenes.back());
    }
    auto owned = std::make_unique<Scene>();
    Scene* scene = owned.get();
    scene->m_name = name;
    scene->m_handle = nextSceneHandle++;
    scene->m_loaded = true;
    scenes.push_back(std::move(owned));
    if (!activeScene || mode == LoadSceneMode::Single) {
        Scene* previous = activeScene;
        activeScene = scene;
        activeSceneChanged.Invoke(previous, scene);
    }
    if (mode == LoadSceneMode::Single) time.levelLoadTime = time.time;
    Scene* outer = buildingScene;
    // Objects the builder creates go to this scene even when an additive load leaves another one
    // active. The outer value is put back afterwards, also when the builder throws a
    // std::exception.
    buildingScene = scene;
    try {
        // A builder that throws a std::exception leaves the scene loaded with what it had made so
        // far, and sceneLoaded still fires.
        builder->second(*scene);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
    buildingScene = outer;
    sceneLoaded.Invoke(*scene, mode);
}

void EngineCore::ProcessLoads() {
    if (!pendingUnloads.empty()) {
        // Taken out first, so an unload asked for by a handler during the loop waits for the next
        // call.
        auto unloads = std::move(pendingUnloads);
        pendingUnloads.clear();
        for (auto& unload : unloads) {
            Scene* scene = unload.first;
            // The same scene can be queued twice; the pointer is only compared until the list
            // confirms it, and the second request just completes.
            auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == scene; });
            if (it != scenes.end()) UnloadNow(*scene);
            unload.second->Complete();
        }
    }
    if (pendingLoads.empty()) return;
    // Loads asked for while loading wait for the next frame.
    auto loads = std::move(pendingLoads);
    pendingLoads.clear();
    std::vector<PendingLoad> waiting;
    for (PendingLoad& load : loads) {
        if (!load.operation) {
            LoadNow(load.name, load.mode);
            continue;
        }
        // An asynchronous load spends a frame "loading" before it may activate.
        ++load.framesWaited;
        // The first pass only reports 0.5; from the second on the load runs if activation is
        // allowed, else it holds at 0.9. The builder then runs whole within that one pass.
        if (load.framesWaited == 1) {
            load.operation->SetProgress(0.5f);
            waiting.push_back(std::move(load));
        } else if (!load.operation->allowSceneActivation()) {
            load.operation->SetProgress(0.9f);
            waiting.push_back(std::move(load));
        } else {
            LoadNow(load.name, load.mode);
            load.operation->Complete();
        }
    }
    // These line up behind loads queued by builders or handlers during the loop.
    for (PendingLoad& load : waiting)
        pendingLoads.push_back(std::move(load));
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
    // Registering a name again replaces its builder.
    EngineCore::Get().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) {
    auto& builders = EngineCore::Get().builders;
    return builders.find(name) != builders.end();
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + std::string(name) + "' is not registered.");
        return;
    }
    EngineCore::Get().pendingLoads.push_back(PendingLoad{std::string(name), mode, nullptr, 0});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + std::string(name) + "' is not registered.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    EngineCore::Get().pendingLoads.push_back(PendingLoad{std::string(name), mode, op, 0});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Debug::LogError("Scene '" + std::string(name) + "' is not loaded.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    EngineCore::Get().pendingUnloads.emplace_back(scene, op);
    return op;
}

Scene* SceneManager::GetActiveScene() {
    return EngineCore::Get().activeScene;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    EngineCore& core = EngineCore::Get();
    if (!scene || !scene->isLoaded() || scene == core.persistentScene.get()) return false;
    Scene* previous = core.activeScene;
    core.activeScene = scene;
    // Choosing the scene that is already active returns true without firing the event.
    if (previous != scene) core.activeSceneChanged.Invoke(previous, scene);
    return true;
}

// Additive loads can repeat a name; the scene loaded first is the one found.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& scene : EngineCore::Get().scenes)
        if (scene->name() == name) return scene.get();
    return nullptr;
}

int32_t SceneManager::sceneCount() {
    return static_cast<int32_t>(EngineCore::Get().scenes.size());
}

Scene* SceneManager::GetSceneAt(int32_t index) {
    auto& scenes = EngineCore::Get().scenes;
    return index >= 0 && index < static_cast<int32_t>(scenes.size()) ? scenes[static_cast<size_t>(index)].get()
                                                                     : nullptr;
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    return EngineCore::Get().sceneLoaded;
}
Event<Scene&>& SceneManager::sceneUnloaded() {
    return EngineCore::Get().sceneUnloaded;
}
Event<Scene*, Scene*>& SceneManager::activeSceneChanged() {
    return EngineCore::Get().activeSceneChanged;
}

} // namespace engine
