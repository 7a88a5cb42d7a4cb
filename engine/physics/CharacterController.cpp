#include "engine/physics/CharacterController.h"

#include "engine/loop/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Gaps this small count as touching: float error after many moves.
constexpr float kTouch = 1e-3f;

bool Overlaps(float aMin, float aMax, float bMin, float bMax) {
    return aMin < bMax && aMax > bMin;
}

} // namespace

ColliderShape CharacterController::BuildShape() const {
    return detail::CapsuleShape(transform(), center, radius, height, 1);
}

// The solids a move may meet: one pass over the colliders, keeping those whose boxes come
// within reach of the whole move (the step out of a floor, every axis' slide, the skin
// and the touch margin), so the step out and the three slides walk a short list. The
// list only drops solids none of them could meet, so what they find is unchanged.
const std::vector<Bounds>& CharacterController::Blockers(const Bounds& box, Vector3 motion) const {
    static std::vector<Bounds> blockers = [] {
        std::vector<Bounds> room;
        room.reserve(64);
        return room;
    }();
    blockers.clear();
    // The step out lifts the box by at most its radius and skin; each slide reaches a skin further.
    const float margin = 2 * std::fabs(skinWidth) + std::fabs(radius) + 2 * kTouch;
    const Vector3 lo = Vector3::Min(box.min(), box.min() + motion) - Vector3::one() * margin;
    const Vector3 hi = Vector3::Max(box.max(), box.max() + motion) + Vector3::one() * margin;
    const int32_t ownLayer = gameObject()->layer();
    const Transform* own = transform();
    for (Collider* c : detail::ContactColliders()) {
        if (c == this || c->isTrigger()) continue;
        if (Physics::GetIgnoreLayerCollision(ownLayer, c->gameObject()->layer())) continue;
        const Bounds other = c->bounds();
        const Vector3 olo = other.min(), ohi = other.max();
        if (olo.x > hi.x || ohi.x < lo.x || olo.y > hi.y || ohi.y < lo.y || olo.z > hi.z || ohi.z < lo.z) continue;
        if (c->transform()->IsChildOf(own)) continue;
        blockers.push_back(other);
    }
    return blockers;
}

float CharacterController::Sweep(const std::vector<Bounds>& blockers, const Bounds& box, int32_t axis, float delta,
                                 bool& blocked) const {
    blocked = false;
    const Vector3 lo = box.min(), hi = box.max();
    float allowed = std::fabs(delta);
    for (const Bounds& other : blockers) {
        const Vector3 olo = other.min(), ohi = other.max();
        bool across = true;
        for (int32_t k = 0; k < 3; ++k)
            if (k != axis && !Overlaps(lo[k], hi[k], olo[k], ohi[k])) across = false;
        if (!across) continue;
        const float gap = delta > 0 ? olo[axis] - hi[axis] : lo[axis] - ohi[axis];
        if (gap < -kTouch) continue; // already inside it: no resolution
        const float room = std::max(gap - skinWidth, 0.0f);
        if (room < allowed) {
            allowed = room;
            blocked = true;
        }
    }
    return delta > 0 ? allowed : -allowed;
}

float CharacterController::StepOutOfGround(const std::vector<Bounds>& blockers, const Bounds& box) const {
    const Vector3 lo = box.min(), hi = box.max();
    float lift = 0;
    for (const Bounds& other : blockers) {
        const Vector3 olo = other.min(), ohi = other.max();
        if (!Overlaps(lo.x, hi.x, olo.x, ohi.x) || !Overlaps(lo.z, hi.z, olo.z, ohi.z)) continue;
        const float depth = ohi.y - lo.y;
        if (depth <= 0 || depth > radius || olo.y > lo.y) continue;
        lift = std::max(lift, depth + skinWidth);
    }
    return lift;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    Transform* t = transform();
    if (!t || !enabled() || !IsLive()) return CollisionFlags::None;
    Vector3 start = t->position();
    Vector3 moved = motion;
    CollisionFlags flags = CollisionFlags::None;
    if (m_detectCollisions) {
        // Sunk into a floor by no more than its lower cap (its shape shrank, or it was
        // placed there): it stands on the floor first, as a controller pushes itself out.
        const std::vector<Bounds>& blockers = Blockers(bounds(), motion);
        if (const float lift = StepOutOfGround(blockers, bounds()); lift > 0) {
            start.y += lift;
            t->SetPosition(start);
        }
        Bounds box = bounds();
        for (int32_t axis : {1, 0, 2}) {
            const float delta = motion[axis];
            if (delta == 0) {
                moved[axis] = 0;
                continue;
            }
            bool blocked = false;
            const float step = Sweep(blockers, box, axis, delta, blocked);
            if (blocked)
                flags = flags | (axis != 1 ? CollisionFlags::Sides
                                           : (delta < 0 ? CollisionFlags::Below : CollisionFlags::Above));
            moved[axis] = step;
            Vector3 c = box.center();
            c[axis] += step;
            box.SetCenter(c);
        }
    }
    t->SetPosition(start + moved);
    const float dt = Time::deltaTime();
    m_velocity = dt > 0 ? moved / dt : Vector3::zero();
    m_collisionFlags = flags;
    m_isGrounded = HasFlag(flags, CollisionFlags::Below);
    return flags;
}

} // namespace engine
