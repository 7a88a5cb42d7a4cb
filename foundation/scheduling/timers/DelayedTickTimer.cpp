/*
 * Measures from the last yes, or from construction before the first one, so a poll that answers
 * false leaves the reference alone and the waiting adds up; at 4 fps the target is 0.25 s.
 */
#include "foundation/scheduling/timers/DelayedTickTimer.h"

#include "foundation/utilities/time/DateTime.h"

namespace VARNOK::Components::Utilities::Data {

DelayedTickTimer::DelayedTickTimer(float targetFPS) : _targetFPS(targetFPS), _ticksLast(DateTime::UtcNow().Ticks()) {}

bool DelayedTickTimer::Tick() {
    _delayTarget = 1.0f / _targetFPS;
    _ticksCurrent = DateTime::UtcNow().Ticks();
    _deltaTime = static_cast<float>(static_cast<double>(_ticksCurrent - _ticksLast) / DateTime::TicksPerSecond);
    if (_deltaTime >= _delayTarget) {
        _ticksLast = DateTime::UtcNow().Ticks();
        return true;
    }
    return false;
}

} // namespace VARNOK::Components::Utilities::Data
