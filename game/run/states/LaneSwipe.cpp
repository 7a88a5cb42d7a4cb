/*
 * Turns swipes into lane steps and lane-change times.
 */
#include "game/run/states/LaneSwipe.h"

namespace VARNOK::Orvane::StateSystem::States {

using Inputs::SwipeDir;

int32_t LaneStep(SwipeDir swipeDir) {
    if (swipeDir == SwipeDir::Left) return -1;
    return swipeDir == SwipeDir::Right ? 1 : 0;
}

float LaneChangeDuration(float length, float speed) {
    // Length 60 at speed 120 lasts 0.5 s.
    return speed > 0 ? length / speed : 0.0f;
}

} // namespace VARNOK::Orvane::StateSystem::States
