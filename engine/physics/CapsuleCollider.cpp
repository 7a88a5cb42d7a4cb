#include "engine/physics/CapsuleCollider.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace detail {

ColliderShape CapsuleShape(const Transform* transform, Vector3 center, float radius, float height, int32_t direction) {
    const int32_t axis = std::clamp(direction, 0, 2);
    Vector3 along = Vector3::zero();
    along[axis] = 1.0f;
    if (!transform) {
        float half = std::max(height * 0.5f - radius, 0.0f);
        return ColliderShape::Capsule(center - along * half, center + along * half, radius);
    }
    Vector3 scale = transform->lossyScale();
    const float axisScale = std::fabs(scale[axis]);
    float sideScale = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) sideScale = std::max(sideScale, std::fabs(scale[i]));
    const float worldRadius = radius * sideScale;
    // The segment keeps the scaled height minus the scaled radius at both ends.
    const float half = axisScale > 0 ? std::max(height * axisScale * 0.5f - worldRadius, 0.0f) / axisScale : 0.0f;
    return ColliderShape::Capsule(transform->TransformPoint(center - along * half),
                                  transform->TransformPoint(center + along * half), worldRadius);
}

} // namespace detail

ColliderShape CapsuleCollider::BuildShape() const {
    return detail::CapsuleShape(transform(), center, radius, height, direction);
}

} // namespace engine
