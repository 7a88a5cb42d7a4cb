#pragma once
#include "engine/scene/Object.h"
#include "game/run/State.h"

#include <cstdint>

class Character;

// State 7, after a real death: the runner falls until its physics controller
// reports ground, or until it has not moved vertically for four frames in a row
// (frames at time scale 0 do not count), and then the death state follows.
namespace VARNOK::Orvane::StateSystem::States {

class DieWhenGroundedState : public VARNOK::Common::StateSystem::State {
public:
    static constexpr int32_t StillFramesToDeath = 4;

    explicit DieWhenGroundedState(int32_t id);
    void Enter(VARNOK::Common::StateSystem::State* fromState) override;
    void OnUpdate() override;

private:
    engine::Ref<::Character> _character;
    int32_t _frameCount = 0;
};

} // namespace VARNOK::Orvane::StateSystem::States
