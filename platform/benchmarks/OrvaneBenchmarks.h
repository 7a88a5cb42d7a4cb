#pragma once
#include "engine/loop/Routine.h"
#include "platform/benchmarks/Benchmark.h"

#include <cstdint>
#include <string>
#include <vector>

// The game's ready-made benchmarks: performance runs on the benchmark route and
// memory rounds through every marked popup and screen with short runs between.
// Set-up switches off the runner's collisions, keeps the screen awake, selects
// the benchmark route and closes popups; the end puts every switch back as it
// was before, display switches included. Main thread only.
namespace Tessal::Common::Benchmarks {

class OrvaneBenchmark : public Benchmark {
public:
    OrvaneBenchmark(Automation::StepList steps, MetricList metrics, SamplerList samplers);
    void Initialize() override;
    void Terminate() override;
    int32_t InitialSampleCount() const override { return _initialSampleCount; }
    // None without a report configuration: the run then reports nowhere.
    std::unique_ptr<IBenchmarkProcessor> CreateProcessor() override;

protected:
    int32_t _initialSampleCount = 0;

private:
    static engine::Routine ReturnToHomeScreen();

    int32_t _originalScreenTimeout = 0;
    bool _originalIgnoresHit = false;
    bool _originalIgnoresPickup = false;
};

class OrvaneRunningBenchmark : public OrvaneBenchmark {
public:
    static constexpr float DefaultDurationSeconds = 600.0f;
    static constexpr float DefaultSampleInterval = 0.5f;

    explicit OrvaneRunningBenchmark(float durationSeconds = DefaultDurationSeconds,
                                    float sampleInterval = DefaultSampleInterval);
    bool RequiresConfirmation() const override { return _durationSeconds > 600.0f; }
    std::string ConfirmationMessage() const override;

    static Automation::StepList GenerateSteps(float runLength);
    static MetricList GenerateMetrics();

private:
    float _durationSeconds;
    float _sampleInterval;
};

class OrvaneMemoryBenchmark : public OrvaneBenchmark {
public:
    static constexpr int32_t CycleCount = 3;
    static constexpr int32_t UIRepeatCount = 10;
    static constexpr float DurationSeconds = 180.0f;
    static constexpr float SampleInterval = 6.0f;

    OrvaneMemoryBenchmark(bool forceAllCharacters, bool forceAllBoards);
    void Initialize() override;
    void Terminate() override;
    bool RequiresConfirmation() const override { return true; }
    std::string ConfirmationMessage() const override;

    static Automation::StepList GenerateCompleteMemoryTestSteps(int32_t totalRepeatCount, int32_t uiRepeatCount);
    static std::unique_ptr<Automation::IAutomationStep> GenerateUICompoundSteps(int32_t count);
    static std::unique_ptr<Automation::IAutomationStep> GenerateSingleUICompoundStep();

private:
    bool _forceAllCharacters;
    bool _forceAllBoards;
    bool _originalDisplayAllCharacters = false;
    bool _originalDisplayAllBoards = false;
};

class OrvaneBenchmarkContainer {
public:
    struct BenchmarkWrapper {
        std::string BenchmarkName;
        std::unique_ptr<OrvaneBenchmark> Benchmark;
        std::string ProcessorSheetNamePostfix;
    };

    static const std::vector<BenchmarkWrapper>& Benchmarks();
    static std::vector<std::string> BenchmarkNames();
    static int32_t SelectedBenchmarkIndex() { return _selectedBenchmarkIndex; }
    // An index outside the list selects the first entry.
    static void SetSelectedBenchmarkIndex(int32_t index);
    static const std::string& SelectedBenchmarkName();
    // The first entry of exactly that name; the first entry when none matches.
    static void SetSelectedBenchmarkName(const std::string& name);
    static OrvaneBenchmark& SelectedBenchmark();
    static const std::string& SelectedBencharmProcessorPostfix();

private:
    static inline int32_t _selectedBenchmarkIndex = 0;
};

} // namespace Tessal::Common::Benchmarks
