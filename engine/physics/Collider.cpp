#include "engine/physics/Collider.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Collider::Collider() {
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
    if (!t || t->poseVersion() != m_shapePoseVersion || !(inputs == m_shapeInputs)) {
        m_shape = BuildShape();
        m_shapeInputs = inputs;
        m_shapePoseVersion = t ? t->poseVersion() : 0;
    }
    return m_shape;
}

bool Collider::IsLive() const {
    return m_enabled && gameObject() && gameObject()->activeInHierarchy();
}

ColliderShape BoxCollider::BuildShape() const {
    const Transform* t = transform();
    if (!t) return ColliderShape::Box(Bounds(center, size));
    Matrix4x4 m = t->localToWorldMatrix();
    Vector3 half = size * 0.5f;
    Bounds world(m.MultiplyPoint3x4(center), Vector3::zero());
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{center.x + ((i & 1) ? half.x : -half.x), center.y + ((i & 2) ? half.y : -half.y),
                       center.z + ((i & 4) ? half.z : -half.z)};
        world.Encapsulate(m.MultiplyPoint3x4(corner));
    }
    return ColliderShape::Box(world);
}

} // namespace engine
