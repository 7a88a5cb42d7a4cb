#pragma once
// Internal state of the engine: objects, frame lists, scenes and time. Only the
// engine's own sources include this.
#include "engine/loop/Application.h"
#include "engine/loop/AsyncOperation.h"
#include "engine/loop/Clock.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct TimeState {
    double lastReal = -1; // clock seconds at the previous frame, -1 before the first
    double startReal = 0;
    double realtime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double levelLoadTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    int32_t captureFramerate = 0;
    int32_t frameCount = 0;
    bool inFixedStep = false;
};

// The per-frame callback lists. A behaviour is in a list when its callback bit
// (Behaviour::kUpdate, ...) is 1 << the list's value.
enum class FrameList : int32_t { Update, LateUpdate, FixedUpdate };
inline constexpr size_t kFrameListCount = 3;

struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> operation; // null for a plain LoadScene
    int32_t framesWaited = 0;
};

struct PendingDestroy {
    Ref<Object> target;
    double dueTime; // game time
};

class EngineCore {
public:
    static EngineCore& Get();

    // Objects
    GameObject* NewObject(std::string name, bool asset);
    void Attach(GameObject& owner, std::unique_ptr<Component> component);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Behaviour& behaviour, bool enabled);
    GameObject* Clone(const GameObject& original, Transform* parent);
    void RequestDestroy(Object& object, float delay);
    void DestroyNow(Object& object);
    void KeepAcrossLoads(GameObject& object);
    void MoveToScene(GameObject& root, Scene* scene);
    void SetRootIndex(GameObject& root, int32_t index);
    void OnParentChanged(GameObject& object);

    // Frame
    void Frame();
    void Reset();

    // Application notifications to every live behaviour.
    void Broadcast(const std::function<void(Behaviour&)>& call);

    TimeState time;
    std::vector<std::unique_ptr<GameObject>> objects; // creation order; null where removed
    bool objectsDirty = false;
    std::vector<Behaviour*> lists[kFrameListCount]; // indexed by FrameList
    bool listsDirty[kFrameListCount] = {false, false, false};
    bool listsUnordered[kFrameListCount] = {false, false, false}; // an enable broke ExecutionOrder
    std::vector<Behaviour*> pendingStart;
    std::vector<Behaviour*> startScratch;
    std::vector<Behaviour*> broadcastScratch;
    std::vector<PendingDestroy> pendingDestroy;
    // The trees being destroyed, one list per nesting depth (an OnDestroy may destroy
    // more at once); each keeps its room, so destroying takes nothing from the heap.
    std::deque<std::vector<GameObject*>> destroyTrees;
    size_t destroyDepth = 0;

    std::vector<std::unique_ptr<Scene>> scenes; // loaded scenes, load order
    std::unique_ptr<Scene> persistentScene;     // "DontDestroyOnLoad"
    Scene* activeScene = nullptr;
    Scene* buildingScene = nullptr;
    int32_t nextSceneHandle = 1;
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<PendingLoad> pendingLoads;
    std::vector<std::pair<Scene*, std::shared_ptr<AsyncOperation>>> pendingUnloads;
    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

    bool quitRequested = false;

private:
    EngineCore();
    Scene* EnsureDefaultScene();
    void Awaken(GameObject& object);
    void Enable(Behaviour& behaviour);
    void Disable(Behaviour& behaviour);
    void PropagateActive(GameObject& object, bool parentActive);
    void CollectTree(GameObject& root, std::vector<GameObject*>& out);
    void RemoveComponentNow(Component& component);
    void RunStarts();
    void SortList(size_t list);
    void RunList(FrameList which);
    void CompactLists();
    void ProcessLoads();
    void FrameServices();
    static GameObject* CloneTree(EngineCore& core, const GameObject& original, Transform* parent, CloneMap& map,
                                 std::vector<Component*>& clones);
    void ProcessDestroys();
    void LoadNow(const std::string& name, LoadSceneMode mode);
    void UnloadNow(Scene& scene);
    friend class SceneManager;
};

} // namespace engine
