#pragma once
#include "engine/loop/Event.h"
#include "platform/benchmarks/BenchmarkInterfaces.h"

// Timers that tell a benchmark in which frames to take a sample.
namespace Tessal::Common::Automation {

// Every interval of unscaled time; the remainder carries over, at most one sample a frame.
class IntervalSampler : public Benchmarks::IMetricSampler {
public:
    explicit IntervalSampler(float sampleInterval) : _sampleInterval(sampleInterval) {}
    void Initialize() override {}
    void Cleanup() override { _timeSinceLastSample = 0; }
    bool Update(float unscaledDeltaTime) override;

protected:
    float _sampleInterval;
    float _timeSinceLastSample = 0;
};

// As the interval sampler while a run is in progress; time outside runs never
// counts, and each run starts a fresh interval.
class InGameIntervalSampler : public IntervalSampler {
public:
    using IntervalSampler::IntervalSampler;
    bool Update(float unscaledDeltaTime) override;
};

// A sample in the frame after the interface navigated to a screen other than the
// in-run one or showed a named popup; several such events give one sample.
class ScreenOpenedSampler : public Benchmarks::IMetricSampler {
public:
    static constexpr const char* kIngameScreen = "IngameUI";
    void Initialize() override;
    void Cleanup() override;
    bool Update(float unscaledDeltaTime) override;

private:
    bool _shouldSample = false;
    engine::Connection _navigated;
    engine::Connection _popupShown;
};

} // namespace Tessal::Common::Automation
