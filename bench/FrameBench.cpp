// Frame cost with many behaviours and many routines, and the allocations of a
// steady frame (reported as the "allocs/frame" counter; it must read 0). After
// the runs, a routine's resume is printed over a behaviour's update (per item).
#include "EngineScope.h"
#include "FrameAllocations.h"

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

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
    TimeSteps(state, [&scope] { scope.Frame(); });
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
    TimeSteps(state, [&scope] { scope.Frame(); });
    state.counters["ns/routine"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_FrameWithRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per frame (the median when runs are repeated).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration && !m_median.contains(name))
                m_times[name] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_times[name] = run.GetAdjustedRealTime();
                m_median[name] = true;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio() const {
        auto routines = m_times.find("BM_FrameWithRoutines");
        auto behaviours = m_times.find("BM_FrameWithBehaviours");
        if (routines == m_times.end() || behaviours == m_times.end() || behaviours->second <= 0) return;
        // Both frames hold 10000 items, so the ratio of frames is the ratio per item.
        std::printf("routine resume / behaviour update = %.2f\n", routines->second / behaviours->second);
    }

private:
    std::map<std::string, double> m_times;
    std::map<std::string, bool> m_median;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
