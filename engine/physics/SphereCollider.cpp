/*
 * Builds the sphere's world shape, or hands back the local centre and radius when there is no
 * transform.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape SphereCollider::BuildShape() const {
    const Transform* t = transform();
    if (!t) return ColliderShape::Sphere(center, radius);
    Vector3 scale = t->lossyScale();
    // Magnitudes, since mirrored axes scale negatively: (1, -3, 2) gives 3.
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return ColliderShape::Sphere(t->TransformPoint(center), radius * s);
}

} // namespace engine
