/*
 * Runs whole benchmarks through the automation controller and checks when they sample, report and
 * clean up, and what happens to the player's save. Fake metrics and samplers write their setup and
 * cleanup calls into one shared trace, while a fake processor copies the serialized metrics into a
 * list of reports. Both lists belong to the fixture, so they can be read after the benchmark has
 * cleaned up its metrics and dropped its processor. Make assembles such a benchmark around one
 * step that ends after a given number of updates, and RunToEnd steps frames until the controller
 * stops.
 */
#include "platform/benchmarks/Benchmark.h"

#include "platform/automation/AutomationTestSupport.h"
#include "platform/benchmarks/BenchmarkProcessorSlot.h"
#include "storage/save/facades/InventorySave.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tessal::Common::Benchmarks;
using namespace Tessal::Common::Automation;

// Frames of the metric's calls, by kind.
struct Trace {
    // One list for metrics and samplers alike, so their order relative to each other can be
    // checked, not just the order within each kind.
    std::vector<std::string> events;
};

class TracingMetric : public IBenchmarkMetric {
public:
    TracingMetric(Trace& trace, std::string name) : m_trace(trace), m_name(std::move(name)) {}
    void Initialize(int32_t n) override {
        m_trace.events.push_back(m_name + " init " + std::to_string(n));
        samples.clear();
        frames = 0;
    }
    void Cleanup() override {
        m_trace.events.push_back(m_name + " cleanup");
        // Clears the samples, so a report taken after cleanup would hold only the names, such as
        // "m0:" with nothing behind it.
        samples.clear();
        frames = 0;
    }
    void Update(float) override { ++frames; }
    // The frame counter is not reset here, so each sample holds the number of updates seen since
    // Initialize. A report of "m0:2,5," therefore means samples were taken on the second and fifth
    // update.
    void Sample() override { samples.push_back(frames); }
    std::vector<std::string> Serialize() const override {
        std::string text;
        for (int s : samples)
            text += std::to_string(s) + ",";
        return {m_name + ":" + text};
    }
    std::vector<int> samples;
    int frames = 0;

private:
    Trace& m_trace;
    std::string m_name;
};

// Fires on the listed 1-based updates.
class ScriptedSampler : public IMetricSampler {
public:
    ScriptedSampler(Trace& trace, std::vector<int> fires) : m_trace(trace), m_fires(std::move(fires)) {}
    void Initialize() override {
        m_trace.events.push_back("sampler init");
        m_update = 0;
    }
    void Cleanup() override { m_trace.events.push_back("sampler cleanup"); }
    bool Update(float) override {
        ++m_update;
        // An empty list never matches, which gives a sampler that is present but never asks for a
        // sample.
        for (int f : m_fires)
            if (f == m_update) return true;
        return false;
    }

private:
    Trace& m_trace;
    std::vector<int> m_fires;
    int m_update = 0;
};

// Keeps what it was given to process, as the report would show it.
class CapturingProcessor : public IBenchmarkProcessor {
public:
    explicit CapturingProcessor(std::vector<std::vector<std::string>>& reports, int& created) : m_reports(reports) {
        // Counts constructions in the benchmark's own field; the reference is used only here and
        // not kept.
        ++created;
    }
    char16_t SeparatorCharacter() const override { return u';'; }
    void Process(IBenchmark& benchmark) override {
        // The texts are copied out during Process because the metrics lose their samples at
        // cleanup. Metrics come in list order, giving "m0:..." before "m1:...".
        std::vector<std::string> report;
        for (const auto& metric : benchmark.Metrics())
            for (const auto& text : metric->Serialize())
                report.push_back(text);
        m_reports.push_back(report);
    }

private:
    std::vector<std::vector<std::string>>& m_reports;
};

