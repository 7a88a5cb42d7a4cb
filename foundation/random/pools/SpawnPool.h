#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/random/pools/InstanceHandler.h"
#include "foundation/random/pools/PrefabPool.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A scene component that groups PrefabPools, parents their instances under its own
// transform and hosts the balancing routine. It registers under its pool name when it
// starts up and tears its pools down when destroyed. Configure it before it wakes:
// add it to an inactive object, set its fields and pool definitions, then activate.
namespace VARNOK::Components::Utilities {

// Components of an instance that want to hear of spawn and despawn (the pool's
// sendEngineEvents); the typed form of the engine's broadcast message.
class IPoolEventReceiver {
public:
    virtual ~IPoolEventReceiver() = default;
    virtual void OnSpawned(SpawnPool& pool) { (void)pool; }
    virtual void OnDespawned(SpawnPool& pool) { (void)pool; }
};

// Editor grouping of pool definitions.
struct PrefabPoolGroup {
    bool expandPrefabs = false;
    std::string name;
    std::vector<std::shared_ptr<PrefabPool>> prefabPools;
};

// Template name to template.
using PrefabsDict = OrderedMap<std::string, engine::Transform*>;

class SpawnPool : public engine::Behaviour {
public:
    int32_t spawnPriority = 0;
    int32_t despawnPriority = 0;
    int32_t logLevelAdjust = 0; // level of the pool's own error messages, raised while balancing works on it
    std::string poolName;
    bool dontReparent = false;
    bool _dontDestroyOnLoad = false;
    bool sendEngineEvents = false; // tell IPoolEventReceiver components of spawns and despawns
    std::vector<PrefabPoolGroup> _prefabPoolGroups;
    float maxParticleDespawnTime = 300;
    engine::Transform* group = nullptr; // the pool's own transform once started
    PrefabsDict prefabs;
    InstantiateDelegate instantiateDelegates;
    DestroyDelegate destroyDelegates;

    SpawnPool() = default;
    // An engine copy takes the settings and pool definitions, not the instances.
    SpawnPool(const SpawnPool& other);

    void Awake() override;
    void OnDestroy() override;

    // At the origin with no rotation and no parent; null when nothing could be spawned.
    engine::Transform* Spawn(engine::Transform* prefab);
    engine::Transform* Spawn(engine::Transform* prefab, const engine::Vector3& position,
                             const engine::Quaternion& rotation, engine::Transform* parent);
    void Despawn(engine::Transform* instance);

    // The pool registered anywhere for the template, else a new one in this spawn pool.
    PrefabPool* GetPrefabPool(engine::Transform* prefab);
    PrefabPool* GetPrefabPool(int32_t index) const { return _prefabPools.at(static_cast<size_t>(index)).get(); }
    int32_t PrefabPoolCount() const { return static_cast<int32_t>(_prefabPools.size()); }
    // Instances balancing would still create plus those it would cull.
    int32_t GetBalanceOperations() const;

    engine::GameObject* InstantiatePrefab(engine::GameObject* prefab, const engine::Vector3& position,
                                          const engine::Quaternion& rotation);
    void DestroyInstance(engine::GameObject* instance);
    void CreatePrefabPool(std::shared_ptr<PrefabPool> pool);

    // Whether parenting keeps the world pose: not for UI rectangle transforms, which
    // the engine layer does not have.
    static bool KeepWorldPosition(const engine::Transform* instance) {
        (void)instance;
        return true;
    }
    static void BroadcastSpawned(engine::Transform* instance, SpawnPool& pool);
    static void BroadcastDespawned(engine::Transform* instance, SpawnPool& pool);

private:
    friend class Stowage;
    std::vector<std::shared_ptr<PrefabPool>> _prefabPools;
};

} // namespace VARNOK::Components::Utilities
