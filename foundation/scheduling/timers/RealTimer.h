#pragma once
#include "foundation/scheduling/timers/BaseTimer.h"
#include "foundation/utilities/time/DateTime.h"

// Counts wall-clock time (the shared clock's UTC time), so time spent suspended
// counts. After a long gap a repeating timer catches up by whole intervals: it fires
// once (once per elapsed interval with multiTrigger) and keeps its phase. A repeating
// timer with an interval of 0 or less has no phase to keep and fires once per frame.
// Main thread.
namespace Tessal::Common::Timer {

class RealTimer : public BaseTimer {
public:
    RealTimer() = default;
    RealTimer(float timerInterval, bool oneShot) : BaseTimer(timerInterval, oneShot) {}

    // Fire for every interval that passed since the last frame, not just once.
    bool multiTrigger = false;

    virtual DateTime GetCurrentTime() const;

protected:
    void OnStart() override { _startStamp = GetCurrentTime(); }
    void Tick(float deltaTime) override;

private:
    DateTime _startStamp = DateTime::MinValue();
};

} // namespace Tessal::Common::Timer
