/*
 * Edits one coordinate of a transform's pose at a time. Each one-coordinate method passes a small
 * lambda to a helper that reads the whole vector, lets the lambda change one component and writes
 * the vector back, so the other two components return as they were read. Local and world position
 * go through separate helpers. Nothing is stored between calls, and no pointer to the edited
 * transform is checked for null.
 */
#include "foundation/extensions/TransformExtensions.h"

namespace Tessal::Common::Extensions {

namespace {

template <class F>
void EditLocalScale(engine::Transform* transform, F&& edit) {
    engine::Vector3 scale = transform->localScale();
    edit(scale);
    transform->SetLocalScale(scale);
}

template <class F>
void EditLocalPosition(engine::Transform* transform, F&& edit) {
    engine::Vector3 position = transform->localPosition();
    edit(position);
    transform->SetLocalPosition(position);
}

// Works in world space: under a rotated parent, changing one world coordinate can change several
// local ones, so this can't be swapped for EditLocalPosition.
template <class F>
void EditPosition(engine::Transform* transform, F&& edit) {
    engine::Vector3 position = transform->position();
    edit(position);
    transform->SetPosition(position);
}

} // namespace

void TransformExtensions::Reset(engine::Transform* t) {
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
}

void TransformExtensions::SetLocalScaleX(engine::Transform* transform, float scaleX) {
    EditLocalScale(transform, [&](engine::Vector3& v) { v.x = scaleX; });
}
void TransformExtensions::SetLocalScaleY(engine::Transform* transform, float scaleY) {
    EditLocalScale(transform, [&](engine::Vector3& v) { v.y = scaleY; });
}
void TransformExtensions::SetLocalScaleZ(engine::Transform* transform, float scaleZ) {
    EditLocalScale(transform, [&](engine::Vector3& v) { v.z = scaleZ; });
}

void TransformExtensions::SetLocalPosX(engine::Transform* transform, float posX) {
    EditLocalPosition(transform, [&](engine::Vector3& v) { v.x = posX; });
}
void TransformExtensions::SetLocalPosY(engine::Transform* transform, float posY) {
    EditLocalPosition(transform, [&](engine::Vector3& v) { v.y = posY; });
}
void TransformExtensions::SetLocalPosZ(engine::Transform* transform, float posZ) {
    EditLocalPosition(transform, [&](engine::Vector3& v) { v.z = posZ; });
}

// Adds to the current value, so repeated calls accumulate: local x 3 with value -1 gives 2, then
// 1.
void TransformExtensions::OffsetLocalPosX(engine::Transform* transform, float value) {
    EditLocalPosition(transform, [&](engine::Vector3& v) { v.x += value; });
}
void TransformExtensions::OffsetLocalPosY(engine::Transform* transform, float value) {
    EditLocalPosition(transform, [&](engine::Vector3& v) { v.y += value; });
}
void TransformExtensions::OffsetLocalPosZ(engine::Transform* transform, float value) {
    EditLocalPosition(transform, [&](engine::Vector3& v) { v.z += value; });
}

void TransformExtensions::SetPosX(engine::Transform* transform, float posX) {
    EditPosition(transform, [&](engine::Vector3& v) { v.x = posX; });
}
void TransformExtensions::SetPosY(engine::Transform* transform, float posY) {
    EditPosition(transform, [&](engine::Vector3& v) { v.y = posY; });
}
void TransformExtensions::SetPosZ(engine::Transform* transform, float posZ) {
    EditPosition(transform, [&](engine::Vector3& v) { v.z = posZ; });
}

// Counts the ancestors strictly between t and relativeTo. For a chain root, a, b, the depth of b
// is 2 without relativeTo (a and root) and 1 relative to root (a alone). The null test ends the
// walk at the root.
int32_t TransformExtensions::GetHierarchyDepth(const engine::Transform* t, const engine::Transform* relativeTo) {
    int32_t depth = 0;
    for (const engine::Transform* parent = t->parent(); parent && parent != relativeTo; parent = parent->parent())
        ++depth;
    return depth;
}

} // namespace Tessal::Common::Extensions
