/*
 * Builds the benchmarks a tester can pick and wraps each run in the game's set-up and tear-down. A
 * container creates them once and keeps the selection as an index, which also decides the postfix
 * handed to the report processor. Each benchmark passes its steps, metrics and samplers to the
 * base constructor and then works out how many samples to expect. Initialize saves the game's
 * switches before changing them and Terminate writes them back, so the two must run as a pair, in
 * that order.
 */
#include "platform/benchmarks/OrvaneBenchmarks.h"

#include "engine/loop/Application.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Screen.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/text/Layers.h"
#include "platform/automation/GameSteps.h"
#include "platform/automation/MetricSamplers.h"
#include "platform/benchmarks/BenchmarkMetrics.h"
#include "platform/benchmarks/BenchmarkReportConfiguration.h"
#include "platform/benchmarks/GoogleSheetsProcessor.h"
#include "platform/benchmarks/MemoryBenchmarkElements.h"
#include "platform/hooks/AutomationGame.h"
#include "startup/records/Globals.h"
#include "storage/save/SaveManager.h"

#include <cmath>

namespace Tessal::Common::Benchmarks {

namespace {

using namespace Automation;

// Nearest integer, halves to even.
int32_t RoundHalfEven(float value) {
    // nearbyint follows the current rounding mode, which by default sends halves to even: 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<int32_t>(std::nearbyint(value));
}

template <class T>
std::vector<std::unique_ptr<T>> One(std::unique_ptr<T> item) {
    // A braced list would copy its elements, which unique_ptr forbids, so the item is moved in.
    std::vector<std::unique_ptr<T>> list;
    list.push_back(std::move(item));
    return list;
}

SamplerList MemorySamplers() {
    SamplerList samplers;
    samplers.push_back(std::make_unique<InGameIntervalSampler>(OrvaneMemoryBenchmark::SampleInterval));
    samplers.push_back(std::make_unique<ScreenOpenedSampler>());
    return samplers;
}

} // namespace

// ---- The game's set-up and tear-down

OrvaneBenchmark::OrvaneBenchmark(StepList steps, MetricList metrics, SamplerList samplers)
    : Benchmark(std::move(steps), std::move(metrics), std::move(samplers)) {}

void OrvaneBenchmark::Initialize() {
    Benchmark::Initialize();
    const Layers& layers = Layers::Instance();
    // The collision flags and, below, the sleep timeout are read before anything changes them;
    // read later, they would hold the benchmark's own values and Terminate would restore those.
    _originalIgnoresHit = engine::Physics::GetIgnoreLayerCollision(layers.Character, layers.Hit);
    _originalIgnoresPickup = engine::Physics::GetIgnoreLayerCollision(layers.Character, layers.Pickup);
    SetCollisionsStep::SetCharacterCollisions(false);
    _originalScreenTimeout = engine::Screen::sleepTimeout();
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    AutomationGame::UseBenchmarkRoute(true);
    AutomationGame::ClosePopup();
    AutomationGame::ClosePopup();
}

// Needs an earlier Initialize: the saved fields start as false and 0, and these would otherwise be
// written to the collision layers and the sleep timeout.
void OrvaneBenchmark::Terminate() {
    Benchmark::Terminate();
    AutomationGame::PushScreen("PauseUI");
    AutomationGame::UseBenchmarkRoute(false);
    const Layers& layers = Layers::Instance();
    engine::Physics::IgnoreLayerCollision(layers.Character, layers.Hit, _originalIgnoresHit);
    engine::Physics::IgnoreLayerCollision(layers.Character, layers.Pickup, _originalIgnoresPickup);
    engine::Screen::SetSleepTimeout(_originalScreenTimeout);
    // A benchmark cut by the application quitting has no home screen to go back to.
    if (engine::Application::isPlaying()) Utility::CoroutineUtil::StartCoroutine(ReturnToHomeScreen());
}

// Static, so the routine holds no pointer to the benchmark. The yield moves the way home behind
// Terminate, so what a derived Terminate restores after calling this class's version is in place
// before the menu opens.
engine::Routine OrvaneBenchmark::ReturnToHomeScreen() {
    co_yield {};
    AutomationGame::GoToMainMenuFromGame();
    AutomationGame::ClosePopup();
}

std::unique_ptr<IBenchmarkProcessor> OrvaneBenchmark::CreateProcessor() {
    const std::optional<BenchmarkReportConfiguration> configuration = BenchmarkReportConfiguration::FromEnvironment();
    if (!configuration) return nullptr;
    // The postfix comes from the container's selection at the time of this call, not from this
    // object, so the selection must still name the benchmark that runs.
    return std::make_unique<GoogleSheetsProcessor>(OrvaneBenchmarkContainer::SelectedBencharmProcessorPostfix(),
                                                   configuration->sheetId, configuration->scriptUrl);
}

// ---- Performance

OrvaneRunningBenchmark::OrvaneRunningBenchmark(float durationSeconds, float sampleInterval)
    : OrvaneBenchmark(GenerateSteps(durationSeconds), GenerateMetrics(),
                      One<IMetricSampler>(std::make_unique<InGameIntervalSampler>(sampleInterval))),
      _durationSeconds(durationSeconds), _sampleInterval(sampleInterval) {
    // Set in the body because a base class's member cannot stand in this initializer list. The
    // interval must be above zero; 600 s at 0.5 s gives 1200 samples, as does 7200 s at 6 s.
    _initialSampleCount = RoundHalfEven(durationSeconds / sampleInterval);
}

std::string OrvaneRunningBenchmark::ConfirmationMessage() const {
    return "This benchmark will run for " + std::to_string(RoundHalfEven(_durationSeconds / 60.0f)) +
           " minutes. Please ensure that the device is connected to a charger during this test.";
}

// Static, like the other generators, because it is called for the base constructor's arguments,
// before any member of this class has a value.
StepList OrvaneRunningBenchmark::GenerateSteps(float runLength) {
    return One<IAutomationStep>(std::make_unique<StartGameAndWaitStep>(runLength));
}

MetricList OrvaneRunningBenchmark::GenerateMetrics() {
    MetricList metrics;
    metrics.push_back(std::make_unique<FPSMetric>());
    metrics.push_back(std::make_unique<DeltaFrameTimeMetric>());
    // 2, 4, 8 and 16 frame periods at 60 frames per second.
    for (float threshold : {1.0f / 30.0f, 1.0f / 15.0f, 2.0f / 15.0f, 4.0f / 15.0f})
        metrics.push_back(std::make_unique<FrameTimeAboveMetric>(threshold));
    metrics.push_back(std::make_unique<GCCallsMetric>());
    metrics.push_back(std::make_unique<InstantiatedObjectsMetric>(true));
    metrics.push_back(std::make_unique<TemperatureMetric>());
    return metrics;
}

// ---- Memory

OrvaneMemoryBenchmark::OrvaneMemoryBenchmark(bool forceAllCharacters, bool forceAllBoards)
    : OrvaneBenchmark(GenerateCompleteMemoryTestSteps(CycleCount, UIRepeatCount),
                      One<IBenchmarkMetric>(std::make_unique<MemoryMetric>()), MemorySamplers()),
      _forceAllCharacters(forceAllCharacters), _forceAllBoards(forceAllBoards) {
    const int32_t elements =
        static_cast<int32_t>(MemoryBenchmarkElements::Popups.size() + MemoryBenchmarkElements::Screens.size());
    // With 46 popups and 11 screens, a cycle expects 57 * 10 samples from the interface rounds and
    // 180 / 6 = 30 from the run, so three cycles make 1800. The count must be kept in step with
    // the generated steps and MemorySamplers.
    _initialSampleCount = CycleCount * (elements * UIRepeatCount + RoundHalfEven(DurationSeconds / SampleInterval));
}

std::string OrvaneMemoryBenchmark::ConfirmationMessage() const {
    return "This benchmark will take around 30 minutes to complete. Please ensure that the device is connected to a "
           "charger during this test.";
}

void OrvaneMemoryBenchmark::Initialize() {
    // The reward below goes to the throw-away copy, not the player's save.
    SaveManager::BeginThrowAwaySave();
    // Saved before the switches are forced, since Terminate puts these values back.
    _originalDisplayAllCharacters = Globals::DEBUG_DISPLAY_ALL_CHARS;
    _originalDisplayAllBoards = Globals::DEBUG_DISPLAY_ALL_BOARDS;
#ifndef RUNNER_RELEASE_BUILD
    // A build for players shows only what the player owns.
    Globals::DEBUG_DISPLAY_ALL_CHARS = _forceAllCharacters;
    Globals::DEBUG_DISPLAY_ALL_BOARDS = _forceAllBoards;
#endif
    // Comes after the switches are set, so that the collection screens are refreshed under the
    // forced values.
    AutomationGame::RefreshCollectionScreens();
    // Leaves at least one reward waiting to be unlocked, unless the celebration tester is on; a
    // reward already queued is enough.
    if (!Globals::DEBUG_USE_CELEBRATION_TESTER && AutomationGame::RewardsToUnlockCount() < 1)
        AutomationGame::QueueCoinReward(1);
    OrvaneBenchmark::Initialize();
}

void OrvaneMemoryBenchmark::Terminate() {
    // The shared tear-down goes first; the display switches belong to this class alone and follow
    // it.
    OrvaneBenchmark::Terminate();
#ifndef RUNNER_RELEASE_BUILD
    Globals::DEBUG_DISPLAY_ALL_CHARS = _originalDisplayAllCharacters;
    Globals::DEBUG_DISPLAY_ALL_BOARDS = _originalDisplayAllBoards;
#endif
    // Refreshed again once the switches are back, or the screens would still reflect the forced
    // values.
    AutomationGame::RefreshCollectionScreens();
}

// Each cycle adds two entries, one compound step with all interface rounds and then one 180-second
// run, so three cycles give a list of six.
StepList OrvaneMemoryBenchmark::GenerateCompleteMemoryTestSteps(int32_t totalRepeatCount, int32_t uiRepeatCount) {
    StepList steps;
    steps.reserve(static_cast<size_t>(totalRepeatCount * (uiRepeatCount + 1)));
    for (int32_t cycle = 0; cycle < totalRepeatCount; ++cycle) {
        steps.push_back(GenerateUICompoundSteps(uiRepeatCount));
        steps.push_back(std::make_unique<StartGameAndWaitStep>(DurationSeconds));
    }
    return steps;
}

// Every round gets step objects of its own, because the compound step takes ownership of what it
// is given. Ten rounds hold 570 open-and-close steps.
std::unique_ptr<IAutomationStep> OrvaneMemoryBenchmark::GenerateUICompoundSteps(int32_t count) {
    StepList rounds;
    for (int32_t i = 0; i < count; ++i)
        rounds.push_back(GenerateSingleUICompoundStep());
    return std::make_unique<CompoundAutomationStep>(std::move(rounds));
}

std::unique_ptr<IAutomationStep> OrvaneMemoryBenchmark::GenerateSingleUICompoundStep() {
    using Type = OpenCloseUIElementStep::UIElementType;
    // Popups come before screens, each in its table's order. The names are copied into strings for
    // the steps.
    StepList elements;
    for (std::string_view popup : MemoryBenchmarkElements::Popups)
        elements.push_back(std::make_unique<OpenCloseUIElementStep>(Type::Popup, std::string(popup)));
    for (std::string_view screen : MemoryBenchmarkElements::Screens)
        elements.push_back(std::make_unique<OpenCloseUIElementStep>(Type::Screen, std::string(screen)));
    return std::make_unique<CompoundAutomationStep>(std::move(elements));
}

// ---- The list a tester picks from

const std::vector<OrvaneBenchmarkContainer::BenchmarkWrapper>& OrvaneBenchmarkContainer::Benchmarks() {
    // Built on the first call and kept until the program ends, so references handed out by the
    // accessors below stay valid and repeated runs of an entry use the same benchmark object.
    static const std::vector<BenchmarkWrapper> benchmarks = [] {
        std::vector<BenchmarkWrapper> list;
        // The first entry is also the fallback of both selection setters, so reordering the list
        // changes the default.
        list.push_back({"Perf. Standard", std::make_unique<OrvaneRunningBenchmark>(600.0f, 0.5f), "perf"});
        list.push_back({"Perf. Long", std::make_unique<OrvaneRunningBenchmark>(7200.0f, 6.0f), "perf_long"});
        // The two memory entries differ only in the forced display switches, their name and their
        // postfix.
        list.push_back({"Memory Standard", std::make_unique<OrvaneMemoryBenchmark>(false, false), "memory"});
        list.push_back({"Memory All Chars", std::make_unique<OrvaneMemoryBenchmark>(true, true), "memory_all"});
        return list;
    }();
    return benchmarks;
}

std::vector<std::string> OrvaneBenchmarkContainer::BenchmarkNames() {
    // Names keep the list's order, so a position in this result can be passed to
    // SetSelectedBenchmarkIndex.
    std::vector<std::string> names;
    for (const BenchmarkWrapper& entry : Benchmarks())
        names.push_back(entry.BenchmarkName);
    return names;
}

void OrvaneBenchmarkContainer::SetSelectedBenchmarkIndex(int32_t index) {
    const bool valid = index >= 0 && static_cast<size_t>(index) < Benchmarks().size();
    // The accessors index the list without a check; falling back to 0 keeps them in range, as the
    // list is never empty.
    _selectedBenchmarkIndex = valid ? index : 0;
}

const std::string& OrvaneBenchmarkContainer::SelectedBenchmarkName() {
    return Benchmarks()[static_cast<size_t>(_selectedBenchmarkIndex)].BenchmarkName;
}

// The comparison is case-sensitive: "Memory Standard" selects index 2, while "memory standard"
// matches nothing and selects 0.
void OrvaneBenchmarkContainer::SetSelectedBenchmarkName(const std::string& name) {
    const auto& benchmarks = Benchmarks();
    for (size_t i = 0; i < benchmarks.size(); ++i)
        if (benchmarks[i].BenchmarkName == name) {
            _selectedBenchmarkIndex = static_cast<int32_t>(i);
            return;
        }
    _selectedBenchmarkIndex = 0;
}

// The list is const but the benchmark is not: a const unique_ptr still gives access to a mutable
// object, which a run needs.
OrvaneBenchmark& OrvaneBenchmarkContainer::SelectedBenchmark() {
    return *Benchmarks()[static_cast<size_t>(_selectedBenchmarkIndex)].Benchmark;
}

const std::string& OrvaneBenchmarkContainer::SelectedBencharmProcessorPostfix() {
    return Benchmarks()[static_cast<size_t>(_selectedBenchmarkIndex)].ProcessorSheetNamePostfix;
}

} // namespace Tessal::Common::Benchmarks