class TestBenchmark : public Benchmark {
public:
    TestBenchmark(StepList steps, MetricList metrics, SamplerList samplers,
                  std::vector<std::vector<std::string>>& reports)
        : Benchmark(std::move(steps), std::move(metrics), std::move(samplers)), m_reports(reports) {}
    // Passed to each metric's Initialize, where the trace shows it as "m0 init 7". The number of
    // samples actually taken may differ from it.
    int32_t InitialSampleCount() const override { return 7; }
    std::unique_ptr<IBenchmarkProcessor> CreateProcessor() override {
        // The processor writes into the fixture's list by reference, so the reports remain when
        // the processor is gone.
        return std::make_unique<CapturingProcessor>(m_reports, created);
    }
    int created = 0;

private:
    std::vector<std::vector<std::string>>& m_reports;
};

// A step that finishes after a number of updates and spends keys on its way, as
// a revive in a benchmark run would.
class KeySpendingStep : public AutomationStep {
public:
    explicit KeySpendingStep(int updates) : m_updates(updates) {}
    void Update(float) override {
        // Adds a key on every update, so the inventory differs from the player's from the first
        // update of the run onwards.
        InventorySave::IncreaseKeys(1, "Revive");
        if (++m_count >= m_updates) _isDone = true;
    }
    void Cleanup() override {
        AutomationStep::Cleanup();
        // Restarts the count so that the same benchmark can be run a second time with the same
        // length.
        m_count = 0;
    }

private:
    int m_updates;
    int m_count = 0;
};

class BenchmarkTest : public AutomationTest {
protected:
    void SetUp() override {
        AutomationTest::SetUp();
        // Fetches the controller and lets a frame pass before any test starts a benchmark on it.
        Controller();
        Frame();
    }
    void TearDown() override {
        BenchmarkProcessorSlot::SetProcessor(nullptr);
        AutomationTest::TearDown();
    }
    // Each inner list of samplerFires makes one sampler, so {{}} is one sampler that never fires
    // while {} is no sampler at all. The parts hold references to the fixture's trace and reports,
    // so the benchmark must not outlive the fixture.
    std::unique_ptr<TestBenchmark> Make(int stepUpdates, std::vector<std::vector<int>> samplerFires, int metrics = 2) {
        StepList steps;
        steps.push_back(std::make_unique<KeySpendingStep>(stepUpdates));
        MetricList metricList;
        for (int i = 0; i < metrics; ++i)
            metricList.push_back(std::make_unique<TracingMetric>(trace, "m" + std::to_string(i)));
        SamplerList samplers;
        for (auto& fires : samplerFires)
            samplers.push_back(std::make_unique<ScriptedSampler>(trace, fires));
        return std::make_unique<TestBenchmark>(std::move(steps), std::move(metricList), std::move(samplers), reports);
    }
    void RunToEnd(IAutomationStepExecutor& executor) {
        Controller().StartAutomation(executor);
        // The limit of 100 frames turns a run that never ends into a failed check instead of a
        // hang.
        for (int i = 0; i < 100 && Controller().IsRunning(); ++i)
            Frame();
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_FALSE(Controller().IsRunning());
    }

    Trace trace;
    std::vector<std::vector<std::string>> reports;
};

TEST_F(BenchmarkTest, SamplesWhenAnySamplerAsksAndReportsBeforeCleanup) {
    struct Case {
        std::vector<std::vector<int>> samplers;
        std::vector<std::string> report;
    };
    // The step ends on its fifth update, so the 5 in the first case shows that the final frame is
    // still counted and sampled. In the second case both samplers fire on update 3, yet 3 appears
    // once.
    const Case cases[] = {
        // The last frame is measured and may be sampled: the steps go first.
        {{{2, 5}}, {"m0:2,5,", "m1:2,5,"}},
        // Two samplers in one frame give one sample.
        {{{1, 3}, {3, 4}}, {"m0:1,3,4,", "m1:1,3,4,"}},
        {{{}}, {"m0:", "m1:"}},
    };
    for (const Case& c : cases) {
        // The fixture's list is shared by all cases, so it is emptied to let the size check below
        // count this run alone.
        reports.clear();
        auto benchmark = Make(5, c.samplers);
        RunToEnd(*benchmark);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], c.report);
        EXPECT_EQ(Benchmark::Processor(), nullptr);
        for (const auto& metric : benchmark->Metrics())
            EXPECT_TRUE(static_cast<TracingMetric&>(*metric).samples.empty()) << "cleaned up";
    }
}

