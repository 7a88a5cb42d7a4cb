/*
 * Plays one named benchmark in a game scene of its own and prints its metrics on the console.
 * Begin checks the name, loads the track content and registers a scene that holds a driver object.
 * The driver's updates wait for the run controller, start the automation and quit the application
 * once it stops running. Quitting cancels an automation still under way, so a session cut short
 * ends its benchmark too. The processor handed over before the start turns the metrics into lines.
 */
#include "app/modes/HeadlessAutomation.h"

#include "composition/CompositionRoot.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/run/Game.h"
#include "platform/automation/AutomationController.h"
#include "platform/benchmarks/BenchmarkMetrics.h"
#include "platform/benchmarks/BenchmarkProcessorSlot.h"
#include "platform/benchmarks/MetricText.h"
#include "platform/benchmarks/OrvaneBenchmarks.h"
#include "storage/save/SaveManager.h"
#include "ui/framework/controller/UIScreenController.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using VARNOK::Orvane::Game;
using namespace Tessal::Common::Benchmarks;
using Tessal::Common::Automation::AutomationController;

// The metric's concrete type decides the label. The threshold is scaled by 1000 for display, so
// 0.05 reads as 50 ms; a type not listed is plainly "metric".
std::string MetricName(const IBenchmarkMetric& metric) {
    if (dynamic_cast<const FPSMetric*>(&metric)) return "fps";
    if (dynamic_cast<const DeltaFrameTimeMetric*>(&metric)) return "frame-time spread ms";
    if (const auto* slow = dynamic_cast<const FrameTimeAboveMetric*>(&metric))
        return "frames over " + MetricText::Fixed(slow->FrameTimeThreshold() * 1000.0f, 1) + " ms";
    if (dynamic_cast<const GCCallsMetric*>(&metric)) return "collections";
    if (dynamic_cast<const InstantiatedObjectsMetric*>(&metric)) return "pooled objects created";
    if (dynamic_cast<const MemoryMetric*>(&metric)) return "memory MB";
    if (dynamic_cast<const TemperatureMetric*>(&metric)) return "temperature C";
    return "metric";
}

// The sum of a series of whole numbers separated by ';'.
long long SeriesTotal(std::string_view series) {
    long long total = 0;
    while (!series.empty()) {
        // Both this and the step below are clamped to the text's size, so the last number, with no
        // ';' after it, is read and then empties the view. "3;0;4" gives 7.
        const size_t end = std::min(series.find(';'), series.size());
        long long value = 0;
        // On text that is no number from_chars leaves the value at 0, so such a piece adds nothing
        // to the total.
        std::from_chars(series.data(), series.data() + end, value);
        total += value;
        series.remove_prefix(std::min(end + 1, series.size()));
    }
    return total;
}

// Prints the finished benchmark's metrics, one line each: the metric's summary
// texts after the size of its series. The series (the first text: one value per
// sample, then the chart's bounds) is what a report sheet charts; on a console it
// would be thousands of numbers.
class ConsoleProcessor : public IBenchmarkProcessor {
public:
    explicit ConsoleProcessor(std::string name) : m_name(std::move(name)) {}
    char16_t SeparatorCharacter() const override { return u';'; }
    void Process(IBenchmark& benchmark) override {
        std::printf("runner: benchmark %s, %s minutes\n", m_name.c_str(),
                    MetricText::Fixed(benchmark.ElapsedDuration() / 60.0f, 2).c_str());
        for (const auto& metric : benchmark.Metrics()) {
            std::vector<std::string> texts = metric->Serialize();
            if (texts.empty()) continue;
            const std::string& series = texts.front();
            // Separators plus one: "3;0;4" has two and counts 3 values. The empty series is told
            // apart, as it would otherwise count 1.
            const size_t values = series.empty() ? 0 : std::count(series.begin(), series.end(), ';') + 1;
            std::string line = std::to_string(values) + " series values";
            // A series of counts per interval says most through its total; the pooled
            // clones' names, one entry per frame, through their counts.
            const bool clones = dynamic_cast<const InstantiatedObjectsMetric*>(metric.get()) != nullptr;
            if (texts.size() == 1 || clones) line += ", total " + std::to_string(SeriesTotal(series));
            for (size_t i = 1; i < texts.size(); ++i)
                line += " | " + (clones ? HeadlessAutomation::CloneCounts(texts[i]) : texts[i]);
            std::printf("runner:   %s: %s\n", MetricName(*metric).c_str(), line.c_str());
        }
        // The frames run on the simulated clock, each 1/60 s long whatever it cost.
        std::printf("runner:   (every frame lasts 1/60 s on the simulated clock: the fps reads 60.00 and the "
                    "frame-time spread 0 on any machine; a session's report times the frames on the wall clock)\n");
    }

private:
    std::string m_name;
};

bool g_active = false;
std::string g_benchmark;
Connection g_quitting;
Connection g_messages;

