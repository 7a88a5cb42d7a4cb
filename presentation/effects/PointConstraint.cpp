/*
 * Copies a master's local x and z in LateUpdate; without a master the object stays where it is.
 */
#include "presentation/effects/PointConstraint.h"

#include "engine/math/Vector3.h"

ENGINE_REMAP_REFERENCES(PointConstraint, engine::Behaviour)

void PointConstraint::LateUpdate() {
    const engine::Transform* master = transformCached.get();
    if (!master) return;
    const engine::Vector3& local = master->localPosition();
    transform()->SetLocalPosition(engine::Vector3(local.x, 0.0f, local.z));
}
