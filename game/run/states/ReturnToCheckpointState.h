#pragma once
#include "engine/math/Vector3.h"
#include "game/run/states/InGameState.h"

// State 6, on the tutorial track after a crash: the runner falls for half a second,
// then glides back to the middle lane at the last checkpoint over one second
// (smoothstep per coordinate), untouchable, and running goes on. Swipes, double
// taps and critical hits are ignored meanwhile.
namespace VARNOK::Orvane::StateSystem::States {

class ReturnToCheckpointState : public InGameState {
public:
    static constexpr float ReturnToCheckpointDelay = 0.5f;
    static constexpr float ReturnToCheckpointDuration = 1.0f;

    using InGameState::InGameState;

    void Enter(VARNOK::Common::StateSystem::State* fromState) override;
    void OnUpdate() override;
    void Leave(VARNOK::Common::StateSystem::State* toState) override;

private:
    float _returnTime = 0;
    bool _startedMovingBack = false;
    engine::Vector3 _initialPosition;
    engine::Vector3 _targetPosition;
};

} // namespace VARNOK::Orvane::StateSystem::States
