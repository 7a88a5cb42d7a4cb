// Frame cost with many behaviours and many routines, and the allocations of a
// steady frame (reported as the "allocs/frame" counter; it must read 0).
#include "AllocationCounter.h"
#include "EngineScope.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

struct Spinner : Behaviour {
    void Update() override { angle += 1.0f; }
    float angle = 0;
};

struct Idle : Behaviour {};

Routine Forever(int& counter) {
    while (true) {
        ++counter;
        co_yield {};
    }
}

void BM_FrameWithBehaviours(benchmark::State& state) {
    EngineScope scope;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("b");
        go->AddComponent<Spinner>();
        go->AddComponent<Idle>(); // no Update: must cost nothing per frame
    }
    Engine::Run(scope.clock, 3, 1.0 / 60); // Start and settle
    long long before = g_allocations.load();
    for (auto _ : state)
        scope.Frame();
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["ns/behaviour"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRoutines(benchmark::State& state) {
    EngineScope scope;
    const int count = static_cast<int>(state.range(0));
    Idle* host = GameObject::Create("host")->AddComponent<Idle>();
    int counter = 0;
    for (int i = 0; i < count; ++i)
        host->StartCoroutine(Forever(counter));
    Engine::Run(scope.clock, 3, 1.0 / 60);
    long long before = g_allocations.load();
    for (auto _ : state)
        scope.Frame();
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["ns/routine"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_FrameWithRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
