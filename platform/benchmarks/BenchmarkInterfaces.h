#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Contracts between a benchmark, its metrics, its samplers and the processor
// that receives the finished report.
namespace Tessal::Common::Benchmarks {

class IBenchmark;

class IBenchmarkMetric {
public:
    virtual ~IBenchmarkMetric() = default;
    virtual void Initialize(int32_t initialSampleCount) = 0;
    virtual void Cleanup() = 0;
    // Once per frame with the frame's unscaled duration in seconds.
    virtual void Update(float unscaledDeltaTime) = 0;
    virtual void Sample() = 0;
    // The metric's report columns, in order.
    virtual std::vector<std::string> Serialize() const = 0;
};

class IMetricSampler {
public:
    virtual ~IMetricSampler() = default;
    virtual void Initialize() = 0;
    virtual void Cleanup() = 0;
    // True asks for a sample in this frame.
    virtual bool Update(float unscaledDeltaTime) = 0;
};

class IBenchmarkProcessor {
public:
    virtual ~IBenchmarkProcessor() = default;
    // Put between the values of every list in the report.
    virtual char16_t SeparatorCharacter() const = 0;
    virtual void Process(IBenchmark& benchmark) = 0;
};

} // namespace Tessal::Common::Benchmarks
