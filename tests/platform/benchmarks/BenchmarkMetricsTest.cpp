/*
 * Checks the text that each benchmark metric produces from known input, along with the number
 * formatting underneath. Most tests push lists of frame times through a metric with one
 * Initialize, an Update per frame and a Sample per interval, then compare the result of Serialize.
 * The fixture installs a processor whose separator is a semicolon, since the metrics take the
 * character between series values from the installed processor. Expected values are written out in
 * full, including those for a run with no intervals, where the starting values of the minimum and
 * maximum show through.
 */
#include "platform/benchmarks/BenchmarkMetrics.h"

#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "foundation/random/pools/Stowage.h"
#include "platform/CultureInfo.h"
#include "platform/benchmarks/MetricText.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/records/Globals.h"
#include "support/CommaLocale.h"
#include "support/EngineTest.h"

#include <clocale>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tessal::Common::Benchmarks;
using Texts = std::vector<std::string>;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

// Exists only to supply the separator; Process does nothing because these tests call Serialize
// themselves.
class SemicolonProcessor : public IBenchmarkProcessor {
public:
    char16_t SeparatorCharacter() const override { return u';'; }
    void Process(IBenchmark&) override {}
};

class BenchmarkMetricsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BenchmarkProcessorSlot::SetProcessor(std::make_unique<SemicolonProcessor>());
        // The desktop's device: no memory figure (0) and no temperature (-1).
        DeviceUtility::SetSimulatedDevice(true);
    }
    void TearDown() override {
        // The slot and the debug flag are static, so both are put back for whichever test runs
        // next.
        BenchmarkProcessorSlot::SetProcessor(nullptr);
        Globals::DEBUG_TEMPERATURE_METRIC_DISABLED = false;
        EngineTest::TearDown();
    }
    // Each inner list is one interval's frame times, sampled at its end.
    static void Feed(IBenchmarkMetric& metric, const std::vector<std::vector<float>>& intervals) {
        // The metric is told the exact number of intervals to come, so an empty list means
        // Initialize(0) with no Update or Sample at all.
        metric.Initialize(static_cast<int32_t>(intervals.size()));
        for (const auto& frames : intervals) {
            for (float dt : frames)
                metric.Update(dt);
            metric.Sample();
        }
    }
};

