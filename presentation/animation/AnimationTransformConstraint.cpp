/*
 * Start finds the animation above this object and searches down from it for the named transform;
 * LateUpdate then copies this object's position and rotation to that transform while the clip is
 * inside its frame range. A failed search disables the component, while a missing animation leaves
 * it enabled but idle.
 */
#include "presentation/animation/AnimationTransformConstraint.h"

#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"

#include <cmath>

namespace {

// Depth first over the active part of the hierarchy.
engine::Transform* FindActive(engine::Transform* from, const std::string& name) {
    if (!from->gameObject()->activeInHierarchy()) return nullptr;
    // The parent is tested before its children, so the first match in depth-first order wins when
    // names repeat.
    if (from->gameObject()->name() == name) return from;
    for (int32_t i = 0; i < from->childCount(); ++i)
        if (engine::Transform* found = FindActive(from->GetChild(i), name)) return found;
    return nullptr;
}

} // namespace

void AnimationTransformConstraint::Start() {
    engine::Animation* animation = gameObject()->GetComponentInParent<engine::Animation>(true);
    _animation = engine::Ref<engine::Animation>(animation);
    if (!animation) return;
    engine::Transform* target = FindActive(animation->transform(), _targetTransformName);
    _targetTransform = engine::Ref<engine::Transform>(target);
    if (target) return;
    SDebug::LogError("Null target transform.");
    SetEnabled(false);
}

void AnimationTransformConstraint::LateUpdate() {
    engine::Animation* animation = _animation.get();
    engine::Transform* target = _targetTransform.get();
    if (!animation || !target || !animation->IsPlaying(_animationName)) return;
    const engine::AnimationState* state = animation->GetState(_animationName);
    if (!state) return;
    // Halves round to even, as the default rounding mode does.
    const float frame = std::nearbyint(state->clip()->frameRate() * state->time());
    // For a range of 10 to 20 at 30 frames per second, 0.34 seconds rounds to frame 10 and is
    // skipped, while 0.36 rounds to 11 and pins the target.
    if (frame <= static_cast<float>(_range.StartKeyframe) || frame >= static_cast<float>(_range.EndKeyframe)) return;
    target->SetPositionAndRotation(transform()->position(), transform()->rotation());
}
