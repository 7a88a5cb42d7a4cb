#pragma once
// The lane change a left or right swipe starts, shared by the states that steer.
#include "game/run/Swipe.h"

#include <cstdint>

namespace VARNOK::Orvane::StateSystem::States {

// -1 for a left swipe, 1 for a right one, 0 for any other.
int32_t LaneStep(Inputs::SwipeDir swipeDir);
// How long a change over `length` lasts at `speed`; at once while standing still.
float LaneChangeDuration(float length, float speed);

} // namespace VARNOK::Orvane::StateSystem::States
