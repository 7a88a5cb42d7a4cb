#pragma once
#include "engine/physics/Collider.h"

// A ball in the object's space: the centre follows the transform, the radius
// grows with the largest scale axis.
namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;
    Vector3 center{0, 0, 0}; // local space
    float radius = 0.5f;     // local space
    Bounds bounds() const override { return shape().bounds(); }
    ColliderShape shape() const override;
};

} // namespace engine