// Starts the selected benchmark once the run controller is there.
class BenchmarkDriver : public engine::Behaviour {
public:
    // Runs in two phases: until the run controller exists each update does nothing, then one
    // update starts the benchmark, and the later ones only watch for its end.
    void Update() override {
        if (m_started) {
            if (!AutomationController::Instance()->IsRunning()) engine::Application::Quit();
            return;
        }
        if (!Game::Instance()) return;
        m_started = true;
        // The session so far is the player's; what the benchmark plays is not.
        SaveManager::Save();
        // In place before the automation starts, so that a benchmark finds it however soon it
        // ends.
        BenchmarkProcessorSlot::SetProcessor(std::make_unique<ConsoleProcessor>(g_benchmark));
        AutomationController::Instance()->StartAutomation(OrvaneBenchmarkContainer::SelectedBenchmark());
    }

private:
    bool m_started = false;
};

// Called as the application quits. After the driver's own quit the automation has already stopped
// and nothing is cancelled; after a frame limit or a stop signal it may still be running.
void FinishOrCut() {
    AutomationController* controller = AutomationController::Instance();
    if (controller && controller->IsRunning()) controller->CancelAutomation();
}

} // namespace

bool HeadlessAutomation::Begin(const std::string& benchmark) {
    // No benchmark asked for is a success, and Active stays false.
    if (benchmark.empty()) return true;
    OrvaneBenchmarkContainer::SetSelectedBenchmarkName(benchmark);
    // The name is read back after it is set: a difference means the container did not take it, and
    // nothing has been loaded or subscribed yet.
    if (OrvaneBenchmarkContainer::SelectedBenchmarkName() != benchmark) {
        std::fprintf(stderr, "runner: no benchmark named '%s'\n", benchmark.c_str());
        return false;
    }
    std::string error;
    if (!CompositionRoot::LoadTrackContent(error)) {
        std::fprintf(stderr, "runner: %s\n", error.c_str());
        return false;
    }
    g_benchmark = benchmark;
    g_active = true;
    g_quitting = engine::Application::quitting().Subscribe([] { FinishOrCut(); });
    // The runner's messages show as error banners.
    g_messages = UIScreenController::OnSlideInShown.Subscribe([](const SlideIn& slideIn) {
        if (slideIn.type == SlideInType::ErrorMessage)
            std::printf("runner: benchmark message %s\n", slideIn.stringValue.c_str());
    });
    // Registered before the load below, which asks for the scene by this name. The driver is added
    // after the game scene is built.
    engine::SceneManager::RegisterScene("Game", [](engine::Scene&) {
        CompositionRoot::BuildGameScene(1);
        engine::GameObject::Create("BenchmarkDriver")->AddComponent<BenchmarkDriver>();
    });
    engine::SceneManager::LoadScene("Game", engine::LoadSceneMode::Additive);
    return true;
}

// Counts the names over all entries and lists the most frequent kinds, with the rest summed up.
// With kinds 1, "{FRAME=1: a,b,};{FRAME=2: a,}" gives "3 clones in 2 frames: a 2, 1 other kinds
// 1".
std::string HeadlessAutomation::CloneCounts(std::string_view entries, size_t kinds) {
    std::map<std::string, int64_t, std::less<>> byName;
    int64_t total = 0;
    int64_t frames = 0;
    // Each entry "{FRAME=n: a,b,}", entries apart by ';'.
    for (size_t at = entries.find('{'); at != std::string_view::npos; at = entries.find('{', at)) {
        // An entry without its closing brace runs to the end of the text, and the next search then
        // finds nothing and ends the loop.
        const size_t end = std::min(entries.find('}', at), entries.size());
        std::string_view entry = entries.substr(at + 1, end - at - 1);
        at = end;
        const size_t colon = entry.find(':');
        // Without a colon there is no list of names, so the entry does not count as a frame; one
        // with a colon and no names does.
        if (colon == std::string_view::npos) continue;
        ++frames;
        entry.remove_prefix(colon + 1);
        while (!entry.empty()) {
            const size_t comma = std::min(entry.find(','), entry.size());
            std::string_view name = entry.substr(0, comma);
            // Leading spaces go, so that " a" and "a" count as one kind.
            while (!name.empty() && name.front() == ' ')
                name.remove_prefix(1);
            if (!name.empty()) {
                ++byName[std::string(name)];
                ++total;
            }
            entry.remove_prefix(std::min(comma + 1, entry.size()));
        }
    }
    std::vector<std::pair<std::string, int64_t>> ranked(byName.begin(), byName.end());
    // The map yields the names in order and the sort is stable, so equal counts stay alphabetical
    // and the text is the same each time.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text = std::to_string(total) + " clones in " + std::to_string(frames) + " frames";
    int64_t others = 0;
    for (size_t i = 0; i < ranked.size(); ++i) {
        if (i < kinds)
            text += (i == 0 ? ": " : ", ") + ranked[i].first + " " + std::to_string(ranked[i].second);
        else
            others += ranked[i].second;
    }
    // The subtraction cannot wrap: others is above 0 only when the loop went past the first kinds
    // entries.
    if (others > 0) text += ", " + std::to_string(ranked.size() - kinds) + " other kinds " + std::to_string(others);
    return text;
}

bool HeadlessAutomation::Active() {
    return g_active;
}
