#pragma once
#include "engine/loop/Routine.h"

#include <functional>

// Value tweens as routines: each frame the callback gets the linear blend from the
// start to the end value at the time elapsed over the duration, the first call at
// once with the start value and the last one, on the first frame at or after the
// end, with exactly the end value (a duration of 0 or less gives that one call
// only). `To` counts game time, which the time scale slows and stops; `RealtimeTo`
// counts real time since start-up. The caller starts the routine on a behaviour or
// on the shared runner; destroying it ends the tween.
class pTween {
public:
    using Callback = std::function<void(float)>;

    static engine::Routine To(float duration, float startValue, float endValue, Callback callback);
    static engine::Routine RealtimeTo(float duration, float startValue, float endValue, Callback callback);
    // 0 to 1.
    static engine::Routine To(float duration, Callback callback) {
        return To(duration, 0.0f, 1.0f, std::move(callback));
    }
};
