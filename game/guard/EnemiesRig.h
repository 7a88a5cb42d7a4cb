#pragma once
#include "engine/animation/Animation.h"
#include "engine/scene/Behaviour.h"

// The rig of the guard's model: the animations of the guard and of his dog.
class EnemiesRig : public engine::Behaviour {
public:
    engine::Animation* GuardAnimation() const { return _guardAnimation.get(); }
    engine::Animation* DogAnimation() const { return _dogAnimation.get(); }

    engine::Ref<engine::Animation> _guardAnimation;
    engine::Ref<engine::Animation> _dogAnimation;
};
