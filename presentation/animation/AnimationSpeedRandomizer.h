#pragma once
#include "engine/animation/Animation.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"

// Gives the default clip of an animation a random speed each time it is enabled,
// so that copies of one object do not move in step. The speed is drawn from the menu
// animations' own random source, which leaves the run's draws alone.
class AnimationSpeedRandomizer : public engine::Behaviour {
public:
    engine::Ref<engine::Animation> _animation;
    float _minAnimationSpeed = 1;
    float _maxAnimationSpeed = 1;

    void OnEnable() override;

protected:
    ENGINE_REFERENCES(AnimationSpeedRandomizer, _animation);
};
