#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "foundation/random/pools/PooledInstanceData.h"

#include <cstdint>
#include <list>
#include <memory>
#include <stdexcept>
#include <vector>

// The pool of instances of one template: a spawned list (oldest first) and a
// despawned list (most recently despawned last, and reused first). Instances are
// made on demand or by the balancing routine, deactivated and parked under the
// spawn pool's group when despawned, and destroyed only by culling or shutdown.
namespace VARNOK::Components::Utilities {

class SpawnPool;

// A template component that wants one call before its pool creates the first instance.
class IPrefabBehaviour {
public:
    virtual ~IPrefabBehaviour() = default;
    virtual void Initialize() = 0;
};

// A component of an instance whose first-use work must wait while the instance is a
// spare: PrefabPool::MakingSpare() is true as it wakes, and it is told when the spare
// is first handed out, the moment a pool without spares would have made it.
class ISpareReceiver {
public:
    virtual ~ISpareReceiver() = default;
    virtual void OnSpareFirstSpawned() = 0;
};

// Reuse of an instance whose scene object was destroyed behind the pool's back.
class MissingReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PrefabPool {
public:
    using InstanceList = std::list<PooledInstanceData>;

    engine::Ref<engine::Transform> prefab;
    engine::Ref<engine::GameObject> prefabGO;
    int32_t preloadAmount = 1;
    // Made ahead beyond the preload, they wait at the front of the despawned list, so
    // one is first handed out only when no other instance is idle.
    int32_t spareAmount = 0;
    bool limitInstances = false;
    int32_t limitAmount = 100;
    bool limitFIFO = false; // at the cap, recycle the oldest spawned instance
    bool cullDespawned = false;
    int32_t cullAbove = 50;
    SpawnPool* spawnPool = nullptr;
    int32_t maxActive = 0;
    int32_t loadedOnDemand = 0; // spawns that found no despawned instance
    bool initialized = false;

    PrefabPool() = default; // a definition to be filled in, then inspectorInstanceConstructor()
    explicit PrefabPool(engine::Transform* prefab);
    PrefabPool(const PrefabPool&) = delete;
    PrefabPool& operator=(const PrefabPool&) = delete;

    // A new pool with this one's settings and template, without instances or owner.
    std::shared_ptr<PrefabPool> CloneDefinition() const;

    engine::Transform* SpawnInstance(const engine::Vector3& position, const engine::Quaternion& rotation);
    engine::Transform* SpawnNew(const engine::Vector3& position, const engine::Quaternion& rotation);
    engine::Transform* SpawnNew() { return SpawnNew(engine::Vector3::zero(), engine::Quaternion::identity()); }
    // Makes an instance and parks it despawned: a spare once the preload is reached.
    // Null when nothing could be made.
    engine::Transform* MakeIdleInstance();
    void DespawnInstance(engine::Transform* instance, bool sendEventMessage);
    void SelfDestruct();
    void inspectorInstanceConstructor();

    int32_t totalCount() const { return static_cast<int32_t>(_spawned.size() + _despawned.size()); }
    // The number the balancing routine keeps ready: the preload and the spares, never above the cap.
    int32_t PreloadTarget() const;
    const InstanceList& spawned() const { return _spawned; }
    const InstanceList& despawned() const { return _despawned; }
    // True while a spare is being made, for its components as they wake.
    static bool MakingSpare() { return s_makingSpare; }

private:
    friend class Stowage;
    void Despawn(PooledInstanceData& record, bool sendEventMessage);
    void DropRecord(InstanceList& list, InstanceList::iterator record);
    // Receivers must not hand out spares of this pool in turn.
    void TellSpareReceivers(engine::Transform& instance);

    InstanceList _spawned;
    InstanceList _despawned;
    std::vector<ISpareReceiver*> m_spareReceivers;
    static inline bool s_makingSpare = false;
};

} // namespace VARNOK::Components::Utilities
