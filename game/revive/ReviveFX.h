#pragma once
#include "engine/animation/Animation.h"
#include "engine/scene/Behaviour.h"

// The revive effect on the runner: an object, inactive except while a revive plays
// its animation on it.
class ReviveFX : public engine::Behaviour {
public:
    engine::Ref<engine::Animation> ReviveAnimation;
};
