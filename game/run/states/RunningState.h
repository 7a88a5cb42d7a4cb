#pragma once
#include "game/run/states/InGameState.h"

// State 2: the runner runs. Each frame the speed follows the ramp (unless locked)
// and the runner applies gravity, moves, ends a descent from a flight once on the
// ground, takes a buffered jump and marks itself in the air when off the ground.
// Swipes become jumps, rolls and lane changes; a double tap uses a hoverboard (or
// offers one for sale); a critical hit kills.
namespace VARNOK::Orvane::StateSystem::States {

class RunningState : public InGameState {
public:
    using InGameState::InGameState;

    void Enter(VARNOK::Common::StateSystem::State* fromState) override;
    void OnUpdate() override;
    void HandleSwipe(VARNOK::Orvane::Inputs::SwipeDir swipeDir) override;
    void HandleCriticalHit() override;
    void HandleDoubleTap() override;
};

} // namespace VARNOK::Orvane::StateSystem::States
