#pragma once
#include "engine/scene/Behaviour.h"

// The hunt-token collect effect that sits next to the runner's pickup feedback on
// the same object; the run's effects install a concrete one there.
class HuntTokenCollectEffect : public engine::Behaviour {
public:
    virtual void PlayEffect() = 0;
};
