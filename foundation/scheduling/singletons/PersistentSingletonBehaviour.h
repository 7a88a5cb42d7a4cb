#pragma once
#include "engine/loop/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

// A lighter scene singleton: the first copy wins and is kept across scene loads; a
// later copy destroys its own object. The hooks tell the instance when it woke, when
// a new scene was loaded (not for the scene it woke in) and when it was destroyed.
namespace EngineUtilities {

template <class T>
class PersistentSingletonBehaviour : public engine::Behaviour {
public:
    // The stored instance; never made on demand.
    static T* instance() { return _instance.get(); }
    static bool instanceExists() { return engine::IsAlive(_instance.get()); }

    void Awake() override {
        if (instanceExists()) {
            engine::Destroy(gameObject());
            return;
        }
        _instance = engine::Ref<T>(static_cast<T*>(this));
        engine::DontDestroyOnLoad(gameObject());
        OnPersistentSingletonAwake();
        OnAwakeOrSwitch();
        _skipOnLevelWasLoaded = true;
        m_sceneLoaded = engine::SceneManager::sceneLoaded().Subscribe(
            [this](engine::Scene&, engine::LoadSceneMode) { OnLevelWasLoaded(); });
    }
    void Start() override { _skipOnLevelWasLoaded = false; }
    void OnDestroy() override {
        if (_instance.get() != this) return;
        _instance.reset();
        OnPersistentSingletonDestroyed();
    }

protected:
    PersistentSingletonBehaviour() = default;
    virtual void OnPersistentSingletonAwake() {}
    virtual void OnPersistentSingletonDestroyed() {}
    virtual void OnSceneSwitched() {}
    virtual void OnAwakeOrSwitch() {}

private:
    void OnLevelWasLoaded() {
        if (_skipOnLevelWasLoaded || _instance.get() != this) return;
        OnSceneSwitched();
        OnAwakeOrSwitch();
    }

    bool _skipOnLevelWasLoaded = false;
    engine::Connection m_sceneLoaded;
    static inline engine::Ref<T> _instance;
};

} // namespace EngineUtilities
