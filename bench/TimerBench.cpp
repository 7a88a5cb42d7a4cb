// Frame cost of many live timers on the one updater (each timer is one subscriber,
// no component of its own), the allocations of a steady frame ("allocs/frame", must
// read 0), and the cost of the one-line delays that the user interface starts and
// drops all the time.
#include "EngineScope.h"
#include "FrameAllocations.h"

#include "engine/loop/Engine.h"
#include "foundation/scheduling/timers/FrameTimer.h"
#include "foundation/scheduling/timers/RealTimer.h"
#include "foundation/scheduling/timers/Timer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Tessal::Common::Timer;

namespace {

// A third each of repeating Timers (1 s), FrameTimers (60 frames) and RealTimers (1 s),
// so about one in sixty fires in any frame.
void BM_FrameWithLiveTimers(benchmark::State& state) {
    EngineScope scope;
    const int count = static_cast<int>(state.range(0));
    std::vector<std::shared_ptr<BaseTimer>> timers;
    std::vector<Connection> handlers;
    int64_t fired = 0;
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<BaseTimer> timer;
        switch (i % 3) {
        case 0:
            timer = std::make_shared<Timer>(1.0f, false);
            break;
        case 1:
            timer = std::make_shared<FrameTimer>(60, false);
            break;
        default:
            timer = std::make_shared<RealTimer>(1.0f, false);
            break;
        }
        handlers.push_back(timer->intervalElapsed.Subscribe([&fired] { ++fired; }));
        timer->Start();
        timers.push_back(std::move(timer));
    }
    engine::Engine::Run(scope.clock, 3, 1.0 / 60); // Start and settle
    TimeSteps(state, [&scope] { scope.Frame(); });
    state.counters["ns/timer"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["fired/frame"] = static_cast<double>(fired) / static_cast<double>(state.iterations() + 3);
    for (auto& timer : timers)
        timer->Stop();
}
BENCHMARK(BM_FrameWithLiveTimers)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Starting, firing and dropping one-line delays: 100 per frame.
void BM_ExecuteNextFrameChurn(benchmark::State& state) {
    EngineScope scope;
    int64_t ran = 0;
    scope.Frame();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            Timer::ExecuteNextFrame([&ran] { ++ran; });
        scope.Frame();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 100);
    benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_ExecuteNextFrameChurn)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
