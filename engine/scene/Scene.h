#pragma once
#include "engine/loop/AsyncOperation.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Named scenes. There are no scene files: a scene is made by a builder function
// registered under its name, which creates the scene's objects when it loads.
namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    const std::string& name() const { return m_name; }
    int32_t handle() const { return m_handle; }
    bool isLoaded() const { return m_loaded; }
    int32_t rootCount() const;
    void GetRootGameObjects(std::vector<GameObject*>& out) const;
    std::vector<GameObject*> GetRootGameObjects() const {
        std::vector<GameObject*> out;
        GetRootGameObjects(out);
        return out;
    }

private:
    friend class EngineCore;
    friend class SceneManager;
    std::string m_name;
    int32_t m_handle = 0;
    bool m_loaded = false;
    std::vector<GameObject*> m_roots;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);

    // Loads at the start of the next frame; Single unloads every other scene
    // except the objects kept with DontDestroyOnLoad.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Builds the scene over frames: the operation reaches 0.9 and waits while
    // allowSceneActivation is false, then activates and completes.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static int32_t sceneCount();
    static Scene* GetSceneAt(int32_t index);

    static Event<Scene&, LoadSceneMode>& sceneLoaded();
    static Event<Scene&>& sceneUnloaded();
    static Event<Scene*, Scene*>& activeSceneChanged();
};

} // namespace engine
