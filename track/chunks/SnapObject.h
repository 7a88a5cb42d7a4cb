#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/math/Vector3.h"

// Marks one unit of obstacle logic in a chunk (a barrier, a train): the revive hides
// such units whole. The grid it was laid out on is kept with it; the track only asks
// whether an object carries one.
class SnapObject : public engine::Behaviour {
public:
    SnapObject() = default;
    SnapObject(const SnapObject&) = default;

    engine::Vector3 spacing{10, 10, 10};
    engine::Vector3 offset{0, 0, 0};
};
