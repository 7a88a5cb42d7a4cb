#pragma once
#include <functional>

#include "engine/loop/Routine.h"
#include "foundation/utilities/time/DateTime.h"

// The start and expiry countdowns of a limited offer. After two frames each sums
// the real frame time (at most a second a frame), so time spent away from the app
// does not count; Stop drops both, and a resume rebuilds them from the clock.
class LimitedOfferTimer {
public:
    ~LimitedOfferTimer() { Stop(); }
    // Starts the countdowns still ahead of now: to the start, and to the expiry.
    void Start(DateTime start, DateTime expiry, std::function<void()> onStarted, std::function<void()> onExpired);
    void Stop();
    bool startRunning() const { return engine::Routines::IsRunning(m_start); }
    bool endRunning() const { return engine::Routines::IsRunning(m_end); }

private:
    static engine::Routine Timer(double timeLeft, std::function<void()> handler);

    engine::RoutineHandle m_start;
    engine::RoutineHandle m_end;
};
