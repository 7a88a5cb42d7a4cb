// Spawn/despawn through the pool registry (O(1); the "allocs/pair" counter must read
// 0 once warm) and time-budgeted preloading (frames taken, and the longest balancing
// time in one frame next to the budget).
#include "AllocationCounter.h"

#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "foundation/random/pools/PrefabPool.h"
#include "foundation/random/pools/SpawnPool.h"
#include "foundation/random/pools/Stowage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

using namespace VARNOK::Components::Utilities;
using namespace engine;

namespace {

struct Mover : Behaviour {
    void Update() override { step += 1; }
    int step = 0;
};

struct Scope {
    ManualClock clock;
    Scope() {
        Clock::Set(&clock);
        Engine::Shutdown();
        Stowage::ResetForTests();
    }
    ~Scope() {
        Engine::Shutdown();
        Stowage::ResetForTests();
        Clock::Set(nullptr);
    }
};

// 10^6 pairs in batches of 1000, one engine frame between batches (outside the
// timing) as in play. Arg 0: a bare template; arg 1: a template with a per-frame behaviour.
void BM_SpawnDespawnPair(benchmark::State& state) {
    Scope scope;
    GameObject* asset = GameObject::CreateAsset("Coin");
    if (state.range(0) == 1) asset->AddComponent<Mover>();
    Transform* prefab = asset->transform();
    // Warm: the pool, its instance and every buffer on the way exist.
    for (int i = 0; i < 4; ++i)
        Stowage::Despawn(Stowage::Spawn(prefab));
    Engine::Step(scope.clock, 1.0 / 60);
    constexpr int kBatch = 1000;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load();
        for (int i = 0; i < kBatch; ++i) {
            Transform* instance = Stowage::Spawn(prefab);
            Stowage::Despawn(instance);
        }
        allocations += g_allocations.load() - before;
        state.PauseTiming();
        Engine::Step(scope.clock, 1.0 / 60);
        state.ResumeTiming();
    }
    state.counters["allocs/pair"] = static_cast<double>(allocations) / static_cast<double>(state.iterations() * kBatch);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_SpawnDespawnPair)->Arg(0)->Arg(1)->Iterations(1000);

// Many live instances: lookups stay O(1) however full the pool is.
void BM_SpawnDespawnWithManyLive(benchmark::State& state) {
    Scope scope;
    Transform* prefab = GameObject::CreateAsset("Chunk")->transform();
    for (int64_t i = 0; i < state.range(0); ++i)
        Stowage::Spawn(prefab);
    Stowage::Despawn(Stowage::Spawn(prefab));
    for (auto _ : state)
        Stowage::Despawn(Stowage::Spawn(prefab));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpawnDespawnWithManyLive)->Arg(10000);

// Preloading 10,000 instances of templates whose creation costs about 0.2 ms of real
// time, at the play budget of 5 ms and the loading budget of 50 ms.
void BM_BalancingPreload(benchmark::State& state) {
    const int32_t budget = static_cast<int32_t>(state.range(0));
    double frames = 0, worstMs = 0;
    for (auto _ : state) {
        Engine::Shutdown();
        Stowage::ResetForTests();
        Stowage::BalancingBudgetMS = budget;
        GameObject* go = GameObject::Create("PreloadPool");
        go->SetActive(false);
        SpawnPool* pool = go->AddComponent<SpawnPool>();
        PrefabPoolGroup group{false, "g", {}};
        for (int t = 0; t < 10; ++t) {
            auto definition =
                std::make_shared<PrefabPool>(GameObject::CreateAsset("T" + std::to_string(t))->transform());
            definition->preloadAmount = 1000;
            group.prefabPools.push_back(definition);
        }
        pool->_prefabPoolGroups.push_back(group);
        pool->instantiateDelegates = [](GameObject* prefab, const Vector3& at, const Quaternion& turn) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
            while (std::chrono::steady_clock::now() < until) {
            }
            return Instantiate(prefab, at, turn);
        };
        go->SetActive(true);
        Stowage::BeginBalancing(nullptr);
        int frameCount = 0;
        while (Stowage::Working()) {
            const auto start = std::chrono::steady_clock::now();
            Engine::Step();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worstMs = std::max(worstMs, ms);
            ++frameCount;
        }
        frames += frameCount;
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["budget_ms"] = budget;
    Engine::Shutdown();
    Stowage::ResetForTests();
}
BENCHMARK(BM_BalancingPreload)->Arg(5)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
