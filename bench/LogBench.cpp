// Cost of category writes: a call filtered out by level is one comparison, and a
// passing call with up to three loose arguments allocates nothing once the thread
// has warmed up its argument array. Allocations are counted on each benchmark thread
// and reported per call.
#include "AllocationCounter.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogPlatformDummy.h"

#include <benchmark/benchmark.h>

namespace {

// Run once before a benchmark's threads start.
void Quiet(const benchmark::State&) {
    LogCategory::SetLogEngine(std::make_shared<LogPlatformDummy>());
    Log::Json().Level = 0;
}
void Verbose(const benchmark::State&) {
    LogCategory::SetLogEngine(std::make_shared<LogPlatformDummy>());
    Log::Json().Level = 5;
    Log::Stowage().Level = 5;
}

void ReportAllocations(benchmark::State& state, long long before) {
    long long made = g_allocations.load() - before;
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

// Level 0 category, level-3 message: dropped before any argument becomes text.
void BM_CategoryWriteFilteredByLevel(benchmark::State& state) {
    const std::string text = "a longer argument that would need its own buffer";
    long long before = g_allocations.load();
    for (auto _ : state)
        Log::Json().LogFormat(3, "dropped {0} {1} {2}", 12345, 2.5f, text);
    ReportAllocations(state, before);
}
BENCHMARK(BM_CategoryWriteFilteredByLevel)->Setup(Quiet);

// Three arguments that pass the filter, into the dummy platform.
void BM_CategoryWriteThreeArgumentsPassing(benchmark::State& state) {
    const std::string text = "a longer argument that would need its own buffer";
    // The thread's first call sizes its argument array; later calls reuse it.
    Log::Json().LogErrorFormat(1, "warm {0} {1} {2}", 12345, 2.5f, text);
    long long before = g_allocations.load();
    int32_t i = 0;
    for (auto _ : state)
        Log::Json().LogErrorFormat(1, "value {0} at {1:0.00} for {2}", ++i, 2.5f, text);
    ReportAllocations(state, before);
}
BENCHMARK(BM_CategoryWriteThreeArgumentsPassing)->Setup(Verbose);
BENCHMARK(BM_CategoryWriteThreeArgumentsPassing)->Setup(Verbose)->Threads(4);

// One argument, the common case of the shared components.
void BM_CategoryWriteOneArgumentPassing(benchmark::State& state) {
    Log::Stowage().LogErrorFormat("warm {0}", 1);
    long long before = g_allocations.load();
    int32_t i = 0;
    for (auto _ : state)
        Log::Stowage().LogErrorFormat("SpawnPool {0} not found", ++i);
    ReportAllocations(state, before);
}
BENCHMARK(BM_CategoryWriteOneArgumentPassing)->Setup(Verbose);

} // namespace

BENCHMARK_MAIN();
