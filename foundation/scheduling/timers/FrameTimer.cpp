/*
 * Counts updater frames up to the delay and then fires; a repeating timer clears its count before
 * it raises the event, so a throwing handler still leaves the next delay starting from 0.
 */
#include "foundation/scheduling/timers/FrameTimer.h"

#include <memory>

namespace Tessal::Common::Timer {

void FrameTimer::ExecuteWithDelay(int32_t framesToDelay, std::function<void()> action) {
    auto timer = std::make_shared<FrameTimer>(framesToDelay, true);
    if (action) timer->intervalElapsed.Subscribe(std::move(action)).Release();
    timer->Start();
}

void FrameTimer::Tick(float) {
    if (!isRunning()) return;
    ++_elapsedFrames;
    if (_elapsedFrames < _framesToDelay) return;
    if (singleShot) {
        FireOnce();
        return;
    }
    _elapsedFrames = 0;
    TriggerIntervalElapsed();
}

} // namespace Tessal::Common::Timer
