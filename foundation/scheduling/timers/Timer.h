#pragma once
#include "foundation/scheduling/timers/BaseTimer.h"

#include <functional>
#include <string>

// Counts seconds of unscaled frame time. A repeating timer starts its next period
// when it fires, dropping the part of the frame beyond 0, so its period is its
// interval plus up to one frame:
//
//   Timer::ExecuteWithDelay(2, [] { ShowHint(); }); // also at time scale 0
//
// Main thread.
namespace Tessal::Common::Timer {

class Timer : public BaseTimer {
public:
    Timer() = default;
    Timer(float timerInterval, bool oneShot) : BaseTimer(timerInterval, oneShot) {}

    void SetName(std::string name) { _name = std::move(name); }

    // A started one-shot timer of `delay` seconds that calls action; it cannot be
    // cancelled.
    static void ExecuteWithDelay(float delay, std::function<void()> action);
    // The same with no delay: action runs on the first frame with a delta above 0.
    static void ExecuteNextFrame(std::function<void()> action) { ExecuteWithDelay(0, std::move(action)); }

protected:
    void OnStart() override { _currentInterval = interval(); }
    void Tick(float deltaTime) override;

private:
    double _currentInterval = 0; // seconds left
    std::string _name;
};

} // namespace Tessal::Common::Timer
