/*
 * Wires a scene component's pool definitions into the Stowage registry at start-up and turns spawn
 * and despawn calls into work on the right PrefabPool. A spawn goes from the template through
 * GetPrefabPool, which looks in the registry shared with other spawn pools, to the PrefabPool that
 * supplies the instance, which is then parented and announced here. A despawn starts from the
 * instance's record instead, which names its PrefabPool. Awake has to run before spawning, since
 * it sets the group that instances are parented under, and OnDestroy leaves the registry before
 * the pools are torn down.
 */
#include "foundation/random/pools/SpawnPool.h"

#include "engine/loop/Debug.h"
#include "foundation/logging/Log.h"
#include "foundation/random/pools/Stowage.h"

#include <stdexcept>
#include <string>

namespace VARNOK::Components::Utilities {

namespace {

// The search resumes where the last cut was made, so repeated matches go in one call.
// "EnemyPool(Clone)" loses "Pool" in one call and "(Clone)" in the next, which leaves "Enemy".
void RemoveAll(std::string& text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

// Receivers are collected into a buffer per nesting depth, so a receiver may spawn
// or despawn in turn, and a steady game allocates nothing here.
template <class Method>
void Broadcast(engine::Transform* instance, Method method) {
    if (!instance || !instance->gameObject()) return;
    thread_local std::vector<std::vector<IPoolEventReceiver*>> buffers;
    thread_local size_t depth = 0;
    if (buffers.size() <= depth) buffers.resize(depth + 1);
    // The slot is claimed before the receivers run, so a nested broadcast takes the next index and
    // leaves this list intact.
    const size_t mine = depth++;
    // Gives the slot back on leaving, also when a receiver throws.
    struct Leave {
        ~Leave() { --depth; }
    } leave;
    buffers[mine].clear();
    instance->gameObject()->GetComponentsInChildren(buffers[mine]);
    // The outer vector is indexed afresh at each step, because a nested broadcast may resize it
    // and move the inner vectors, which would leave a held reference dangling.
    for (size_t i = 0; i < buffers[mine].size(); ++i)
        method(*buffers[mine][i]);
}

} // namespace

// Definitions are cloned rather than shared, because a PrefabPool holds instances and points back
// to one owner. The group, the prefabs dictionary and the list of live pools start empty and are
// filled when the copy's Awake runs.
SpawnPool::SpawnPool(const SpawnPool& other)
    : engine::Behaviour(other), spawnPriority(other.spawnPriority), despawnPriority(other.despawnPriority),
      logLevelAdjust(other.logLevelAdjust), poolName(other.poolName), dontReparent(other.dontReparent),
      _dontDestroyOnLoad(other._dontDestroyOnLoad), sendEngineEvents(other.sendEngineEvents),
      maxParticleDespawnTime(other.maxParticleDespawnTime), instantiateDelegates(other.instantiateDelegates),
      destroyDelegates(other.destroyDelegates) {
    for (const PrefabPoolGroup& g : other._prefabPoolGroups) {
        if (g.name == "Runtime Group") continue; // made again at start-up
        PrefabPoolGroup copy{g.expandPrefabs, g.name, {}};
        for (const auto& pool : g.prefabPools)
            if (pool) copy.prefabPools.push_back(pool->CloneDefinition());
        _prefabPoolGroups.push_back(std::move(copy));
    }
}

void SpawnPool::Awake() {
    if (_dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
    group = transform();
    // A name set beforehand is kept as it is. Otherwise an object called "DefaultPool" registers
    // as "Default", the key that Stowage::GetDefaultSpawnPool looks for.
    if (poolName.empty()) {
        poolName = gameObject()->name();
        RemoveAll(poolName, "Pool");
        RemoveAll(poolName, "(Clone)");
    }
    for (PrefabPoolGroup& g : _prefabPoolGroups) {
        for (const auto& pool : g.prefabPools) {
            if (!pool || !pool->prefab) continue;
            pool->inspectorInstanceConstructor();
            CreatePrefabPool(pool);
            // Otherwise balancing would create instances up to the preload and then cull them
            // again. With a preload of 80 and cullAbove at 50, the preload becomes 50.
            if (pool->cullDespawned && pool->cullAbove < pool->preloadAmount) pool->preloadAmount = pool->cullAbove;
        }
    }
    // Appended last because GetPrefabPool files the pools it makes at run time under the last
    // group.
    _prefabPoolGroups.push_back(PrefabPoolGroup{false, "Runtime Group", {}});
    if (Stowage::Pools.Add(this)) Stowage::TriggerPoolBalancing(this);
}

void SpawnPool::OnDestroy() {
    // Comes first, while the PrefabPools still name this object as their owner, which is what
    // Stowage::Remove matches on.
    Stowage::Remove(this);
    // This also stops the balancing routine if it is hosted here; Stowage::Working notices that
    // when next called.
    StopAllCoroutines();
    for (const auto& pool : _prefabPools)
        pool->SelfDestruct();
    _prefabPools.clear();
    prefabs.clear();
}

engine::Transform* SpawnPool::Spawn(engine::Transform* prefab) {
    engine::Transform* instance = Spawn(prefab, engine::Vector3::zero(), engine::Quaternion::identity(), nullptr);
    // A receiver told of the spawn may have destroyed the instance in the meantime.
    return engine::IsAlive(instance) ? instance : nullptr;
}

engine::Transform* SpawnPool::Spawn(engine::Transform* prefab, const engine::Vector3& position,
                                    const engine::Quaternion& rotation, engine::Transform* parent) {
    PrefabPool* pool = GetPrefabPool(prefab);
    if (!pool) return nullptr;
    engine::Transform* instance = pool->SpawnInstance(position, rotation);
    if (!instance) return nullptr;
    const bool keepWorld = KeepWorldPosition(instance);
    if (parent)
        instance->SetParent(parent, keepWorld);
    else if (!dontReparent && instance->parent() != group)
        instance->SetParent(group, keepWorld);
    // Announced after parenting, so receivers see the instance under its final parent.
    if (sendEngineEvents) BroadcastSpawned(instance, *this);
    return instance;
}

void SpawnPool::Despawn(engine::Transform* instance) {
    PooledInstanceData* record = Stowage::GetInstanceData(instance);
    // The name is copied only for an error: a despawn in the frame allocates nothing.
    auto name = [instance] { return instance ? instance->name() : std::string("null"); };
    if (!record) {
        Log::Stowage().LogErrorFormat(logLevelAdjust, "SpawnPool {0}: {1} not found in SpawnPool", poolName, name());
        return;
    }
    if (!record->inUse) {
        Log::Stowage().LogErrorFormat(logLevelAdjust,
                                      "SpawnPool {0}: {1} has already been despawned. You cannot despawn something "
                                      "more than once!",
                                      poolName, name());
        return;
    }
    record->pool->DespawnInstance(instance, true);
}

PrefabPool* SpawnPool::GetPrefabPool(engine::Transform* prefab) {
    if (!prefab) return nullptr;
    // The registry spans the spawn pools, so the result may belong to another one.
    if (auto it = Stowage::_prefabPoolLookup.find(prefab); it != Stowage::_prefabPoolLookup.end()) return it->second;
    auto pool = std::make_shared<PrefabPool>(prefab);
    CreatePrefabPool(pool);
    if (_prefabPoolGroups.empty()) _prefabPoolGroups.push_back(PrefabPoolGroup{false, "Runtime Group", {}});
    _prefabPoolGroups.back().prefabPools.push_back(pool);
    return pool.get();
}

// Uses the same limits as the balancing loops, so the sum can serve as the total for their
// progress. A target of 12 with 5 instances counts 7; a culling pool with cullAbove at 50 and 60
// instances counts 10.
int32_t SpawnPool::GetBalanceOperations() const {
    int32_t operations = 0;
    for (const auto& pool : _prefabPools) {
        const int32_t total = pool->totalCount();
        const int32_t target = pool->PreloadTarget();
        if (total < target) operations += target - total;
        if (pool->cullDespawned && total > pool->cullAbove) operations += total - pool->cullAbove;
    }
    return operations;
}

engine::GameObject* SpawnPool::InstantiatePrefab(engine::GameObject* prefab, const engine::Vector3& position,
                                                 const engine::Quaternion& rotation) {
    if (instantiateDelegates) return instantiateDelegates(prefab, position, rotation);
    return InstanceHandler::InstantiatePrefab(prefab, position, rotation);
}

void SpawnPool::DestroyInstance(engine::GameObject* instance) {
    if (destroyDelegates) {
        destroyDelegates(instance);
        return;
    }
    InstanceHandler::DestroyInstance(instance);
}

void SpawnPool::CreatePrefabPool(std::shared_ptr<PrefabPool> pool) {
    if (!pool || !pool->prefab) throw std::invalid_argument("SpawnPool.CreatePrefabPool needs a pool with a template");
    // Checked before anything is changed, so a rejected pool leaves this spawn pool as it was.
    if (Stowage::PrefabPoolExists(pool->prefab.get())) {
        const PrefabPool* owner = Stowage::_prefabPoolLookup[pool->prefab.get()];
        throw std::invalid_argument(engine::FormatIndexed(
            "Prefab '{0}' is already pooled in  SpawnPool '{1}'.Prefabs cannot be in more than 1 SpawnPool.",
            {pool->prefab->name(), owner && owner->spawnPool ? owner->spawnPool->poolName : std::string()}));
    }
    // The owner must be set before registration, because Stowage finds the spawn pool of a
    // template through it.
    pool->spawnPool = this;
    _prefabPools.push_back(pool);
    // Keyed by name, so a second template of the same name replaces the first here, while the
    // registry keeps both apart by address.
    prefabs.insert_or_assign(pool->prefab->name(), pool->prefab.get());
    Stowage::AddPool(pool.get());
}

void SpawnPool::BroadcastSpawned(engine::Transform* instance, SpawnPool& pool) {
    Broadcast(instance, [&](IPoolEventReceiver& r) { r.OnSpawned(pool); });
}

void SpawnPool::BroadcastDespawned(engine::Transform* instance, SpawnPool& pool) {
    Broadcast(instance, [&](IPoolEventReceiver& r) { r.OnDespawned(pool); });
}

} // namespace VARNOK::Components::Utilities
