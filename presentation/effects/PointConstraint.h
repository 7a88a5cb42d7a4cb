#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Transform.h"

// Keeps its object under another one on the ground plane: after every frame its
// local position takes the master's local x and z with a height of 0. The runner's
// blob shadow follows the hip this way.
class PointConstraint : public engine::Behaviour {
public:
    void Setmaster(engine::Transform* master) { transformCached = engine::Ref<engine::Transform>(master); }

    void LateUpdate() override;

protected:
    ENGINE_REFERENCES(PointConstraint, transformCached);

private:
    engine::Ref<engine::Transform> transformCached;
};
