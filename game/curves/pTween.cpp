/*
 * Feeds both public tweens from one coroutine that differs only in the clock it reads.
 */
#include "game/curves/pTween.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"

namespace {

// The callback is taken by value, so the coroutine frame owns it across yields.
engine::Routine Tween(float duration, float startValue, float endValue, pTween::Callback callback, bool realtime) {
    auto now = [realtime] { return realtime ? engine::Time::realtimeSinceStartup() : engine::Time::time(); };
    const float start = now();
    const float end = start + duration;
    while (true) {
        const float time = now();
        // A duration of zero or less leaves here before the division. From 0 to 10 over 2 seconds,
        // 0.5 seconds in gives 2.5.
        if (!(time < end)) break;
        callback(engine::Mathf::Lerp(startValue, endValue, (time - start) / duration));
        co_yield {};
    }
    callback(endValue);
}

} // namespace

engine::Routine pTween::To(float duration, float startValue, float endValue, Callback callback) {
    return Tween(duration, startValue, endValue, std::move(callback), false);
}

engine::Routine pTween::RealtimeTo(float duration, float startValue, float endValue, Callback callback) {
    return Tween(duration, startValue, endValue, std::move(callback), true);
}
