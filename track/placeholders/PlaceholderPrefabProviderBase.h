#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <vector>

// Decides which templates a placeholder spawns (Evaluate fills PrefabsToSpawn),
// taking the device's performance level and the current theme into account.
class PlaceholderPrefabProviderBase : public engine::Behaviour {
public:
    void InitializeCheck() {
        if (!_initialized) Initialize();
    }
    virtual void Initialize() { _initialized = true; }
    virtual void Evaluate() = 0;
    virtual int32_t PrefabCount() const = 0;
    virtual engine::Transform* GetPrefab(int32_t index) const = 0;

    const std::vector<engine::Transform*>& PrefabsToSpawn() const { return _prefabsToSpawn; }
    // The current theme's replacement of the template, or the template itself.
    static engine::Transform* GetThemedPrefab(engine::Transform* prefab);

    void Awake() override { InitializeCheck(); }

protected:
    PlaceholderPrefabProviderBase() { _prefabsToSpawn.reserve(1); }
    // An engine copy is fresh: not initialised, nothing chosen.
    PlaceholderPrefabProviderBase(const PlaceholderPrefabProviderBase& other) : engine::Behaviour(other) {
        _prefabsToSpawn.reserve(1);
    }

    bool _initialized = false;
    // Templates are assets that outlive every provider.
    std::vector<engine::Transform*> _prefabsToSpawn;
};
