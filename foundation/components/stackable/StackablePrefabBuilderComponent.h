#pragma once
#include "engine/scene/Behaviour.h"
#include "foundation/components/stackable/StackablePrefabData.h"

// Builds a downward column from its own position to the floor level just before its
// first frame: the floor is its parent's world height rounded down to a multiple
// of 90. The object needs a parent (logged and skipped without one).
namespace VARNOK::Common::Components {

class StackablePrefabBuilderComponent : public engine::Behaviour {
public:
    static constexpr float kFloorStep = 90.0f;

    Data::StackablePrefabData _stackablePrefabData;

    void Start() override;
};

} // namespace VARNOK::Common::Components
