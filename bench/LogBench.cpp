// Cost of category writes: a call filtered out by level is one comparison, and a
// passing call with up to three loose arguments allocates nothing once the thread
// has warmed up its argument array. Allocations are counted process-wide and
// reported per call.
#include "foundation/logging/Log.h"
#include "foundation/logging/LogPlatformDummy.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

namespace {
// Per thread, so that each benchmark thread counts only its own calls.
thread_local long long t_allocations = 0;
} // namespace

// Kept out of line: inlined into the same function as a free, GCC takes the pair for
// a mismatched allocation.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++t_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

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
    long long made = t_allocations - before;
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

// Level 0 category, level-3 message: dropped before any argument becomes text.
void BM_CategoryWriteFilteredByLevel(benchmark::State& state) {
    const std::string text = "a longer argument that would need its own buffer";
    long long before = t_allocations;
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
    long long before = t_allocations;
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
    long long before = t_allocations;
    int32_t i = 0;
    for (auto _ : state)
        Log::Stowage().LogErrorFormat("SpawnPool {0} not found", ++i);
    ReportAllocations(state, before);
}
BENCHMARK(BM_CategoryWriteOneArgumentPassing)->Setup(Verbose);

} // namespace

BENCHMARK_MAIN();
