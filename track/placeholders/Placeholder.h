#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <string>
#include <utility>
#include <vector>

class IPlaceholderInitializer;
class PlaceholderPrefabProviderBase;
class Selector;
class TrackObject;

// A marked spot in a chunk that is filled at run time with pooled instances of the
// templates its provider chooses; its lifecycle says when. Every child of a
// placeholder counts as a spawned instance. Spawned instances sit at the
// placeholder with their template scale, are adjusted by the initializers on the
// placeholder's object, and their track objects are switched with the placeholder.
// Main thread only.
class Placeholder : public engine::Behaviour {
public:
    Placeholder() = default;
    // An engine copy is a fresh placeholder, with room for what it spawns: pooled
    // copies are made while the pools fill and first spawn inside a run.
    Placeholder(const Placeholder& other);

    void InitializeCheck() {
        if (!_initialized) Initialize();
    }
    virtual void Initialize();
    bool HasSpawnedInstances() const;
    // Nothing when any child is there; else one instance of each template to spawn.
    virtual void SpawnInstances(PlaceholderPrefabProviderBase& provider);
    virtual engine::GameObject* SpawnInstance(engine::Transform* prefab);
    virtual engine::Transform* InitializeSpawnedInstance(engine::Transform* instance, const std::string& newName);
    void DespawnInstances();
    void Activate();
    void Deactivate();
    // The selectors of the spawned content, for the selection pass to visit next.
    void GetSpawnedObjects(std::vector<Selector*>& selectors) const;
    const std::vector<engine::Ref<TrackObject>>& ChildTrackObjects() const { return _childTrackObjects; }

    void Awake() override { InitializeCheck(); }

private:
    void CollectTrackObjects(engine::Transform* object, bool isInstanceRoot);

    engine::Ref<engine::Transform> _transform;
    bool _initialized = false;
    std::vector<engine::Ref<TrackObject>> _childTrackObjects;
    std::vector<IPlaceholderInitializer*> _initializers;
    // The local scale each instance had when it was spawned.
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Vector3>> _spawnScales;
};
