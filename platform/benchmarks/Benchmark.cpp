/*
 * Runs the automation steps and the measurement around them in one frame loop. Initialization
 * swaps in the throw-away save, fills the processor slot if it is empty and prepares metrics and
 * samplers. Termination reverses this, but reports first, because the processor reads samples that
 * the cleanup erases.
 */
#include "platform/benchmarks/Benchmark.h"

#include "platform/benchmarks/BenchmarkProcessorSlot.h"
#include "storage/save/SaveManager.h"

namespace Tessal::Common::Benchmarks {

Benchmark::Benchmark(Automation::StepList steps, MetricList metrics, SamplerList samplers)
    : AutomationStepExecutor(std::move(steps)), _metrics(std::move(metrics)), _samplers(std::move(samplers)) {}

IBenchmarkProcessor* Benchmark::Processor() {
    return BenchmarkProcessorSlot::Processor();
}

char16_t Benchmark::SeparatorCharacter() {
    return BenchmarkProcessorSlot::SeparatorCharacter();
}

void Benchmark::Initialize() {
    // Before any step runs: keys, rewards and run results land in the copy only.
    SaveManager::BeginThrowAwaySave();
    AutomationStepExecutor::Initialize();
    InitializeBenchmark(InitialSampleCount());
}

void Benchmark::InitializeBenchmark(int32_t initialSampleCount) {
    // A processor already in the slot is kept; otherwise the subclass creates one before the first
    // frame.
    if (!BenchmarkProcessorSlot::Processor()) BenchmarkProcessorSlot::SetProcessor(CreateProcessor());
    for (auto& metric : _metrics)
        metric->Initialize(initialSampleCount);
    for (auto& sampler : _samplers)
        sampler->Initialize();
}

void Benchmark::Update(float unscaledDeltaTime) {
    if (IsDone()) return;
    AutomationStepExecutor::Update(unscaledDeltaTime);
    for (auto& metric : _metrics)
        metric->Update(unscaledDeltaTime);
    bool sample = false;
    for (auto& sampler : _samplers)
        sample = sampler->Update(unscaledDeltaTime) || sample;
    if (!sample) return;
    for (auto& metric : _metrics)
        metric->Sample();
}

void Benchmark::Terminate() {
    IBenchmarkProcessor* processor = BenchmarkProcessorSlot::Processor();
    if (!_metrics.empty() && !_samplers.empty() && processor) processor->Process(*this);
    // This destroys the processor, so the local pointer must not be used from here on. It has to
    // follow the report, which takes its separator from the slot.
    BenchmarkProcessorSlot::SetProcessor(nullptr);
    for (auto& metric : _metrics)
        metric->Cleanup();
    for (auto& sampler : _samplers)
        sampler->Cleanup();
    AutomationStepExecutor::Terminate();
    SaveManager::EndThrowAwaySave();
}

} // namespace Tessal::Common::Benchmarks
