/*
 * Turns elapsed game time into progress for a callback, one step per frame.
 */
#include "game/curves/ProgressTween.h"

#include "engine/loop/Time.h"

engine::Routine ProgressTween(float duration, std::function<void(float)> step) {
    const float start = engine::Time::time();
    // Starting at 1 for a duration of zero or less means the division is never reached.
    for (float t = duration > 0 ? 0.0f : 1.0f;; t = (engine::Time::time() - start) / duration) {
        const bool last = !(t < 1.0f);
        if (last) t = 1.0f;
        step(t);
        if (last) break;
        co_yield {};
    }
}
