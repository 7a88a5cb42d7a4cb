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

protected:
    ShapeInputs Inputs() const override { return {center, Vector3::zero(), radius, 0, 0}; }
    ColliderShape BuildShape() const override;
};

} // namespace engine
