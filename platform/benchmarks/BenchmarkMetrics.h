#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "platform/benchmarks/BenchmarkMetric.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// The benchmark metrics. Each accumulates per frame, turns its accumulator into
// one sample when a sampler asks, and writes its samples as report columns.
namespace Tessal::Common::Benchmarks {

inline constexpr float kLargestFloat = std::numeric_limits<float>::max();

struct FPSReportEntry {
    FPSReportEntry(float avgFps, float minFrameTime, float maxFrameTime)
        : AvgFPS(avgFps), MinFrameTime(minFrameTime), MaxFrameTime(maxFrameTime) {}
    float AvgFPS;
    float MinFrameTime; // seconds
    float MaxFrameTime; // seconds
    std::string ToString() const { return MetricText::Fixed(AvgFPS, 2); }
};

class FPSMetric : public BenchmarkMetric<FPSReportEntry> {
public:
    void Cleanup() override;
    void Update(float unscaledDeltaTime) override;
    void Sample() override;
    std::vector<std::string> Serialize() const override;

private:
    void ResetFrame();
    int32_t _currentFrames = 0;
    float _totalFrameTime = 0;
    float _minFrameTime = kLargestFloat;
    float _maxFrameTime = 0;
};

// The spread between the shortest and longest frame of each interval.
class DeltaFrameTimeMetric : public BenchmarkMetric<float> {
public:
    void Cleanup() override;
    void Update(float unscaledDeltaTime) override;
    void Sample() override;
    std::vector<std::string> Serialize() const override;

private:
    float _minFrameTime = kLargestFloat;
    float _maxFrameTime = 0;
};

// Frames strictly longer than the threshold (seconds), per interval.
class FrameTimeAboveMetric : public BenchmarkMetric<int32_t> {
public:
    explicit FrameTimeAboveMetric(float frameTimeThreshold) : _frameTimeThreshold(frameTimeThreshold) {}
    float FrameTimeThreshold() const { return _frameTimeThreshold; }
    void Cleanup() override;
    void Update(float unscaledDeltaTime) override;
    void Sample() override;

private:
    float _frameTimeThreshold;
    int32_t _numberOfOccurences = 0;
};

// Collections of the youngest generation per interval. This runtime has no
// collecting memory manager, so the default source reports none; a source can be
// given for one that has.
class GCCallsMetric : public BenchmarkMetric<int32_t> {
public:
    using CountSource = std::function<int32_t()>;
    GCCallsMetric();
    explicit GCCallsMetric(CountSource source);
    void Initialize(int32_t initialSampleCount) override;
    void Update(float unscaledDeltaTime) override;
    void Sample() override;

private:
    CountSource _source;
    int32_t _previousGCCalls = 0;
};

// Pooled objects created per interval, optionally with their names.
class InstantiatedObjectsMetric : public BenchmarkMetric<int32_t> {
public:
    explicit InstantiatedObjectsMetric(bool reportObjectNames) : _reportObjectNames(reportObjectNames) {}
    void Initialize(int32_t initialSampleCount) override;
    void Cleanup() override;
    void Update(float unscaledDeltaTime) override;
    void Sample() override;
    std::vector<std::string> Serialize() const override;

private:
    void OnObjectInstantiated(engine::Transform* transform);

    int32_t _instantiatedObjectsCount = 0;
    bool _reportObjectNames;
    std::string _instantiatedObjectsString;
    std::vector<std::string> _stringEntries;
    engine::Connection _subscription;
};

// Megabytes in use, from the device bridge.
class MemoryMetric : public BenchmarkMetric<int32_t> {
public:
    void Update(float unscaledDeltaTime) override;
    void Sample() override;
    std::vector<std::string> Serialize() const override;
};

// Battery temperature in degrees Celsius, on the platforms that report it.
class TemperatureMetric : public BenchmarkMetric<float> {
public:
    struct TemperatureStats {
        float minTemperature = kLargestFloat;
        float maxTemperature = -kLargestFloat;
        float totalSumOfAllTemperatures = 0;
        std::string temperaturesArrayString;
        void AddTemperature(float temperature) { totalSumOfAllTemperatures += temperature; }
        float CalculateAverageTemperature(int32_t temperatureCount) const {
            return totalSumOfAllTemperatures / static_cast<float>(temperatureCount);
        }
    };

    static bool isSupported();
    TemperatureStats GetTemperatureStats() const;

    void Update(float unscaledDeltaTime) override;
    void Sample() override;
    std::vector<std::string> Serialize() const override;
};

} // namespace Tessal::Common::Benchmarks