TEST_F(BenchmarkTest, WithoutMetricsOrSamplersNothingIsProcessed) {
    struct Case {
        int metrics;
        std::vector<std::vector<int>> samplers;
    };
    // Either list being empty is enough to suppress the report. This differs from a sampler that
    // never fires, which still yields a report with empty series.
    for (const Case& c : {Case{0, {{1}}}, Case{2, {}}}) {
        reports.clear();
        auto benchmark = Make(2, c.samplers, c.metrics);
        RunToEnd(*benchmark);
        EXPECT_TRUE(reports.empty()) << c.metrics << " metrics, " << c.samplers.size() << " samplers";
        EXPECT_EQ(Benchmark::Processor(), nullptr);
    }
}

TEST_F(BenchmarkTest, InitializeAndTerminateRunInOrderAndARerunStartsFresh) {
    auto benchmark = Make(3, {{1, 2, 3}});
    RunToEnd(*benchmark);
    // Metrics come before samplers both when starting and when ending, each group in list order.
    const std::vector<std::string> expected{"m0 init 7",  "m1 init 7",  "sampler init",
                                            "m0 cleanup", "m1 cleanup", "sampler cleanup"};
    EXPECT_EQ(trace.events, expected);
    // Emptied so that the second run is compared with the same list from its start.
    trace.events.clear();
    RunToEnd(*benchmark);
    EXPECT_EQ(trace.events, expected);
    EXPECT_EQ(benchmark->created, 2) << "a new processor per run";
    ASSERT_EQ(reports.size(), 2u);
    // Had frame counts or samples survived the first run, the second report would differ from
    // "m0:1,2,3,".
    EXPECT_EQ(reports[0], reports[1]);
}

TEST_F(BenchmarkTest, SeparatorIsTheProcessorsOrASpace) {
    EXPECT_EQ(Benchmark::SeparatorCharacter(), u' ');
    auto benchmark = Make(2, {{1}});
    Controller().StartAutomation(*benchmark);
    // The processor is already in place right after StartAutomation, before any frame has run.
    EXPECT_EQ(Benchmark::SeparatorCharacter(), u';');
    // Four frames are more than the two updates the step needs, so the run has ended and the slot
    // is empty again.
    Frames(4);
    EXPECT_EQ(Benchmark::SeparatorCharacter(), u' ');
}

TEST_F(BenchmarkTest, PlayersSaveIsUntouchedByARun) {
    InventorySave::SetKeys(3);
    SaveManager::Save();
    auto benchmark = Make(4, {{1}});
    Controller().StartAutomation(*benchmark);
    // The step needs four updates, so after three frames the run is still going and its temporary
    // save is still active.
    Frames(3);
    EXPECT_TRUE(SaveManager::IsThrowAwaySaveActive());
    EXPECT_GT(InventorySave::keys(), 3) << "the run sees its own keys";
    SaveManager::Save(); // a save during the run writes nothing of it
    // Takes the run past its fourth update to its end, where the player's three keys must be back
    // in memory without a load.
    Frames(4);
    ASSERT_FALSE(Controller().IsRunning());
    EXPECT_FALSE(SaveManager::IsThrowAwaySaveActive());
    EXPECT_EQ(InventorySave::keys(), 3);
    // What is on disk is the player's too.
    SaveManager::Load();
    // Checked again after loading, since the value in memory could be right while the Save during
    // the run had written the run's keys to disk.
    EXPECT_EQ(InventorySave::keys(), 3);
}

} // namespace
