/*
 * Counts the remaining seconds down by the frame delta and fires once they are below 0.
 */
#include "foundation/scheduling/timers/Timer.h"

#include <memory>

namespace Tessal::Common::Timer {

void Timer::ExecuteWithDelay(float delay, std::function<void()> action) {
    auto timer = std::make_shared<Timer>(delay, true);
    if (action) timer->intervalElapsed.Subscribe(std::move(action)).Release();
    timer->Start();
}

void Timer::Tick(float deltaTime) {
    if (!isRunning()) return;
    _currentInterval -= deltaTime;
    if (_currentInterval >= 0) return;
    if (singleShot) {
        FireOnce();
        return;
    }
    // Refills the count even when a handler throws, which would otherwise leave it negative and
    // firing every frame.
    struct Rearm {
        Timer& timer;
        ~Rearm() { timer._currentInterval = timer.interval(); }
    } rearm{*this};
    TriggerIntervalElapsed();
}

} // namespace Tessal::Common::Timer
