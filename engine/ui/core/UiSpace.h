#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Points between a transform's local space and the world, composed level by level.
// The interface is built from translations and unit scales, so positions stay exact
// here (no matrix inverse), and taps at an element's very edge land where they should.
namespace engine {
class Transform;
}

namespace engine::ui {

// Exactly no rotation, as nearly every interface transform has: rotating is skipped
// then, so that positions stay exact.
inline bool IsIdentity(const Quaternion& q) {
    return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f;
}

Vector3 LocalToWorld(const Transform& space, Vector3 local);
Vector3 WorldToLocal(const Transform& space, Vector3 world);
// A direction (no translation) from the world into the transform's space.
Vector3 WorldToLocalDirection(const Transform& space, Vector3 world);
// From one transform's space into another's.
Vector3 Convert(const Transform& from, const Transform& to, Vector3 point);

} // namespace engine::ui
