/*
 * Converts points and directions between local spaces and the world by walking the chain of
 * parents. Going out, each level scales, rotates and then translates; coming back, the levels run
 * from the top down and undo those steps in reverse order.
 */
#include "engine/ui/core/UiSpace.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

namespace engine::ui {

namespace {

// A zero scale keeps the coordinate rather than dividing by zero.
float Unscale(float value, float scale) {
    return scale == 0.0f ? value : value / scale;
}

Vector3 ParentToLocal(const Transform& t, Vector3 p, bool point) {
    // With position 100 and scale 2, local 10 becomes 120 in the parent, and here (120 - 100) / 2
    // gives 10 again.
    if (point) p = p - t.localPosition();
    if (!IsIdentity(t.localRotation())) p = Quaternion::Inverse(t.localRotation()) * p;
    const Vector3 s = t.localScale();
    return {Unscale(p.x, s.x), Unscale(p.y, s.y), Unscale(p.z, s.z)};
}

} // namespace

Vector3 LocalToWorld(const Transform& space, Vector3 local) {
    Vector3 p = local;
    for (const Transform* t = &space; t; t = t->parent()) {
        p = Vector3::Scale(t->localScale(), p);
        if (!IsIdentity(t->localRotation())) p = t->localRotation() * p;
        p = p + t->localPosition();
    }
    return p;
}

Vector3 WorldToLocal(const Transform& space, Vector3 world) {
    const Vector3 p = space.parent() ? WorldToLocal(*space.parent(), world) : world;
    return ParentToLocal(space, p, true);
}

Vector3 WorldToLocalDirection(const Transform& space, Vector3 world) {
    const Vector3 p = space.parent() ? WorldToLocalDirection(*space.parent(), world) : world;
    // Scale still applies to a direction, so its length can change on the way.
    return ParentToLocal(space, p, false);
}

Vector3 Convert(const Transform& from, const Transform& to, Vector3 point) {
    // Skipping the trip through the world returns the point without rounding.
    if (&from == &to) return point;
    return WorldToLocal(to, LocalToWorld(from, point));
}

} // namespace engine::ui
