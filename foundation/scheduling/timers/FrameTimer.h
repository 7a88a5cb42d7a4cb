#pragma once
#include "foundation/scheduling/timers/BaseTimer.h"

#include <cstdint>
#include <functional>

// Counts frames (per-frame calls of the updater). Start does not reset the count, so
// a stopped single-shot timer started again fires on its next frame. With a delay of
// 1 or less it fires every frame. Main thread.
namespace Tessal::Common::Timer {

class FrameTimer : public BaseTimer {
public:
    FrameTimer(int32_t framesToDelay, bool oneShot)
        : BaseTimer(static_cast<float>(framesToDelay), oneShot), _framesToDelay(framesToDelay) {}

    // A started one-shot timer that calls action on its framesToDelay-th frame.
    static void ExecuteWithDelay(int32_t framesToDelay, std::function<void()> action);

protected:
    void Tick(float deltaTime) override;

private:
    int32_t _elapsedFrames = 0;
    int32_t _framesToDelay;
};

} // namespace Tessal::Common::Timer
