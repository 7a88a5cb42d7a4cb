// Laying 10 km (80,000 units) of the shipped track ahead of a runner at a steady
// speed, frame by frame on the real clock, as the route's builder does in play: its
// per-frame pass (spawning, the in-frame environment pass, despawning) and one
// worker item within the worker's real-time budget. Reports the total builder time
// for the 10 km (the benchmark's time), the worst single frame and the worst worker
// item, and prints each worst frame over its budget: the worker's own budget for that
// item (2 ms, up to 5 ms as the work becomes urgent) and the 5 ms ceiling for the
// builder's whole frame.
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "foundation/random/MTRandomGen.h"
#include "foundation/random/VarnokRandom.h"
#include "foundation/random/pools/Stowage.h"
#include "track/builders/RouteBuilder.h"
#include "track/builders/work/RouteBuilderWorker.h"
#include "track/content/TrackContent.h"
#include "track/placeholders/MultiplePlaceholderPrefabProvider.h"
#include "track/routes/Route.h"

#include "BenchSave.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using VARNOK::Components::Utilities::Stowage;
using Seconds = std::chrono::duration<double>;

constexpr float kTrackLength = 80000; // 10 km at 8 units a metre
constexpr double kFrameSeconds = 1.0 / 60;

// A fresh engine on the real clock, pools, a save of its own with the tutorial done.
struct Scope {
    std::optional<BenchSave> save; // made once the engine is fresh, let go after it shut down
    Scope() {
        engine::Clock::Set(nullptr);
        engine::Engine::Shutdown();
        Stowage::ResetForTests();
        MultiplePlaceholderPrefabProvider::ResetSharedMemoryForTests();
        save.emplace("tracklayingbench");
    }
    ~Scope() {
        engine::Engine::Shutdown();
        Stowage::ResetForTests();
        save.reset();
    }
};

struct Worst {
    double frameSeconds = 0;      // the builder's whole frame
    double itemSeconds = 0;       // one worker item
    double itemBudgetSeconds = 0; // that item's budget
    double itemOverBudget = 0;    // the worst item time over its own budget
};

// Arg: the runner's speed in units a second (the run starts at 110 and ramps to 220).
void BM_Lay10Km(benchmark::State& state) {
    const auto speed = static_cast<float>(state.range(0));
    Worst worst;
    double frames = 0, chunks = 0, overdue = 0;
    size_t backlog = 0;
    std::vector<double> frameTimes; // every frame of every iteration, for the 99.9th percentile
    for (auto _ : state) {
        Scope scope;
        engine::Random::InitState(7);
        std::string error;
        std::unique_ptr<TrackContent> content = TrackContent::Load(error);
        if (!content) {
            state.SkipWithError(error.c_str());
            return;
        }
        VARNOK::Common::Utilities::VarnokRandom random(std::make_shared<VARNOK::Common::Utilities::MTRandomGen>(7u));
        Route* route = engine::Instantiate(content->GetRoute("MainRoute")->gameObject())->GetComponent<Route>();
        route->Initialize(nullptr, engine::Vector3::zero(), SectionSpawnMode::All, ChunkBuildMode::Normal,
                          RouteType::None, random);
        RouteBuilder& builder = *route->Builder();
        double total = 0;
        float z = 0;
        while (z < kTrackLength) {
            const auto start = std::chrono::steady_clock::now();
            route->UpdateRoute(z, random);
            const double spent = Seconds(std::chrono::steady_clock::now() - start).count();
            total += spent;
            worst.frameSeconds = std::max(worst.frameSeconds, spent);
            frameTimes.push_back(spent);
            const RouteBuilderWorker::FramePass& pass = builder.Worker().LastPass();
            if (pass.worked) {
                if (pass.urgency >= RouteBuilderWorker::WorkSpeedupDistanceFactorMax) ++overdue;
                // An overdue item runs to its end whatever the time: measured against the ceiling.
                const double budget =
                    pass.budgetSeconds > 0 ? pass.budgetSeconds : RouteBuilderWorker::WorkTimeAllowanceMax;
                if (pass.spentSeconds / budget > worst.itemOverBudget) {
                    worst.itemOverBudget = pass.spentSeconds / budget;
                    worst.itemSeconds = pass.spentSeconds;
                    worst.itemBudgetSeconds = budget;
                }
            }
            backlog = std::max(backlog, builder.Worker().SpawnQueueCount() + builder.Worker().DespawnQueueCount());
            engine::Engine::Step();
            z += speed * static_cast<float>(kFrameSeconds);
            ++frames;
        }
        chunks += builder.SpawnedChunkCount();
        state.SetIterationTime(total);
        builder.Destruct();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / iterations;
    state.counters["chunks"] = chunks / iterations;
    state.counters["overdue_items"] = overdue / iterations;
    state.counters["max_backlog"] = static_cast<double>(backlog);
    state.counters["worst_frame_ms"] = worst.frameSeconds * 1000;
    state.counters["worst_item_ms"] = worst.itemSeconds * 1000;
    state.counters["worst_item_budget_ms"] = worst.itemBudgetSeconds * 1000;
    if (!frameTimes.empty()) {
        // One preempted frame on a shared machine sets the worst; the percentile shows the rule.
        const auto at = frameTimes.begin() + static_cast<std::ptrdiff_t>(frameTimes.size() * 999 / 1000);
        std::nth_element(frameTimes.begin(), at, frameTimes.end());
        state.counters["p999_frame_ms"] = *at * 1000;
        state.counters["p999/5ms"] = *at / RouteBuilderWorker::WorkTimeAllowanceMax;
    }
    state.counters["frame/5ms"] = worst.frameSeconds / RouteBuilderWorker::WorkTimeAllowanceMax;
    state.counters["item/budget"] = worst.itemOverBudget;
}
BENCHMARK(BM_Lay10Km)->Arg(110)->Arg(220)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Prints the worst frames over their budgets after the usual report.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            m_runs[run.benchmark_name()] = run;
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, run] : m_runs) {
            auto counter = [&](const char* key) {
                auto it = run.counters.find(key);
                return it == run.counters.end() ? 0.0 : static_cast<double>(it->second);
            };
            std::printf("%s: worst builder frame / 5 ms = %.3f (99.9th percentile %.3f); worst worker item / "
                        "its budget = %.3f; total for 10 km = %.1f ms over %.0f frames\n",
                        name.c_str(), counter("frame/5ms"), counter("p999/5ms"), counter("item/budget"),
                        run.GetAdjustedRealTime(), counter("frames"));
        }
    }

private:
    std::map<std::string, Run> m_runs;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
