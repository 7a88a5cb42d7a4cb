#pragma once
#include "game/run/states/FlyingState.h"

// State 4, the jetpack flight.
namespace VARNOK::Orvane::StateSystem::States {

class JetpackState : public FlyingState {
public:
    using FlyingState::FlyingState;
};

} // namespace VARNOK::Orvane::StateSystem::States
