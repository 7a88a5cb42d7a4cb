#pragma once
#include "game/run/states/InGameState.h"

// State 5, the pogostick jump.
namespace VARNOK::Orvane::StateSystem::States {

class PogostickState : public InGameState {
public:
    using InGameState::InGameState;
};

} // namespace VARNOK::Orvane::StateSystem::States
