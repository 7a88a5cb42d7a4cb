#pragma once
#include "engine/scene/Object.h"
#include "game/run/State.h"
#include "game/run/Swipe.h"

class Character;
namespace VARNOK::Orvane {
class Game;
}

// The base of every state in which the runner is controlled (running, the flights,
// the pogostick, the return to a checkpoint). Each frame it updates the run's
// metres; the swipe, critical-hit and double-tap handlers do nothing here. The run
// controller and runner are the scene's when the state is made.
namespace VARNOK::Orvane::StateSystem::States {

class InGameState : public VARNOK::Common::StateSystem::State {
public:
    // World units of one lane change: the numerator of the lane-change time.
    static constexpr float CharacterChangeTrackLength = 30.0f;

    explicit InGameState(int32_t id);

    void OnUpdate() override;
    virtual void HandleSwipe(VARNOK::Orvane::Inputs::SwipeDir swipeDir) { (void)swipeDir; }
    virtual void HandleCriticalHit() {}
    virtual void HandleDoubleTap() {}

protected:
    engine::Ref<VARNOK::Orvane::Game> _game;
    engine::Ref<::Character> _character;
};

} // namespace VARNOK::Orvane::StateSystem::States
