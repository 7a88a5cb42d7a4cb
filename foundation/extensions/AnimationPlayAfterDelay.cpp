/*
 * Each enable reads the delay once and starts a separate routine that waits and then plays.
 */
#include "foundation/extensions/AnimationPlayAfterDelay.h"

#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"

namespace Tessal {

ENGINE_REMAP_REFERENCES(AnimationPlayAfterDelay, engine::Behaviour)

void AnimationPlayAfterDelay::OnEnable() {
    if (!_timeDelay) {
        SDebug::LogError("[AnimationPlayAfterDelay] No time delay set on " + gameObject()->name());
        return;
    }
    Tessal::Common::Utility::CoroutineUtil::StartCoroutine(PlayAfter(_timeDelay->delay(), _animation));
}

// Static, with its arguments taken by value, so the waiting routine never touches the component
// that started it.
engine::Routine AnimationPlayAfterDelay::PlayAfter(float seconds, engine::Ref<engine::Animation> animation) {
    co_yield engine::WaitForSeconds{seconds};
    if (animation) animation->Play();
}

} // namespace Tessal
