/*
 * Binds the run controller and its runner, and updates the metres each frame.
 */
#include "game/run/states/InGameState.h"

#include "game/character/Character.h"
#include "game/run/Game.h"

namespace VARNOK::Orvane::StateSystem::States {

// _character is read from _game, so _game must stay declared first.
InGameState::InGameState(int32_t id)
    : State(id), _game(VARNOK::Orvane::Game::Instance()), _character(_game ? _game->Character() : nullptr) {}

void InGameState::OnUpdate() {
    State::OnUpdate();
    if (VARNOK::Orvane::Game* game = _game.get()) game->UpdateMeters();
}

} // namespace VARNOK::Orvane::StateSystem::States
