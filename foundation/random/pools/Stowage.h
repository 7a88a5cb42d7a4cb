#pragma once
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/random/pools/PooledInstanceData.h"
#include "foundation/random/pools/PrefabPool.h"
#include "foundation/random/pools/SpawnPool.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// The object-pool registry: Spawn hands out an idle instance of a template or makes
// one, Despawn parks it again. Behind it sits the balancing routine, which over
// several frames creates instances until each pool holds its preload amount and
// destroys surplus idle ones of culling pools, spending at most BalancingBudgetMS of
// each frame (measured on the engine clock) and reporting progress to a listener.
// Main thread only.
namespace VARNOK::Components::Utilities {

// Spawn pools by name, in registration order.
class SpawnPoolsDict {
public:
    // Refuses (with an error) a second pool of a registered name.
    bool Add(SpawnPool* pool);
    // Removes the pool's name only when that name is registered to this very pool.
    bool Remove(SpawnPool* pool);
    bool TryGetValue(const std::string& name, SpawnPool*& pool) const;
    bool ContainsKey(const std::string& name) const { return _pools.contains(name); }
    int32_t Count() const { return static_cast<int32_t>(_pools.size()); }
    auto begin() const { return _pools.begin(); }
    auto end() const { return _pools.end(); }
    void Clear() { _pools.clear(); }

private:
    OrderedMap<std::string, SpawnPool*> _pools;
};

struct PoolPriority {
    int32_t Priority = 0;
    bool IsSpawnPriority = false;
    engine::Ref<SpawnPool> Pool;
};

// Ascending priority.
struct PoolPriorityComparer {
    static int32_t Compare(const PoolPriority& x, const PoolPriority& y) {
        return (x.Priority > y.Priority) - (x.Priority < y.Priority);
    }
    bool operator()(const PoolPriority& x, const PoolPriority& y) const { return Compare(x, y) < 0; }
};

class Stowage {
public:
    // Raised for every instance a pool newly creates, not for reuse.
    static inline engine::Event<engine::Transform*> OnObjectInstantiated;
    static inline SpawnPoolsDict Pools;
    // Milliseconds of balancing work per frame; loading raises it to 50 while it waits.
    static inline int32_t BalancingBudgetMS = 5;

    static engine::Transform* Spawn(engine::Transform* prefab);
    static void Despawn(engine::Transform* instance);
    static PooledInstanceData* GetInstanceData(const engine::Transform* instance);
    static PrefabPool* GetPrefabPool(engine::Transform* prefab);
    static bool PrefabPoolExists(const engine::Transform* prefab);
    static void AddPool(PrefabPool* pool);
    static void Remove(SpawnPool* pool);
    static void RegisterInstance(PooledInstanceData* data);
    static void UnregisterInstance(const PooledInstanceData* data);
    static SpawnPool* GetDefaultSpawnPool();

    static void TriggerPoolBalancing(engine::Behaviour* host);
    static void BeginBalancing(std::function<void(float)> onProgress);
    // False also once the routine's host was destroyed mid-pass.
    static bool Working();

    // Forgets registrations, flags and listeners (tests, after the engine is reset).
    static void ResetForTests();

private:
    friend class SpawnPool;
    static engine::Routine BalancingRoutine();
    static float UpdatePriorityList();
    static void StartClock();
    static void StopClock();
    static bool OverBudget();

    static inline bool _balancing = false;
    static inline bool _restartBalancing = false;
    static inline bool _forceRestartBalancing = false;
    static inline std::function<void(float)> _onProgress;
    static inline std::vector<PoolPriority> _priorities;
    static inline PoolPriorityComparer _comparer;
    static inline int32_t _frameCount = -1;
    static inline std::unordered_map<const engine::Transform*, PrefabPool*> _prefabPoolLookup;
    static inline std::unordered_map<int32_t, PooledInstanceData*> _pooledLookup;
    // Our own additions: the running routine, and a count of balancing requests so a
    // pass that did no work can tell whether anyone asked for another.
    static inline engine::RoutineHandle m_routine;
    static inline uint64_t m_requests = 0;
};

} // namespace VARNOK::Components::Utilities
