#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <vector>

// Measures frames per second, the longest frame of a recent window and the time
// each frame spends in scripts, rendering and physics, while tracking. Owned by
// its user; main thread only. The window is split into intervals; a ring keeps
// each completed interval's longest frame.
namespace Tessal::Common::Performance {

class FirstBehaviour;
class LastBehaviour;

class FramerateTracker {
public:
    static constexpr float MillisecondsToSeconds = 0.001f;

    // The window length in seconds and the number of intervals it is split into.
    FramerateTracker(float maxFrameTimeSampleRange, int32_t maxFrametimeSampleCount);
    ~FramerateTracker();
    FramerateTracker(const FramerateTracker&) = delete;
    FramerateTracker& operator=(const FramerateTracker&) = delete;

    // Paired: one StartTracking, later one EndTracking.
    void StartTracking();
    void EndTracking();
    void Reset();
    void ResetFrameTimes();
    void TogglePause(bool paused);

    // Frames over tracked seconds, as plain float division: not a number while no
    // time has elapsed, infinite for frames counted in no time. Readers that report
    // it guard against both.
    float GetFramerate() const;
    // The frame rate the measured work alone would allow; likewise not finite
    // without elapsed time or measured work.
    float GetPotentialFramerate() const;

    // Seconds.
    float MaxFrameTime() const;
    int64_t ElapsedMilliseconds() const;
    bool IsTracking() const { return _running; }

    float TotalScriptTime() const { return _totalScriptTime; }
    float TotalRenderTime() const { return _totalRenderTime; }
    float TotalPhysicsTime() const { return _totalPhysicsTime; }
    float FramesRendered() const { return _framesRendered; }

private:
    void StartStopwatch();
    void StopStopwatch();
    void ZeroStopwatch();
    void ClearFrameTimes();

    void OnFrameStart();
    void OnPhysicsStart();
    void OnScriptEnd();
    void OnRenderEnd();
    void OnPhysicsEnd();

    // Stopwatch on the engine's monotonic clock: the reading is the time
    // accumulated over running periods.
    double _stopWatchAccumulated = 0;
    double _stopWatchStartedAt = 0;
    bool _running = false;

    float _framesRendered = 0;
    engine::Ref<engine::GameObject> _updater;
    engine::Ref<FirstBehaviour> _first;
    engine::Ref<LastBehaviour> _last;
    float _totalScriptTime = 0;
    float _totalRenderTime = 0;
    float _totalPhysicsTime = 0;
    float _scriptStartTime = 0;
    float _renderStartTime = 0;
    float _physicsStartTime = 0;
    bool _paused = false;
    bool _skipFrame = false;
    float _maxFrameTimeSampleInterval;
    int64_t _lastFrameStartTicks = 0;
    std::vector<float> _samples;
    int32_t _currentSampleIndex = 0;
    float _currentSampleInterval = 0;
    float _currentSampleMaxTime = 0;
    std::vector<engine::Connection> _subscriptions;
};

} // namespace Tessal::Common::Performance
