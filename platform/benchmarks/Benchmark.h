#pragma once
#include "platform/automation/AutomationStepExecutor.h"
#include "platform/benchmarks/BenchmarkInterfaces.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tessal::Common::Benchmarks {

using MetricList = std::vector<std::unique_ptr<IBenchmarkMetric>>;
using SamplerList = std::vector<std::unique_ptr<IMetricSampler>>;

class IBenchmark : public virtual Automation::IAutomationStepExecutor {
public:
    // In report order.
    virtual const MetricList& Metrics() const = 0;
};

// A scripted automation that measures the game while it runs: every frame the
// steps advance, then every metric and sampler is updated, and a sample is taken
// when any sampler asks. At the end the report processor gets the benchmark, the
// processor is dropped and every metric, sampler and step is cleaned up, so the
// object can run again. While it runs the game plays on a throw-away copy of the
// player's save, which comes back untouched at the end.
class Benchmark : public Automation::AutomationStepExecutor, public IBenchmark {
public:
    Benchmark(Automation::StepList steps, MetricList metrics, SamplerList samplers);

    void Initialize() override;
    void Terminate() override;
    void Update(float unscaledDeltaTime) override;

    const MetricList& Metrics() const override { return _metrics; }
    const SamplerList& Samplers() const { return _samplers; }
    virtual int32_t InitialSampleCount() const { return 0; }
    virtual std::unique_ptr<IBenchmarkProcessor> CreateProcessor() = 0;

    static IBenchmarkProcessor* Processor();
    static char16_t SeparatorCharacter();

protected:
    void InitializeBenchmark(int32_t initialSampleCount);

private:
    MetricList _metrics;
    SamplerList _samplers;
};

} // namespace Tessal::Common::Benchmarks
