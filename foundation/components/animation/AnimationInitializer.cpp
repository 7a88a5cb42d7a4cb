/*
 * Moves the default clip to a random time within the configured range whenever the component is
 * enabled. The range is first limited to the clip's length and stored back, so later enables start
 * from the limited range. Without an animation component or default clip nothing happens.
 */
#include "foundation/components/animation/AnimationInitializer.h"

#include "engine/loop/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"

namespace VARNOK::Common::Visuals {

ENGINE_REMAP_REFERENCES(AnimationInitializer, engine::Behaviour)

void AnimationInitializer::OnEnable() {
    // The component is looked up on the first enable only; one added later is not noticed here.
    if (!_initialized) {
        _animation = GetComponent<engine::Animation>();
        _initialized = true;
    }
    InitializeAnimation(_config);
}

void AnimationInitializer::OnValidate() {
    _animation = GetComponent<engine::Animation>();
    // The flag stays unset, so the first enable still does its own lookup.
    _config = ClampToDefaultAnimationLength(_config, true);
}

engine::AnimationState* AnimationInitializer::DefaultState() const {
    engine::Animation* animation = _animation.get();
    if (!animation || !animation->clip()) return nullptr;
    return animation->GetState(animation->clip()->name());
}

AnimationInitializer::Config AnimationInitializer::ClampToDefaultAnimationLength(Config config, bool) const {
    engine::Animation* animation = _animation.get();
    if (!animation || !animation->clip()) return config;
    engine::AnimationState* state = DefaultState();
    if (!state) {
        engine::Debug::Log("Anim State null: " + gameObject()->name());
        return config;
    }
    const float length = state->length();
    // For a clip of length 2, a range of 1 to 5 becomes 1 to 2.
    return Config{engine::Mathf::Clamp(config.StartTimeMin, 0.0f, length),
                  engine::Mathf::Clamp(config.StartTimeMax, 0.0f, length)};
}

void AnimationInitializer::InitializeAnimation(Config config) {
    engine::Animation* animation = _animation.get();
    if (!animation || !animation->clip()) return;
    _config = ClampToDefaultAnimationLength(config, false);
    engine::AnimationState* state = DefaultState();
    if (!state) return; // logged by the clamp
    const float r = engine::Random::value();
    // A range of 1 to 3 with r at 0.25 gives 1.5.
    const float t = config.StartTimeMin + (config.StartTimeMax - config.StartTimeMin) * r;
    // Clamped again because t comes from the range passed in, not the limited one.
    state->SetTime(engine::Mathf::Clamp(t, 0.0f, state->length()));
}

} // namespace VARNOK::Common::Visuals
