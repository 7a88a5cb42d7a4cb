#include "game/run/states/LaneSwipe.h"

#include "game/character/Character.h"
#include "game/run/Game.h"

namespace VARNOK::Orvane::StateSystem::States {

using Inputs::SwipeDir;

bool ChangeLaneOnSwipe(::Character& character, const Game& game, SwipeDir swipeDir, float length) {
    if (swipeDir != SwipeDir::Left && swipeDir != SwipeDir::Right) return false;
    const float speed = game.CurrentSpeed();
    const float duration = speed > 0 ? length / speed : 0.0f;
    character.ChangeTrackBy(swipeDir == SwipeDir::Left ? -1 : 1, duration);
    return true;
}

} // namespace VARNOK::Orvane::StateSystem::States
