/*
 * Implements the metrics that a benchmark can record. Some gather values in the per-frame update
 * or through an event and reset them when a sample is taken; others read a counter or a device
 * value at that moment. Serialization puts the series of samples in the first column, and several
 * metrics add summary columns or extra values at the end of the series. The benchmark updates its
 * metrics before it samples them, so a frame's own duration belongs to the sample taken in that
 * frame.
 */
#include "platform/benchmarks/BenchmarkMetrics.h"

#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "foundation/random/pools/Stowage.h"
#include "foundation/utilities/text/StringUtility.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/records/Globals.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Tessal::Common::Benchmarks {

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

namespace {
std::string Sep() {
    return MetricText::Separator(BenchmarkProcessorSlot::SeparatorCharacter());
}
} // namespace

// Frame rate

void FPSMetric::ResetFrame() {
    _currentFrames = 0;
    _totalFrameTime = 0;
    // Starting at the largest float lets the first frame of the interval set the minimum, whatever
    // its length.
    _minFrameTime = kLargestFloat;
    _maxFrameTime = 0;
}

void FPSMetric::Cleanup() {
    BenchmarkMetric::Cleanup();
    ResetFrame();
}

void FPSMetric::Update(float dt) {
    _totalFrameTime += dt;
    _minFrameTime = std::min(_minFrameTime, dt);
    _maxFrameTime = std::max(_maxFrameTime, dt);
    ++_currentFrames;
}

void FPSMetric::Sample() {
    // Frames divided by total time, not the mean of per-frame rates: frames of 0.01, 0.02 and 0.03
    // seconds average 0.02, which gives 50. The benchmark's update before the sample ensures at
    // least one frame has been counted.
    const float average = 1.0f / (_totalFrameTime / static_cast<float>(_currentFrames));
    _samples.emplace_back(average, _minFrameTime, _maxFrameTime);
    ResetFrame();
}

std::vector<std::string> FPSMetric::Serialize() const {
    const std::string s = Sep();
    double sum = 0;
    float smallest = kLargestFloat;
    float largest = 0;
    for (const FPSReportEntry& e : _samples) {
        // Samples count equally however many frames they cover, so averages of 60 and 30 give a
        // mean of 45.
        sum += e.AvgFPS;
        smallest = std::min(smallest, e.AvgFPS);
        largest = std::max(largest, e.AvgFPS);
    }
    // No samples: 0 / 0, as the report has always shown it.
    const float mean = static_cast<float>(sum / static_cast<double>(_samples.size()));
    // The two constants are appended to the text of the series and do not enter the summary
    // columns. Samples of 50 and 58 with the separator ';' give "50.00;58.00;0;60", then mean,
    // smallest and largest.
    return {Series([](const FPSReportEntry& e) { return MetricText::Fixed(e.AvgFPS, 2); }) + s + "0" + s + "60",
            MetricText::Fixed(mean, 2), MetricText::Fixed(smallest, 2), MetricText::Fixed(largest, 2)};
}

// Frame-time spread

void DeltaFrameTimeMetric::Cleanup() {
    BenchmarkMetric::Cleanup();
    _minFrameTime = kLargestFloat;
    _maxFrameTime = 0;
}

void DeltaFrameTimeMetric::Update(float dt) {
    _minFrameTime = std::min(_minFrameTime, dt);
    _maxFrameTime = std::max(_maxFrameTime, dt);
}

void DeltaFrameTimeMetric::Sample() {
    // A shortest frame of 0.016 and a longest of 0.033 seconds store 0.017; an interval with a
    // single frame stores 0.
    _samples.push_back(_maxFrameTime - _minFrameTime);
    _minFrameTime = kLargestFloat;
    _maxFrameTime = 0;
}

std::vector<std::string> DeltaFrameTimeMetric::Serialize() const {
    float smallest = kLargestFloat;
    float largest = 0;
    for (float v : _samples) {
        smallest = std::min(smallest, v);
        largest = std::max(largest, v);
    }
    // Samples are kept in seconds and written in milliseconds, so 0.0174 becomes "17.4". The
    // trailing 0 belongs to the series text only.
    return {Series([](float v) { return MetricText::Fixed(v * 1000.0f, 1); }) + Sep() + "0",
            MetricText::Fixed(smallest * 1000.0f, 1), MetricText::Fixed(largest * 1000.0f, 1)};
}

// Slow frames

void FrameTimeAboveMetric::Cleanup() {
    BenchmarkMetric::Cleanup();
    _numberOfOccurences = 0;
}

void FrameTimeAboveMetric::Update(float dt) {
    if (dt > _frameTimeThreshold) ++_numberOfOccurences;
}

void FrameTimeAboveMetric::Sample() {
    // An interval without slow frames still stores a 0, which keeps one entry per sample.
    _samples.push_back(_numberOfOccurences);
    _numberOfOccurences = 0;
}

// Collections

GCCallsMetric::GCCallsMetric() : _source([] { return 0; }) {}

GCCallsMetric::GCCallsMetric(CountSource source) : _source(std::move(source)) {}

void GCCallsMetric::Initialize(int32_t initialSampleCount) {
    BenchmarkMetric::Initialize(initialSampleCount);
    // Takes the baseline at the start, so collections from before the run stay out of the first
    // sample. If the source says 7 here and 9 at the first sample, that sample is 2.
    _previousGCCalls = _source();
}

