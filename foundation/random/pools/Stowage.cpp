/*
 * Keeps the lookups from template to PrefabPool, from instance id to record and from name to
 * SpawnPool, and runs the one balancing routine that creates and culls idle instances over several
 * frames. Requests set flags and a counter, and the running routine reads them between steps, so a
 * second request extends or restarts the work instead of starting another routine. A pass sorts
 * the spawn pools' jobs by priority, works until the frame's budget is spent, then yields and
 * checks that its pools still exist. The lookups hold raw pointers, so pools and records must be
 * taken out before they are freed.
 */
#include "foundation/random/pools/Stowage.h"

#include "engine/loop/Application.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/Log.h"

#include <algorithm>
#include <memory>

namespace VARNOK::Components::Utilities {

namespace {

// Balancing time within one frame, on the engine clock so tests can step it.
class Stopwatch {
public:
    // Drops the running state as well, so Start has to follow before time counts again.
    void Reset() {
        m_elapsed = 0;
        m_running = false;
    }
    void Start() {
        // A second Start keeps the first start time, so time already running is not lost.
        if (m_running) return;
        m_running = true;
        m_startedAt = engine::Clock::Current().MonotonicSeconds();
    }
    void Stop() {
        if (!m_running) return;
        m_elapsed += engine::Clock::Current().MonotonicSeconds() - m_startedAt;
        m_running = false;
    }
    // Adds the stretch still running to the finished ones: 3 ms banked and 2 ms since the last
    // Start give 5.
    double ElapsedMilliseconds() const {
        const double running = m_running ? engine::Clock::Current().MonotonicSeconds() - m_startedAt : 0.0;
        return (m_elapsed + running) * 1000.0;
    }

private:
    double m_elapsed = 0;
    double m_startedAt = 0;
    bool m_running = false;
};

Stopwatch _sw;

} // namespace

// ---- SpawnPoolsDict

bool SpawnPoolsDict::Add(SpawnPool* pool) {
    if (_pools.contains(pool->poolName)) {
        Log::Stowage().LogErrorFormat(pool->gameObject(),
                                      "A pool with the name '{0}' already exists. This should only happen if a "
                                      "SpawnPool with this name is added to a scene twice.",
                                      pool->poolName);
        return false;
    }
    _pools.insert_or_assign(pool->poolName, pool);
    return true;
}

bool SpawnPoolsDict::Remove(SpawnPool* pool) {
    auto it = _pools.find(pool->poolName);
    // The pointer is compared too, so a pool refused for a duplicate name cannot unregister the
    // pool that holds the name.
    if (it == _pools.end() || it->second != pool) {
        if (engine::Application::isPlaying())
            Log::Stowage().LogErrorFormat("Stowage: Unable to remove '{0}'. Pool not in Stowage", pool->poolName);
        return false;
    }
    _pools.erase(it);
    return true;
}

bool SpawnPoolsDict::TryGetValue(const std::string& name, SpawnPool*& pool) const {
    auto it = _pools.find(name);
    // On a miss the caller's pointer is left untouched.
    if (it == _pools.end()) return false;
    pool = it->second;
    return true;
}

// ---- Registry

engine::Transform* Stowage::Spawn(engine::Transform* prefab) {
    if (!prefab) return nullptr;
    auto it = _prefabPoolLookup.find(prefab);
    // Goes to the spawn pool that owns the template, so its parenting and event settings apply; an
    // unknown template falls to the default pool.
    if (it != _prefabPoolLookup.end() && it->second->spawnPool) return it->second->spawnPool->Spawn(prefab);
    return GetDefaultSpawnPool()->Spawn(prefab);
}

void Stowage::Despawn(engine::Transform* instance) {
    PooledInstanceData* record = GetInstanceData(instance);
    if (!record || !record->pool->spawnPool) {
        Log::Stowage().LogErrorFormat("Stowage: Unable to despawn '{0}'. Instance not in Stowage",
                                      instance ? instance->name() : std::string("null"));
        return;
    }
    record->pool->spawnPool->Despawn(instance);
}

PooledInstanceData* Stowage::GetInstanceData(const engine::Transform* instance) {
    if (!instance) return nullptr;
    auto it = _pooledLookup.find(instance->GetInstanceID());
    return it == _pooledLookup.end() ? nullptr : it->second;
}

PrefabPool* Stowage::GetPrefabPool(engine::Transform* prefab) {
    if (!prefab) return nullptr;
    auto it = _prefabPoolLookup.find(prefab);
    if (it != _prefabPoolLookup.end()) return it->second;
    return GetDefaultSpawnPool()->GetPrefabPool(prefab);
}

bool Stowage::PrefabPoolExists(const engine::Transform* prefab) {
    return _prefabPoolLookup.contains(prefab);
}

void Stowage::AddPool(PrefabPool* pool) {
    // emplace leaves an existing entry in place, so a failed call does not disturb the pool
    // already registered.
    if (!_prefabPoolLookup.emplace(pool->prefab.get(), pool).second)
        throw std::invalid_argument("Stowage.AddPool: the template is registered already");
}

void Stowage::Remove(SpawnPool* pool) {
    // By the pool, not by its template: a template destroyed first no longer gives
    // its key, and a stale key would later match a new template at that address.
    for (auto it = _prefabPoolLookup.begin(); it != _prefabPoolLookup.end();) {
        const bool owned = it->second->spawnPool == pool;
        it = owned ? _prefabPoolLookup.erase(it) : std::next(it);
    }
    Pools.Remove(pool);
}

void Stowage::RegisterInstance(PooledInstanceData* data) {
    // Registered before the event, so a listener can already look the instance up. The record must
    // keep its address while it is listed, which the std::list nodes of a PrefabPool do.
    _pooledLookup.insert_or_assign(data->instanceId, data);
    OnObjectInstantiated.Invoke(data->transform.get());
}

void Stowage::UnregisterInstance(const PooledInstanceData* data) {
    auto it = _pooledLookup.find(data->instanceId);
    // An entry that has since been assigned to another record under the same id is left alone.
    if (it != _pooledLookup.end() && it->second == data) _pooledLookup.erase(it);
}

SpawnPool* Stowage::GetDefaultSpawnPool() {
    SpawnPool* pool = nullptr;
    if (Pools.TryGetValue("Default", pool)) return pool;
    // The name matters: SpawnPool::Awake strips "Pool" from it and registers the component as
    // "Default", which the lookup above finds next time.
    engine::GameObject* go = engine::GameObject::Create("DefaultPool");
    return go->AddComponent<SpawnPool>();
}

void Stowage::ResetForTests() {
    Pools.Clear();
    _prefabPoolLookup.clear();
    _pooledLookup.clear();
    _priorities.clear();
    _onProgress = nullptr;
    _balancing = _restartBalancing = _forceRestartBalancing = false;
    _frameCount = -1;
    _sw.Reset();
    m_routine = {};
    BalancingBudgetMS = 5;
    OnObjectInstantiated.Clear();
}

// ---- Balancing

bool Stowage::Working() {
    // A routine stopped with its host (destroyed or deactivated mid-pass) ends the work.
    if (_balancing && m_routine && !engine::Routines::IsRunning(m_routine)) _balancing = false;
    return _balancing;
}

void Stowage::TriggerPoolBalancing(engine::Behaviour* host) {
    // Set even when a routine is running, which then makes another pass after the current one.
    _restartBalancing = true;
    ++m_requests;
    if (Working()) return;
    // A host that cannot run routines leaves the work to the default pool, whose
    // creation may itself have started the routine.
    if (!host || !host->gameObject() || !host->gameObject()->activeInHierarchy()) {
        host = GetDefaultSpawnPool();
        if (Working()) return;
    }
    // Set before the start, so a request arriving during StartCoroutine does not start a second
    // routine. The old handle is cleared with it, or Working would take the finished routine for a
    // stopped one and reset the flag.
    _balancing = true;
    m_routine = {};
    m_routine = host->StartCoroutine(BalancingRoutine());
    if (!m_routine) _balancing = false;
}

void Stowage::BeginBalancing(std::function<void(float)> onProgress) {
    _onProgress = std::move(onProgress);
    if (_onProgress) _onProgress(0.0f);
    // Makes a running pass give up at its next check, so that a new pass takes over this listener
    // and counts its total afresh.
    _forceRestartBalancing = true;
    _restartBalancing = true;
    TriggerPoolBalancing(nullptr);
}

// Gives each spawn pool one creating and one culling entry. If A has priorities 0 and 5, and B has
// 2 and 0, the order is A creating, B culling, B creating, A culling.
float Stowage::UpdatePriorityList() {
    _priorities.resize(2 * static_cast<size_t>(Pools.Count()));
    int32_t operations = 0;
    size_t k = 0;
    for (const auto& [name, pool] : Pools) {
        _priorities[2 * k] = PoolPriority{pool->spawnPriority, true, engine::Ref<SpawnPool>(pool)};
        _priorities[2 * k + 1] = PoolPriority{pool->despawnPriority, false, engine::Ref<SpawnPool>(pool)};
        operations += pool->GetBalanceOperations();
        ++k;
    }
    // Stability keeps equal priorities in registration order, with a pool's creating entry ahead
    // of its culling one.
    std::stable_sort(_priorities.begin(), _priorities.end(), _comparer);
    return static_cast<float>(operations);
}

void Stowage::StartClock() {
    const int32_t frame = engine::Time::frameCount();
    // The time resets only on a new frame, so passes that follow one another within a frame share
    // one budget.
    if (frame != _frameCount) {
        _sw.Reset();
        _frameCount = frame;
    }
    _sw.Start();
}

void Stowage::StopClock() {
    _sw.Stop();
}

bool Stowage::OverBudget() {
    // Asked after an operation, so at least one is done per turn even if it alone exceeds the
    // budget.
    return _sw.ElapsedMilliseconds() >= static_cast<double>(BalancingBudgetMS);
}

engine::Routine Stowage::BalancingRoutine() {
    // Puts the work off to a later step, so it does not run inside the caller, such as a
    // SpawnPool's Awake, and requests made until then join the first pass.
    co_yield {};
    while (_restartBalancing) {
        // Cleared before the work, so a request made during the pass leads to another one.
        _restartBalancing = false;
        _forceRestartBalancing = false;
        // The listener belongs to this pass alone; one set later waits for the next.
        std::function<void(float)> listener = std::move(_onProgress);
        _onProgress = nullptr;
        const uint64_t requestsAtStart = m_requests;
        StartClock();
        const float total = UpdatePriorityList();
        float done = 0;
        bool abandoned = false;

        // Each entry works through its spawn pool's PrefabPools; a yield may see the
        // spawn pool or the pool list change, so both are looked up again afterwards.
        const size_t entries = _priorities.size();
        for (size_t e = 0; e < entries && !abandoned; ++e) {
            const PoolPriority entry = _priorities[e];
            for (size_t p = 0; !abandoned; ++p) {
                SpawnPool* owner = entry.Pool.get();
                if (!owner || p >= owner->_prefabPools.size()) break;
                // The shared pointer keeps the PrefabPool alive across a yield, even if its spawn
                // pool is destroyed.
                std::shared_ptr<PrefabPool> pool = owner->_prefabPools[p];
                ++owner->logLevelAdjust;
                bool raised = true;

                while (true) {
                    bool did = false;
                    if (entry.IsSpawnPriority) {
                        if (pool->totalCount() >= pool->PreloadTarget()) break;
                        engine::Transform* instance = pool->MakeIdleInstance();
                        if (!instance) {
                            // Nothing can be made (a hook gave none): stop preloading this pool.
                            Log::Stowage().LogErrorFormat("SpawnPool {0}: no instance of {1} could be created; "
                                                          "preloading stops",
                                                          owner->poolName,
                                                          pool->prefab ? pool->prefab->name() : std::string());
                            break;
                        }
                        did = true;
                    } else {
                        // Spawned instances count towards the total, but only idle ones are
                        // destroyed. With cullAbove at 50, 40 spawned and 15 idle lose 5 idle
                        // ones.
                        if (!pool->cullDespawned || pool->totalCount() <= pool->cullAbove) break;
                        // The surplus is all in use, so another pass is asked for; the end of this
                        // pass decides whether that makes sense.
                        if (pool->_despawned.empty()) {
                            _restartBalancing = true;
                            break;
                        }
                        auto last = std::prev(pool->_despawned.end());
                        engine::Transform* instance = last->transform.get();
                        // Must precede the erase, which frees the record that the lookup points
                        // to.
                        UnregisterInstance(&*last);
                        pool->_despawned.erase(last);
                        // The scene object may be gone already; dropping its record still counts
                        // as an operation.
                        if (instance && engine::IsAlive(instance->gameObject()))
                            owner->DestroyInstance(instance->gameObject());
                        did = true;
                    }
                    if (!did) break;
                    done += 1;
                    if (!OverBudget()) continue;

                    // Lowered before the yield, so the level is right between frames and stays
                    // right if the routine is stopped there.
                    --owner->logLevelAdjust;
                    raised = false;
                    StopClock();
                    // With 8 operations counted and 2 done this reports 0.25. A total of 0 is
                    // possible when work turned up after the count, and then reports 1.
                    if (listener) listener(total > 0 ? done / total : 1.0f);
                    co_yield {};
                    StartClock();
                    owner = entry.Pool.get();
                    // The spawn pool was destroyed or no longer owns this PrefabPool. The level is
                    // already lowered, so raised stays false and it is not lowered twice.
                    if (!owner || pool->spawnPool != owner) break;
                    ++owner->logLevelAdjust;
                    raised = true;
                    if (_forceRestartBalancing) {
                        abandoned = true;
                        break;
                    }
                }
                if (raised && owner) --owner->logLevelAdjust;
                // Catches a forced restart requested during the work without a yield in between.
                if (_forceRestartBalancing) abandoned = true;
            }
        }

        if (listener) listener(1.0f);
        // Passes that did work repeat at once under the same budget. One that did nothing needs
        // the request counter, since the flag alone cannot tell an outside request from the
        // culling branch's own.
        if (_restartBalancing && done == 0) {
            if (m_requests == requestsAtStart) {
                // Only a culling pool with nothing idle asked again: despawning into it
                // triggers balancing anyway, so end instead of spinning.
                _restartBalancing = false;
            } else {
                // The clock stops so that the wait is not counted, and the yield keeps repeated
                // requests without work from looping within one frame.
                StopClock();
                co_yield {};
            }
        }
    }
    StopClock();
    _balancing = false;
}

} // namespace VARNOK::Components::Utilities
