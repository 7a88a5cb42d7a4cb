#pragma once
#include "engine/animation/Animation.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <string>

// Pins a named transform of the animated model to this one while a clip plays
// between two keyframes (both excluded): a prop held in the hand for part of a clip.
class AnimationTransformConstraint : public engine::Behaviour {
public:
    struct ConstraintRange {
        int32_t StartKeyframe = 0;
        int32_t EndKeyframe = 0;
    };

    std::string _animationName;
    ConstraintRange _range;
    std::string _targetTransformName;

    void Start() override;
    void LateUpdate() override;

    engine::Animation* animation() const { return _animation.get(); }
    engine::Transform* targetTransform() const { return _targetTransform.get(); }

private:
    engine::Ref<engine::Animation> _animation;
    engine::Ref<engine::Transform> _targetTransform;
};
