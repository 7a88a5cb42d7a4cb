#pragma once
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Transform.h"

#include <vector>

// Sits on the jetpack prop and names its renderer and the anchors of its effects:
// where the exhaust clouds appear and where the thrusters fire.
class JetpackModel : public engine::Behaviour {
public:
    engine::MeshRenderer* Mesh() const { return mesh.get(); }
    engine::Transform* JetpackCloudPositionL() const { return jetpackCloudPositionL.get(); }
    engine::Transform* JetpackCloudPositionR() const { return jetpackCloudPositionR.get(); }
    const std::vector<engine::Ref<engine::Transform>>& JetpackThrusters() const { return jetpackThrusters; }

    engine::Ref<engine::MeshRenderer> mesh;
    engine::Ref<engine::Transform> jetpackCloudPositionL;
    engine::Ref<engine::Transform> jetpackCloudPositionR;
    std::vector<engine::Ref<engine::Transform>> jetpackThrusters;

protected:
    ENGINE_REFERENCES(JetpackModel, mesh, jetpackCloudPositionL, jetpackCloudPositionR, jetpackThrusters);
};
