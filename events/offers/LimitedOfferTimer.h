#pragma once
#include <functional>

#include "engine/loop/Routine.h"
#include "foundation/utilities/time/DateTime.h"

// The start and expiry countdowns of a limited offer. Each deadline is a point on
// the local clock, compared every frame after two frames have passed, so a long
// countdown neither drifts nor stalls; Stop drops both (a resume rebuilds them).
class LimitedOfferTimer {
public:
    ~LimitedOfferTimer() { Stop(); }
    // Starts the countdowns still ahead of now: to the start, and to the expiry.
    void Start(DateTime start, DateTime expiry, std::function<void()> onStarted, std::function<void()> onExpired);
    void Stop();
    bool startRunning() const { return engine::Routines::IsRunning(m_start); }
    bool endRunning() const { return engine::Routines::IsRunning(m_end); }

private:
    static engine::Routine Timer(DateTime deadline, std::function<void()> handler);

    engine::RoutineHandle m_start;
    engine::RoutineHandle m_end;
};
