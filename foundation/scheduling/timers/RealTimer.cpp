/*
 * Compares the clock with a start stamp that a repeating timer moves on by whole intervals, so
 * time already passed in the current interval counts towards the next firing.
 */
#include "foundation/scheduling/timers/RealTimer.h"

#include "foundation/utilities/time/CDateTime.h"

namespace Tessal::Common::Timer {

DateTime RealTimer::GetCurrentTime() const {
    return CDateTime::UtcNow();
}

void RealTimer::Tick(float) {
    if (!isRunning()) return;
    bool fired = false;
    for (;;) {
        const double elapsed = (GetCurrentTime() - _startStamp).TotalSeconds();
        if (elapsed < interval()) return;
        if (singleShot) {
            FireOnce();
            return;
        }
        const bool first = !fired;
        fired = true;
        // Without a positive interval the catch-up below would never end.
        const bool catchUp = interval() > 0;
        // Moved before the handlers run. With an interval of 2 s and 5 s elapsed it moves twice
        // and 1 s remains.
        if (catchUp)
            _startStamp = _startStamp.AddSeconds(interval());
        else
            _startStamp = GetCurrentTime();
        if (first || multiTrigger) TriggerIntervalElapsed();
        if (!catchUp || !isRunning()) return;
    }
}

} // namespace Tessal::Common::Timer
