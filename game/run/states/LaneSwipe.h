#pragma once
// The lane change a left or right swipe starts, shared by the states that steer.
#include "game/run/Swipe.h"

class Character;
namespace VARNOK::Orvane {
class Game;
}

namespace VARNOK::Orvane::StateSystem::States {

// A left or right swipe moves the character one lane over `length` at the game's
// current speed (at once while it stands still); false for any other swipe.
bool ChangeLaneOnSwipe(::Character& character, const Game& game, Inputs::SwipeDir swipeDir, float length);

} // namespace VARNOK::Orvane::StateSystem::States
