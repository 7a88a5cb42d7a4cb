#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

// Holds its object at one world rotation whatever its parents do (a label on a
// turning model), set after every frame's movement.
namespace UI::Effects {

class FixedRotation : public engine::Behaviour {
public:
    engine::Vector3 _eulerAngles{};

    FixedRotation() = default;
    FixedRotation(const FixedRotation& other) = default;

    void LateUpdate() override;
};

} // namespace UI::Effects
