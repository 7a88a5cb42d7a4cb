#pragma once
#include "foundation/Event.h"

#include <memory>

// Common base of the timers driven by StaticUpdater. A timer is stopped when made;
// Start subscribes its per-frame step to the updater and Stop takes it off again.
// A running timer owned by a shared_ptr is kept alive by the updater until it stops,
// so a started timer may be dropped by its creator; a timer owned otherwise stops
// when destroyed. A single-shot timer stops itself right after its handlers ran,
// also when one of them throws (it would otherwise fire again every frame); its
// handlers see it still running, so Start inside a handler does not re-arm it.
// Main thread.
namespace Tessal::Common::Timer {

class BaseTimer : public std::enable_shared_from_this<BaseTimer> {
public:
    BaseTimer() = default;
    BaseTimer(float timerInterval, bool oneShot) : singleShot(oneShot), m_interval(timerInterval) {}
    virtual ~BaseTimer();
    BaseTimer(const BaseTimer&) = delete;
    BaseTimer& operator=(const BaseTimer&) = delete;

    // Stops after firing once.
    bool singleShot = false;

    virtual void Start();
    virtual void Stop();
    bool isRunning() const { return _running; }
    // Seconds for Timer and RealTimer, frames for FrameTimer.
    float interval() const { return m_interval; }
    virtual void SetInterval(float value) { m_interval = value; }

    Event<> intervalElapsed;
    void TriggerIntervalElapsed();

protected:
    // A single shot: raises the event, then stops, whatever the handlers do.
    void FireOnce();

    // The subclass's part of Start, run before the timer is subscribed.
    virtual void OnStart() {}
    // The per-frame step with the unscaled frame time.
    virtual void Tick(float deltaTime) = 0;

private:
    bool _running = false;
    float m_interval = 0;
    Connection m_step;
};

} // namespace Tessal::Common::Timer
