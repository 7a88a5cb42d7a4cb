#pragma once
#include "engine/scene/Behaviour.h"

#include <functional>

// A teleport board's effect: when the board moves the runner to another lane the
// runner's model vanishes, the effect flies along and the model reappears. The
// runner's presentation starts it on each teleport and listens for its end.
class ATeleboardEffect : public engine::Behaviour {
public:
    // Called when the effect has ended and the runner shows again.
    std::function<void()> OnTeleboardEffectEnd;

    virtual void StartTeleBoardEffect() = 0;
    virtual void ResetTeleboardEffect() = 0;
};
