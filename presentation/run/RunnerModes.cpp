/*
 * Answers mode questions from two sources: the power-up objects that Find stores, and the current
 * Game, which is looked up anew at each call. Until Find has run, the board and sneaker references
 * are empty, so BoardActive and SuperSneakersActive read false. Board and Sneakers hand out the
 * raw pointers, which can be null.
 */
#include "presentation/run/RunnerModes.h"

#include "game/powerups/CharacterModifierCollection.h"
#include "game/powerups/Hoverboard.h"
#include "game/powerups/SuperSneakers.h"
#include "game/run/Game.h"

namespace VARNOK::Orvane::Characters {

void RunnerModes::Find() {
    m_hoverboard = engine::Ref<Hoverboard>(Hoverboard::Instance());
    m_superSneakers = engine::Ref<SuperSneakers>(SuperSneakers::Instance());
}

Hoverboard* RunnerModes::Board() const {
    return m_hoverboard.get();
}

SuperSneakers* RunnerModes::Sneakers() const {
    return m_superSneakers.get();
}

bool RunnerModes::BoardActive() const {
    const Hoverboard* board = m_hoverboard.get();
    return board && board->isActive();
}

// Needs the game, its modifier collection and the board together; if one is absent the answer is
// false. BoardActive reads the board's own flag instead, so the two answers come from different
// state and aren't interchangeable.
bool RunnerModes::HoverboardPowerupRuns() const {
    const Game* game = Game::Instance();
    const CharacterModifierCollection* modifiers = game ? game->Modifiers() : nullptr;
    const Hoverboard* board = m_hoverboard.get();
    return modifiers && board && modifiers->IsActive(static_cast<const CharacterModifier&>(*board));
}

bool RunnerModes::SuperSneakersActive() const {
    const SuperSneakers* sneakers = m_superSneakers.get();
    return sneakers && sneakers->isActive();
}

bool RunnerModes::SneakersWorn() const {
    const Game* game = Game::Instance();
    return SuperSneakersActive() || (game && game->HasSuperSneakers());
}

bool RunnerModes::GameInJetpackMode() const {
    const Game* game = Game::Instance();
    return game && game->IsInJetpackMode();
}

bool RunnerModes::GameInPogostickMode() const {
    const Game* game = Game::Instance();
    return game && game->IsInPogostickMode();
}

float RunnerModes::NormalizedSpeed() const {
    const Game* game = Game::Instance();
    return game ? game->CurrentSpeedNormalized() : kDefaultRunSpeed;
}

} // namespace VARNOK::Orvane::Characters
