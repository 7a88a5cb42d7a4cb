/*
 * Draws a new playback speed for the animation's default clip on each enable, and changes nothing
 * when the animation, clip or state is missing.
 */
#include "presentation/animation/AnimationSpeedRandomizer.h"

#include "presentation/menu/MenuRandom.h"

ENGINE_REMAP_REFERENCES(AnimationSpeedRandomizer, engine::Behaviour)

void AnimationSpeedRandomizer::OnEnable() {
    engine::Animation* animation = _animation.get();
    if (!animation || !animation->clip()) return;
    if (engine::AnimationState* state = animation->GetState(animation->clip()->name()))
        state->SetSpeed(MenuRandom::Range(_minAnimationSpeed, _maxAnimationSpeed));
}
