/*
 * Works out a floor height on Start and hands a copy of its template data to a temporary
 * StackablePrefabBuilder, which hangs the column under this object.
 */
#include "foundation/components/stackable/StackablePrefabBuilderComponent.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/components/SwitchDefaultException.h"
#include "foundation/components/stackable/StackablePrefabBuilder.h"
#include "foundation/logging/SDebug.h"

#include <cmath>

namespace VARNOK::Common::Components {

void StackablePrefabBuilderComponent::Start() {
    if (_stackablePrefabData._prefabs.empty()) return;
    engine::Transform* parent = transform()->parent();
    if (!parent) {
        SDebug::LogError("[StackablePrefabBuilderComponent] " + gameObject()->name() + " has no parent");
        return;
    }
    // A parent height of 200 gives 180, and -10 gives -90, since floor rounds down and not toward
    // zero.
    const float floorLevel = std::floor(parent->position().y / kFloorStep) * kFloorStep;
    switch (_stackablePrefabData._stackableBuildDirection) {
    case Data::StackableBuildDirection::YDownToFloor: {
        const engine::Vector3 position = transform()->position();
        Builders::StackablePrefabBuilder(_stackablePrefabData)
            .BuildAndAttach(*gameObject(), position, engine::Vector3{position.x, floorLevel, position.z});
        break;
    }
    // ZOnly, the default direction of the data, ends up here too, so the direction must be set to
    // YDownToFloor.
    default:
        Exceptions::SwitchDefaultException::Throw(_stackablePrefabData._stackableBuildDirection);
    }
}

} // namespace VARNOK::Common::Components
