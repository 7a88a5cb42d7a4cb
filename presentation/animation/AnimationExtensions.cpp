/*
 * Starts a clip and, when it must ignore the time scale, steps it by hand once per frame in a
 * coroutine until the clip ends or can no longer be found.
 */
#include "presentation/animation/AnimationExtensions.h"

#include "engine/loop/Time.h"

namespace AnimationExtensions {

engine::Routine Play(engine::Ref<engine::Animation> animation, std::string clipName, bool useTimeScale,
                     std::function<void()> onComplete) {
    if (engine::Animation* target = animation.get()) target->Play(clipName);
    if (useTimeScale) co_return;
    float elapsed = 0;
    bool finished = false;
    while (!finished) {
        engine::Animation* target = animation.get();
        // Looked up each frame: the clip may be removed while it plays.
        engine::AnimationState* state = target ? target->GetState(clipName) : nullptr;
        if (!state) co_return;
        elapsed += engine::Time::unscaledDeltaTime();
        const float length = state->length();
        // With a length of 2 and 0.5 elapsed the position is 0.25. A clip of zero length goes
        // straight to its end instead of dividing by zero.
        state->SetNormalizedTime(length > 0 ? elapsed / length : 1.0f);
        target->Sample();
        if (elapsed >= length) {
            // A new round starts at zero, so any time beyond the clip's length is dropped.
            if (state->wrapMode() == engine::WrapMode::Loop)
                elapsed = 0;
            else
                finished = true;
        }
        co_yield engine::WaitForEndOfFrame{};
    }
    co_yield {};
    if (onComplete) onComplete();
}

} // namespace AnimationExtensions
