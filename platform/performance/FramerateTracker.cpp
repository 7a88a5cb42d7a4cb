/*
 * Times frames with one stopwatch read in whole milliseconds. StartTracking creates an object with
 * a first and a last component, whose events mark the stages of a frame: update starts script
 * time, late update ends it and starts render time, the GUI pass ends that, and physics steps are
 * bracketed separately. Start marks are stopwatch readings, with zero meaning that nothing is
 * being timed. Pausing stops the stopwatch and clears these marks.
 */
#include "platform/performance/FramerateTracker.h"

#include "engine/loop/Clock.h"
#include "engine/scene/GameObject.h"
#include "platform/performance/FirstBehaviour.h"
#include "platform/performance/LastBehaviour.h"

#include <algorithm>
#include <cmath>

namespace Tessal::Common::Performance {

// The count is raised to at least 1 in both places, so the division is defined and the ring is
// never empty, which MaxFrameTime relies on when it dereferences the largest element. A range of
// 10 seconds in 5 samples gives intervals of 2 seconds.
FramerateTracker::FramerateTracker(float maxFrameTimeSampleRange, int32_t maxFrametimeSampleCount)
    : _maxFrameTimeSampleInterval(maxFrameTimeSampleRange / static_cast<float>(std::max(1, maxFrametimeSampleCount))),
      _samples(static_cast<size_t>(std::max(1, maxFrametimeSampleCount)), 0.0f) {}

// The handlers capture this, so they are disconnected before the object goes. The reference is
// null when tracking never started or has ended.
FramerateTracker::~FramerateTracker() {
    _subscriptions.clear();
    if (engine::GameObject* updater = _updater.get()) engine::Destroy(updater);
}

void FramerateTracker::StartTracking() {
    engine::GameObject* updater = engine::GameObject::Create("Updater");
    FirstBehaviour* first = updater->AddComponent<FirstBehaviour>();
    LastBehaviour* last = updater->AddComponent<LastBehaviour>();
    _updater = updater;
    _first = first;
    _last = last;

    _subscriptions.clear();
    _subscriptions.push_back(first->OnUpdate.Subscribe([this] { OnFrameStart(); }));
    _subscriptions.push_back(first->OnFixedUpdate.Subscribe([this] { OnPhysicsStart(); }));
    _subscriptions.push_back(last->OnLateUpdate.Subscribe([this] { OnScriptEnd(); }));
    _subscriptions.push_back(first->OnDrawGui.Subscribe([this] { OnRenderEnd(); }));
    _subscriptions.push_back(last->OnYieldFixedUpdate.Subscribe([this] { OnPhysicsEnd(); }));
    _subscriptions.push_back(first->OnOnApplicationPause.Subscribe([this](bool paused) { TogglePause(paused); }));

    _paused = false;
    // The previous frame mark belongs to an earlier period.
    _skipFrame = true;
    StartStopwatch();
}

void FramerateTracker::EndTracking() {
    StopStopwatch();
    ZeroStopwatch();
    ClearFrameTimes();
    _subscriptions.clear();
    if (engine::GameObject* updater = _updater.get()) engine::Destroy(updater);
    _updater = nullptr;
    _first = nullptr;
    _last = nullptr;
}

void FramerateTracker::Reset() {
    StopStopwatch();
    ZeroStopwatch();
    ClearFrameTimes();
    _paused = false;
    // The previous frame mark is on the old stopwatch reading.
    _skipFrame = true;
    StartStopwatch();
}

void FramerateTracker::ResetFrameTimes() {
    ClearFrameTimes();
}

// The next frame is skipped and open measurements are dropped, so no time is counted across the
// break.
void FramerateTracker::TogglePause(bool paused) {
    _paused = paused;
    _skipFrame = true;
    _scriptStartTime = 0;
    _renderStartTime = 0;
    _physicsStartTime = 0;
    if (paused)
        StopStopwatch();
    else
        StartStopwatch();
}

float FramerateTracker::GetFramerate() const {
    return _framesRendered / (static_cast<float>(ElapsedMilliseconds()) * MillisecondsToSeconds);
}

// The elapsed time cancels out, leaving 1000 times the frames over the measured milliseconds: 60
// frames with 500 ms of work give 120.
float FramerateTracker::GetPotentialFramerate() const {
    const float e = static_cast<float>(ElapsedMilliseconds());
    return e * ((_framesRendered / (e * MillisecondsToSeconds)) /
                (_totalScriptTime + _totalRenderTime + _totalPhysicsTime));
}

// Includes the interval still being filled, so a long frame shows at once rather than when its
// interval closes.
float FramerateTracker::MaxFrameTime() const {
    return std::max(*std::max_element(_samples.begin(), _samples.end()), _currentSampleMaxTime);
}

int64_t FramerateTracker::ElapsedMilliseconds() const {
    double seconds = _stopWatchAccumulated;
    if (_running) seconds += engine::Clock::Current().MonotonicSeconds() - _stopWatchStartedAt;
    // Whole milliseconds; the small bias absorbs binary fractions such as 1/60.
    return static_cast<int64_t>(std::floor(seconds * 1000.0 + 1e-6));
}

void FramerateTracker::StartStopwatch() {
    // Starting a running stopwatch again would move its start mark and lose the time of the open
    // period.
    if (_running) return;
    _stopWatchStartedAt = engine::Clock::Current().MonotonicSeconds();
    _running = true;
}

void FramerateTracker::StopStopwatch() {
    if (!_running) return;
    _stopWatchAccumulated += engine::Clock::Current().MonotonicSeconds() - _stopWatchStartedAt;
    _running = false;
}

void FramerateTracker::ZeroStopwatch() {
    _stopWatchAccumulated = 0;
    _stopWatchStartedAt = engine::Clock::Current().MonotonicSeconds();
}

// Leaves the stopwatch and the ring of longest frames alone. Zeroing the start marks also drops
// any stage being timed.
void FramerateTracker::ClearFrameTimes() {
    _framesRendered = 0;
    _totalScriptTime = 0;
    _totalRenderTime = 0;
    _totalPhysicsTime = 0;
    _scriptStartTime = 0;
    _renderStartTime = 0;
    _physicsStartTime = 0;
}

void FramerateTracker::OnFrameStart() {
    const int64_t now = ElapsedMilliseconds();
    if (!_paused) {
        if (_skipFrame) {
            _skipFrame = false;
        } else {
            _scriptStartTime = static_cast<float>(now);
            const float d = static_cast<float>(now - _lastFrameStartTicks) * MillisecondsToSeconds;
            _currentSampleMaxTime = std::max(_currentSampleMaxTime, d);
            _currentSampleInterval += d;
            // The excess carries over: with intervals of 0.5 seconds, a sum of 0.51 closes one and
            // leaves 0.01 for the next. The index wraps, so once the ring is full the oldest
            // interval is overwritten.
            if (_currentSampleInterval >= _maxFrameTimeSampleInterval) {
                _samples[static_cast<size_t>(_currentSampleIndex)] = _currentSampleMaxTime;
                _currentSampleIndex = (_currentSampleIndex + 1) % static_cast<int32_t>(_samples.size());
                _currentSampleMaxTime = 0;
                _currentSampleInterval -= _maxFrameTimeSampleInterval;
            }
            _framesRendered += 1;
        }
    }
    // Set on skipped and paused frames too, so that the next counted difference starts from the
    // frame just before it.
    _lastFrameStartTicks = now;
}

void FramerateTracker::OnPhysicsStart() {
    if (_paused) return;
    _physicsStartTime = static_cast<float>(ElapsedMilliseconds());
}

void FramerateTracker::OnScriptEnd() {
    if (_paused) return;
    const float now = static_cast<float>(ElapsedMilliseconds());
    // A skipped frame has no script start and adds no script time, yet its render time is still
    // measured from here.
    if (_scriptStartTime > 0) {
        _totalScriptTime += now - _scriptStartTime;
        _scriptStartTime = 0;
    }
    _renderStartTime = now;
}

void FramerateTracker::OnRenderEnd() {
    if (_paused || _renderStartTime <= 0) return;
    _totalRenderTime += static_cast<float>(ElapsedMilliseconds()) - _renderStartTime;
    // Cleared so that a further GUI pass before the next late update adds nothing.
    _renderStartTime = 0;
}

void FramerateTracker::OnPhysicsEnd() {
    if (_paused || _physicsStartTime <= 0) return;
    _totalPhysicsTime += static_cast<float>(ElapsedMilliseconds()) - _physicsStartTime;
    _physicsStartTime = 0;
}

} // namespace Tessal::Common::Performance
