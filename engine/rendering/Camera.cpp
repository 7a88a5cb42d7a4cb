#include "engine/rendering/Camera.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace engine {

float Camera::aspect() const {
    if (m_aspect > 0.0f) return m_aspect;
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

float Camera::HalfHeight(float distance) const {
    return m_orthographic ? m_orthographicSize : distance * std::tan(m_fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    const float ndcX = position.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f;
    const float ndcY = position.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f;
    const float halfHeight = HalfHeight(position.z);
    const Vector3 local{ndcX * halfHeight * aspect(), ndcY * halfHeight, position.z};
    const Transform* t = transform();
    if (!t) return local;
    // The view ignores the transform's scale.
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    const Transform* t = transform();
    Vector3 local = t ? Quaternion::Inverse(t->rotation()) * (position - t->position()) : position;
    const float halfHeight = HalfHeight(local.z);
    if (halfHeight == 0) return {0, 0, local.z};
    const float ndcX = local.x / (halfHeight * aspect());
    const float ndcY = local.y / halfHeight;
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

} // namespace engine
