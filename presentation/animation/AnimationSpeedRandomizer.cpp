#include "presentation/animation/AnimationSpeedRandomizer.h"

#include "engine/math/Random.h"

void AnimationSpeedRandomizer::OnEnable() {
    engine::Animation* animation = _animation.get();
    if (!animation || !animation->clip()) return;
    if (engine::AnimationState* state = animation->GetState(animation->clip()->name()))
        state->SetSpeed(engine::Random::Range(_minAnimationSpeed, _maxAnimationSpeed));
}
