#pragma once
#include "foundation/Event.h"
#include "platform/performance/FramerateTracker.h"

// The frame rate of the current run for the death and run-summary events: tracked
// from each game's start to its end over a window of the given milliseconds.
namespace VARNOK::Components::Analytics::Integration {

class IPerformanceTracker {
public:
    virtual ~IPerformanceTracker() = default;
    virtual float AverageInGameFramerate() const = 0;
    virtual float MaxFrameTimeMS() const = 0;
    virtual void Reset() = 0;
};

class PerformanceTracker final : public IPerformanceTracker {
public:
    static constexpr int32_t MaxFrameTimeSampleCount = 10;

    explicit PerformanceTracker(float maxFrameTimeSampleRangeMS);

    float AverageInGameFramerate() const override { return _framerateTracker.GetFramerate(); }
    float MaxFrameTimeMS() const override { return _framerateTracker.MaxFrameTime() * 1000; }
    void Reset() override { _framerateTracker.Reset(); }

private:
    Tessal::Common::Performance::FramerateTracker _framerateTracker;
    Connection _gameStarted;
    Connection _gameEnded;
};

} // namespace VARNOK::Components::Analytics::Integration
