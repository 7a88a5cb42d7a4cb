#pragma once
#include "engine/scene/Object.h"
#include "game/run/State.h"

class Character;
namespace VARNOK::Orvane {
class Game;
}

// State 0: stages the main menu and cleans up after a run (run flags, speed,
// power-ups, coins, routes, guard, runner, menu camera), then announces the menu.
namespace VARNOK::Orvane::StateSystem::States {

class MenuState : public VARNOK::Common::StateSystem::State {
public:
    static constexpr float MenuCameraPitch = 21.50143f;

    explicit MenuState(int32_t id);
    void Enter(VARNOK::Common::StateSystem::State* fromState) override;

private:
    void StageMenuCamera();

    engine::Ref<VARNOK::Orvane::Game> _game;
    engine::Ref<::Character> _character;
};

} // namespace VARNOK::Orvane::StateSystem::States
