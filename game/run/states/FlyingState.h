#pragma once
#include "game/run/states/InGameState.h"

// The base of the two flights (headstart and jetpack); the run controller tells a
// flight from the other in-game states by it.
namespace VARNOK::Orvane::StateSystem::States {

class FlyingState : public InGameState {
public:
    using InGameState::InGameState;
};

} // namespace VARNOK::Orvane::StateSystem::States
