#pragma once
#include "engine/physics/Collider.h"

#include <cstdint>

// A capsule in the object's space: a segment along one local axis (0 x, 1 y, 2 z)
// whose length is height - 2 radius, swept by the radius. The height scales with
// that axis, the radius with the larger of the other two.
namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;
    Vector3 center{0, 0, 0}; // local space
    float radius = 0.5f;
    float height = 2.0f;
    int32_t direction = 1;

protected:
    ShapeInputs Inputs() const override { return {center, Vector3::zero(), radius, height, direction}; }
    ColliderShape BuildShape() const override;
};

namespace detail {
// The world shape of a capsule given in the transform's space.
ColliderShape CapsuleShape(const Transform* transform, Vector3 center, float radius, float height, int32_t direction);
} // namespace detail

} // namespace engine
