#pragma once
#include "engine/math/Vector3.h"

// The point of the straight route line at lane coordinate x (0, 20, 40 for the
// three lanes) and game z, in game space: the middle lane lies at game x 0.
namespace VARNOK::Orvane::StateSystem::States {

inline engine::Vector3 RoutePoint(float laneX, float gameZ) {
    return {laneX - 20.0f, 0.0f, gameZ};
}

} // namespace VARNOK::Orvane::StateSystem::States
