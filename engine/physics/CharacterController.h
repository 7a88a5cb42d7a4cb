#pragma once
#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

// A vertical capsule moved by code rather than by forces. Move slides the object
// through the world one axis at a time (up and down first, then x, then z),
// stopping each axis at the first solid collider in its way with skinWidth to
// spare, and reports which sides were blocked. It collides as the box around its
// capsule against the boxes of other solids (exact for the track's axis-aligned
// blocks); triggers, colliders of its own object tree, solids already overlapping
// it and layers the matrix ignores do not block. A floor it has sunk into by no more
// than its radius (its shape shrank, or it was placed there) it first steps onto.
// With detectCollisions off it moves freely and takes no part in trigger pairs or
// ray casts.
namespace engine {

enum class CollisionFlags : int32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<int32_t>(flags) & static_cast<int32_t>(flag)) != 0;
}

class CharacterController : public Collider {
public:
    CharacterController() = default;
    CharacterController(const CharacterController&) = default;

    Vector3 center{0, 1, 0}; // local space
    float radius = 0.5f;
    float height = 2.0f;
    float skinWidth = 0.08f;

    // Moves by `motion` (world units); nothing moves and None is returned when the
    // controller is disabled or its object inactive.
    CollisionFlags Move(Vector3 motion);
    // Touching the ground during the last Move.
    bool isGrounded() const { return m_isGrounded; }
    CollisionFlags collisionFlags() const { return m_collisionFlags; }
    // The distance of the last Move over that frame's time.
    Vector3 velocity() const { return m_velocity; }
    bool detectCollisions() const { return m_detectCollisions; }
    void SetDetectCollisions(bool value) {
        if (value != m_detectCollisions) detail::ContactCollidersChanged();
        m_detectCollisions = value;
    }

    bool detectsContacts() const override { return m_detectCollisions; }

protected:
    ShapeInputs Inputs() const override { return {center, Vector3::zero(), radius, height, 1}; }
    ColliderShape BuildShape() const override;

private:
    // The boxes of the solids a move of the box by `motion` may meet.
    const std::vector<Bounds>& Blockers(const Bounds& box, Vector3 motion) const;
    // How far the box may go along one axis before it meets one of the solids.
    float Sweep(const std::vector<Bounds>& blockers, const Bounds& box, int32_t axis, float delta, bool& blocked) const;
    // How far up the box must go to stand on the solids it has sunk into by at most its radius.
    float StepOutOfGround(const std::vector<Bounds>& blockers, const Bounds& box) const;

    bool m_isGrounded = false;
    bool m_detectCollisions = true;
    CollisionFlags m_collisionFlags = CollisionFlags::None;
    Vector3 m_velocity;
};

} // namespace engine
