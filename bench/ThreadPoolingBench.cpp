// Worker jobs and the per-frame hand-over: For(0, 1,000,000) from the call to its
// callback on the main thread, and the frames the hand-over takes once the workers
// are done ("handover frames", must read 1: results wait at most one frame); a
// round trip of many small jobs; many producers against the one reader of the
// alternating queue.
#include "EngineScope.h"

#include "foundation/logging/ThreadedAlternatingReadWriteQueue.h"
#include "foundation/scheduling/tasks/ThreadPooling.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

using Tessal::Common::Utility::ThreadPooling;

namespace {

// Workers still running would post into the next benchmark's engine.
struct Scope : EngineScope {
    ~Scope() {
        while (ThreadPooling::NumThreads() > 0)
            std::this_thread::yield();
    }
};

void BM_ForHandOver(benchmark::State& state) {
    Scope scope;
    const auto count = static_cast<int32_t>(state.range(0));
    int64_t handOverFrames = 0;
    for (auto _ : state) {
        bool done = false;
        ThreadPooling::For(
            0, count,
            [](int32_t index, const ThreadPooling::ProgressDelegate&) {
                int32_t x = index;
                benchmark::DoNotOptimize(x *= 3);
            },
            [&done] { done = true; });
        // Every worker has posted its result once none is left running.
        while (ThreadPooling::NumThreads() > 0)
            std::this_thread::yield();
        while (!done) {
            scope.Frame();
            ++handOverFrames;
        }
    }
    state.counters["handover frames"] = static_cast<double>(handOverFrames) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_ForHandOver)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1000 small jobs queued in one frame; frames stepped until every callback has run.
void BM_JobRoundTrip(benchmark::State& state) {
    Scope scope;
    const int jobs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int callbacks = 0;
        for (int i = 0; i < jobs; ++i)
            ThreadPooling::QueueUserWorkItem([] {}, [&callbacks] { ++callbacks; });
        while (callbacks < jobs)
            scope.Frame();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * jobs);
}
BENCHMARK(BM_JobRoundTrip)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AlternatingQueueProducers(benchmark::State& state) {
    const int producers = static_cast<int>(state.range(0));
    constexpr int kPerProducer = 100000;
    for (auto _ : state) {
        VARNOK::Components::Logging::ThreadedAlternatingReadWriteQueue<int64_t> queue;
        std::vector<std::thread> threads;
        for (int p = 0; p < producers; ++p)
            threads.emplace_back([&queue] {
                for (int i = 0; i < kPerProducer; ++i)
                    queue.Enqueue(i);
            });
        int64_t received = 0;
        int64_t item = 0;
        while (received < int64_t{producers} * kPerProducer) {
            queue.SwapQueues();
            while (queue.TryDequeue(item))
                ++received;
        }
        for (auto& thread : threads)
            thread.join();
        benchmark::DoNotOptimize(received);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * producers * kPerProducer);
}
BENCHMARK(BM_AlternatingQueueProducers)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