TEST_F(BenchmarkMetricsTest, NumberTextsAreInvariant) {
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    // Halves round away from zero: 0.125 is exact in binary and gives 0.13, its negative gives
    // -0.13, and 2.5 without decimals gives 3. A negative value that rounds to zero loses its
    // sign, so -0.001 gives 0.00.
    const std::vector<Case> cases = {
        {59.5f, 2, "59.50"},         {0.125f, 2, "0.13"},  {-0.125f, 2, "-0.13"},
        {9.996f, 2, "10.00"},        {-0.001f, 2, "0.00"}, {2.5f, 0, "3"},
        {-1.0f, 2, "-1.00"},         {12.3f, 1, "12.3"},   {0.04f, 1, "0.0"},
        {1234567.f, 1, "1234567.0"}, {0.0f, 2, "0.00"},
    };
    // Both the C locale and the current culture are switched to ones with a decimal comma, so
    // formatting that followed either of them would write 59,50 and fail.
    const CommaLocale comma = CommaDecimalLocale();
    ASSERT_FALSE(comma.name.empty()) << comma.problem;
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because the pointer returned by setlocale may be overwritten by the next call to it.
    const std::string saved = previous ? previous : "C";
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, comma.name.c_str()));
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("de"));
    // Texts are collected first and compared only after the locale and culture are restored, so a
    // failed check neither leaves them switched nor prints its message under them.
    std::vector<std::string> written;
    for (const Case& c : cases)
        written.push_back(MetricText::Fixed(c.value, c.decimals));
    CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
    std::setlocale(LC_NUMERIC, saved.c_str());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(written[i], cases[i].text);
    EXPECT_EQ(MetricText::Fixed(std::numeric_limits<float>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(MetricText::Fixed(std::numeric_limits<float>::infinity(), 1), "Infinity");
    EXPECT_EQ(MetricText::General(0.1f), "0.1");
    // General keeps up to seven significant digits and drops trailing zeros; small values get an
    // exponent of at least two digits, as the next check shows.
    EXPECT_EQ(MetricText::General(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(MetricText::General(1e-5f), "1E-05");
}

TEST_F(BenchmarkMetricsTest, FrameRateTexts) {
    struct Case {
        const char* name;
        std::vector<std::vector<float>> intervals;
        Texts texts;
    };
    // Each case lists the series, then average, minimum and maximum. For "three" the average is
    // (59.5 + 60 + 58.25) / 3 = 59.25. With no intervals the average is NaN, the minimum is still
    // the largest float and the maximum is still 0.
    const std::vector<Case> cases = {
        {"three",
         {{1 / 59.5f}, {1 / 60.0f, 1 / 60.0f}, {1 / 58.25f}},
         {"59.50;60.00;58.25;0;60", "59.25", "58.25", "60.00"}},
        {"one", {{1 / 60.0f}}, {"60.00;0;60", "60.00", "60.00", "60.00"}},
        {"none", {}, {";0;60", "NaN", "340282346638528859811704183484516925440.00", "0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FPSMetric metric;
        Feed(metric, c.intervals);
        EXPECT_EQ(metric.Serialize(), c.texts);
    }
}

TEST_F(BenchmarkMetricsTest, FrameRateSampleKeepsFrameTimesAndRestarts) {
    FPSMetric metric;
    Feed(metric, {{0.01f, 0.03f}, {0.02f}});
    ASSERT_EQ(metric.Samples().size(), 2u);
    // Two frames in 0.04 s make 50 frames per second. Averaging the two separate rates, 100 and
    // 33.3, would give about 66.7 instead.
    EXPECT_FLOAT_EQ(metric.Samples()[0].AvgFPS, 50.0f);
    EXPECT_FLOAT_EQ(metric.Samples()[0].MinFrameTime, 0.01f);
    EXPECT_FLOAT_EQ(metric.Samples()[0].MaxFrameTime, 0.03f);
    // The second interval does not see the first one's extremes.
    EXPECT_FLOAT_EQ(metric.Samples()[1].MinFrameTime, 0.02f);
    EXPECT_FLOAT_EQ(metric.Samples()[1].MaxFrameTime, 0.02f);
}

TEST_F(BenchmarkMetricsTest, FrameTimeSpreadTexts) {
    struct Case {
        const char* name;
        std::vector<std::vector<float>> intervals;
        Texts texts;
    };
    // The spread is the longest minus the shortest frame of an interval, in milliseconds: 0.014 -
    // 0.010 s gives 4.0, and 0.0323 - 0.02 s gives 12.3. The smallest and largest spread follow
    // the series, and without intervals they stay at Infinity and 0.0.
    const std::vector<Case> cases = {
        {"two", {{0.010f, 0.014f, 0.012f}, {0.0323f, 0.02f}}, {"4.0;12.3;0", "4.0", "12.3"}},
        {"steady", {{0.016f, 0.016f}}, {"0.0;0", "0.0", "0.0"}},
        {"none", {}, {";0", "Infinity", "0.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeltaFrameTimeMetric metric;
        Feed(metric, c.intervals);
        EXPECT_EQ(metric.Serialize(), c.texts);
    }
}

TEST_F(BenchmarkMetricsTest, SlowFramesCountOnlyAboveTheThreshold) {
    FrameTimeAboveMetric metric(0.05f);
    // A frame of exactly 0.05 is not counted, so the first interval yields 2 from 0.0501 and 0.2.
    // The count restarts with each interval, giving 0 and then 1.
    Feed(metric, {{0.05f, 0.0501f, 0.2f}, {0.01f}, {0.06f}});
    EXPECT_EQ(metric.Serialize(), Texts{"2;0;1"});
}

TEST_F(BenchmarkMetricsTest, SeriesUseASpaceWithoutProcessor) {
    BenchmarkProcessorSlot::SetProcessor(nullptr);
    // With a threshold of zero each positive frame time counts, so the series is simply the number
    // of frames per interval.
    FrameTimeAboveMetric metric(0.0f);
    Feed(metric, {{1}, {1, 1}, {1, 1, 1}});
    EXPECT_EQ(metric.Serialize(), Texts{"1 2 3"});
    FPSMetric fps;
    Feed(fps, {{0.02f}});
    EXPECT_EQ(fps.Serialize()[0], "50.00 0 60");
}

TEST_F(BenchmarkMetricsTest, CollectionsCountOnlyDuringTheBenchmark) {
    int32_t collections = 7;
    // The counter is captured by reference, so the test can move it between samples. Initialize
    // takes 7 as the baseline, and each sample reports the growth since the previous reading: 9 -
    // 7 = 2, 9 - 9 = 0, 10 - 9 = 1.
    GCCallsMetric metric([&collections] { return collections; });
    metric.Initialize(3);
    collections = 9;
    metric.Sample();
    metric.Sample();
    collections = 10;
    metric.Sample();
    EXPECT_EQ(metric.Serialize(), Texts{"2;0;1"});
    // Built without a counter function, the metric still samples and reports 0.
    GCCallsMetric none;
    none.Initialize(1);
    none.Sample();
    EXPECT_EQ(none.Serialize(), Texts{"0"});
}

TEST_F(BenchmarkMetricsTest, InstantiatedObjectsCountAndNameEachInterval) {
    using VARNOK::Components::Utilities::Stowage;
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    InstantiatedObjectsMetric named(true);
    InstantiatedObjectsMetric counted(false);
    named.Initialize(2);
    counted.Initialize(2);
    // Moves the frame count on before the objects are announced, so the frame number in the text
    // must be the one of the event.
    Frames(3);
    Stowage::OnObjectInstantiated.Invoke(a->transform());
    Stowage::OnObjectInstantiated.Invoke(b->transform());
    // Read before the next Frame(), while the count is still that of both events. Sharing a frame,
    // A and B are listed under one FRAME entry.
    const std::string frame = std::to_string(engine::Time::frameCount());
    named.Sample();
    counted.Sample();
    Frame();
    named.Sample();
    counted.Sample();
    // The second interval saw no objects: it adds a 0 to the series but no entry to the names. The
    // metric built with false returns the series alone.
    EXPECT_EQ(named.Serialize(), (Texts{"2;0", "{FRAME=" + frame + ": A,B,}"}));
    EXPECT_EQ(counted.Serialize(), Texts{"2;0"});

    // Cleanup unsubscribes and clears everything.
    named.Cleanup();
    Stowage::OnObjectInstantiated.Invoke(a->transform());
    named.Initialize(1);
    named.Sample();
    EXPECT_EQ(named.Serialize(), (Texts{"0", ""}));
}

TEST_F(BenchmarkMetricsTest, MemoryTexts) {
    MemoryMetric empty;
    empty.Initialize(0);
    // With no samples the minimum is still the largest 32-bit integer and the maximum is still 0.
    EXPECT_EQ(empty.Serialize(), (Texts{"", "2147483647", "0"}));
    // The samples are the process's resident megabytes, then the smallest and largest.
    MemoryMetric metric;
    Feed(metric, {{0.1f}, {0.1f}});
    const Texts texts = metric.Serialize();
    ASSERT_EQ(texts.size(), 3u);
    // Resident memory differs from run to run, so the two samples are parsed back out of the
    // series and the other texts are checked against them.
    const size_t split = texts[0].find(';');
    ASSERT_NE(split, std::string::npos) << texts[0];
    const int first = std::stoi(texts[0].substr(0, split)), second = std::stoi(texts[0].substr(split + 1));
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_EQ(texts[1], std::to_string(std::min(first, second)));
    EXPECT_EQ(texts[2], std::to_string(std::max(first, second)));
}

TEST_F(BenchmarkMetricsTest, TemperatureOnlyWhereSupported) {
    struct Case {
        engine::DeviceFlavour flavour;
        bool debugDisabled;
        Texts texts;
    };
    // The simulated device reports -1, so the supported case shows -1.00 throughout: two samples
    // in the series, then average, minimum and maximum. Android with the debug flag set must
    // answer just like IOS.
    const std::vector<Case> cases = {
        {engine::DeviceFlavour::Android, false, {"-1.00;-1.00;0;90", "-1.00", "-1.00", "-1.00"}},
        {engine::DeviceFlavour::Android, true, {"not supported"}},
        {engine::DeviceFlavour::IOS, false, {"not supported"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0]);
        engine::Application::SetFlavour(c.flavour);
        Globals::DEBUG_TEMPERATURE_METRIC_DISABLED = c.debugDisabled;
        TemperatureMetric metric;
        Feed(metric, {{0.1f}, {0.1f}});
        EXPECT_EQ(metric.Serialize(), c.texts);
        // A single text marks the unsupported cases, where Sample must have stored nothing
        // although it was called twice.
        EXPECT_EQ(metric.Samples().size(), c.texts.size() == 1 ? 0u : 2u);
    }
}

} // namespace