void GCCallsMetric::Update(float) {}

void GCCallsMetric::Sample() {
    const int32_t calls = _source();
    _samples.push_back(calls - _previousGCCalls);
    _previousGCCalls = calls;
}

// Pooled instantiations

void InstantiatedObjectsMetric::Initialize(int32_t initialSampleCount) {
    BenchmarkMetric::Initialize(initialSampleCount);
    // The callback holds a plain pointer to this metric, so the subscription must end before the
    // metric does; cleanup disconnects it.
    _subscription = VARNOK::Components::Utilities::Stowage::OnObjectInstantiated.Subscribe(
        [this](engine::Transform* transform) { OnObjectInstantiated(transform); });
}

void InstantiatedObjectsMetric::Cleanup() {
    BenchmarkMetric::Cleanup();
    _subscription.Disconnect();
    _instantiatedObjectsCount = 0;
    _instantiatedObjectsString.clear();
    _stringEntries.clear();
}

void InstantiatedObjectsMetric::Update(float) {}

void InstantiatedObjectsMetric::OnObjectInstantiated(engine::Transform* transform) {
    ++_instantiatedObjectsCount;
    // An object without a transform is counted but adds no name.
    if (_reportObjectNames && transform) {
        _instantiatedObjectsString += transform->name();
        _instantiatedObjectsString += ',';
    }
}

void InstantiatedObjectsMetric::Sample() {
    _samples.push_back(_instantiatedObjectsCount);
    _instantiatedObjectsCount = 0;
    // Intervals without names add no entry, so the name list can be shorter than the sample list
    // and does not line up with it by index. The frame number in the entry tells when it was
    // taken, as in "{FRAME=120: Coin,Rail,}", where the last comma comes from the way names are
    // appended.
    if (_reportObjectNames && !_instantiatedObjectsString.empty()) {
        _stringEntries.push_back("{FRAME=" + std::to_string(engine::Time::frameCount()) + ": " +
                                 _instantiatedObjectsString + "}");
        _instantiatedObjectsString.clear();
    }
}

std::vector<std::string> InstantiatedObjectsMetric::Serialize() const {
    std::vector<std::string> texts = BenchmarkMetric::Serialize();
    // The names form a second column, present only when names were requested; entries are joined
    // with the same separator as the counts.
    if (_reportObjectNames) texts.push_back(Utility::StringUtility::ArrayToString(_stringEntries, Sep()));
    return texts;
}

// Memory

void MemoryMetric::Update(float) {}

void MemoryMetric::Sample() {
    // Memory is read at the moment of sampling, so a peak between two samples is not seen.
    _samples.push_back(DeviceUtility::GetCurrentMemoryUsage());
}

std::vector<std::string> MemoryMetric::Serialize() const {
    int32_t smallest = std::numeric_limits<int32_t>::max();
    int32_t largest = 0;
    for (int32_t v : _samples) {
        smallest = std::min(smallest, v);
        largest = std::max(largest, v);
    }
    // The base class returns exactly one column, so index 0 exists even without samples.
    return {BenchmarkMetric::Serialize()[0], MetricText::Integer(smallest), MetricText::Integer(largest)};
}

// Temperature

bool TemperatureMetric::isSupported() {
    static constexpr std::array SUPPORTED_PLATFORMS = {engine::RuntimePlatform::Android};
    if (Globals::DEBUG_TEMPERATURE_METRIC_DISABLED) return false;
    return std::find(SUPPORTED_PLATFORMS.begin(), SUPPORTED_PLATFORMS.end(), engine::Application::platform()) !=
           SUPPORTED_PLATFORMS.end();
}

TemperatureMetric::TemperatureStats TemperatureMetric::GetTemperatureStats() const {
    TemperatureStats stats;
    const std::string s = Sep();
    for (size_t i = 0; i < _samples.size(); ++i) {
        const float t = _samples[i];
        stats.minTemperature = std::min(stats.minTemperature, t);
        // The maximum starts at the lowest float rather than 0, so a series of temperatures below
        // zero still gets its true maximum.
        stats.maxTemperature = std::max(stats.maxTemperature, t);
        stats.AddTemperature(t);
        stats.temperaturesArrayString += MetricText::Fixed(t, 2);
        if (i + 1 < _samples.size()) stats.temperaturesArrayString += s;
    }
    return stats;
}

void TemperatureMetric::Update(float) {}

void TemperatureMetric::Sample() {
    // On unsupported platforms the list stays empty and the device is not asked.
    if (isSupported()) _samples.push_back(DeviceUtility::GetBatteryTemperature());
}

std::vector<std::string> TemperatureMetric::Serialize() const {
    // One column replaces the usual four here, so the number of report columns depends on the
    // platform.
    if (!isSupported()) return {"not supported"};
    const std::string s = Sep();
    const TemperatureStats stats = GetTemperatureStats();
    // As with the frame rate, the two appended constants extend the series text but not the
    // average, minimum or maximum.
    return {stats.temperaturesArrayString + s + "0" + s + "90",
            MetricText::Fixed(stats.CalculateAverageTemperature(static_cast<int32_t>(_samples.size())), 2),
            MetricText::Fixed(stats.minTemperature, 2), MetricText::Fixed(stats.maxTemperature, 2)};
}

} // namespace Tessal::Common::Benchmarks
