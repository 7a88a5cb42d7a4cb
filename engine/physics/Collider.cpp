/*
 * Keeps each collider listed in the physics state from construction to destruction and caches its
 * world shape. shape() tries the pose version first, then compares matrix, scale and inputs, and
 * calls the subclass's BuildShape only when one differs. Trigger steps, ray casts and bounds() all
 * read that cached shape.
 */
#include "engine/physics/Collider.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cstring>

namespace engine {

Collider::Collider() {
    // Only stores the pointer and marks the contact list stale; virtual calls wait for the next
    // rebuild, as the derived part isn't constructed yet.
    detail::RegisterCollider(this);
}

Collider::Collider(const Collider& other)
    : Component(other), m_enabled(other.m_enabled), m_isTrigger(other.m_isTrigger) {
    detail::RegisterCollider(this);
}

Collider::~Collider() {
    detail::UnregisterCollider(this);
}

const ColliderShape& Collider::shape() const {
    const Transform* t = transform();
    const ShapeInputs inputs = Inputs();
    // Pose versions start at 1, so a collider that never built its shape builds it.
    if (t && t->poseVersion() == m_shapePoseVersion && inputs == m_shapeInputs) return m_shape;
    if (!t) {
        m_shape = BuildShape();
        m_shapeInputs = inputs;
        // Version 0 matches no real pose, so gaining a transform forces a rebuild.
        m_shapePoseVersion = 0;
        return m_shape;
    }
    // A shape is made from the world matrix and scale alone: the same ones, bit for
    // bit, make the same shape.
    const Matrix4x4 matrix = t->localToWorldMatrix();
    const Vector3 scale = t->lossyScale();
    const bool samePose = m_shapePoseVersion != 0 && std::memcmp(&matrix, &m_shapeMatrix, sizeof(Matrix4x4)) == 0 &&
                          std::memcmp(&scale, &m_shapeScale, sizeof(Vector3)) == 0;
    if (!samePose || !(inputs == m_shapeInputs)) {
        m_shape = BuildShape();
        m_shapeInputs = inputs;
        m_shapeMatrix = matrix;
        m_shapeScale = scale;
    }
    // Recorded even when the shape was kept, so the next call returns early.
    m_shapePoseVersion = t->poseVersion();
    return m_shape;
}

bool Collider::IsLive() const {
    // ContactColliders caches this answer, so changes to it must be reported through
    // ContactCollidersChanged.
    return m_enabled && gameObject() && gameObject()->activeInHierarchy();
}

ColliderShape BoxCollider::BuildShape() const {
    const Transform* t = transform();
    if (!t) return ColliderShape::Box(Bounds(center, size));
    Matrix4x4 m = t->localToWorldMatrix();
    Vector3 half = size * 0.5f;
    Bounds world(m.MultiplyPoint3x4(center), Vector3::zero());
    for (int i = 0; i < 8; ++i) {
        // Bits of i pick the signs: i = 5 gives +x, -y, +z.
        Vector3 corner{center.x + ((i & 1) ? half.x : -half.x), center.y + ((i & 2) ? half.y : -half.y),
                       center.z + ((i & 4) ? half.z : -half.z)};
        world.Encapsulate(m.MultiplyPoint3x4(corner));
    }
    return ColliderShape::Box(world);
}

} // namespace engine
