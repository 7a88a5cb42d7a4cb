#pragma once
#include "engine/Animation.h"
#include "engine/Behaviour.h"

// The revive effect on the runner: an object, inactive except while a revive plays
// its animation on it.
class ReviveFX : public engine::Behaviour {
public:
    engine::Ref<engine::Animation> ReviveAnimation;
};
