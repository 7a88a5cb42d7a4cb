/*
 * Finds the glow's renderer, or strips the glow on Low devices when its object or an ancestor
 * counts as a coin, and lets callers show, hide or scale it. A stripped glow has no renderer,
 * which turns SetVisible into a no-op.
 */
#include "track/themes/Glow.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "platform/DeviceInfo.h"

namespace {

// Starts at the object itself and climbs to the root; while no test is installed the answer is
// false.
bool HasCoinAbove(const engine::Transform* t) {
    for (; t; t = t->parent())
        if (Glow::IsCoinOwner && Glow::IsCoinOwner(*t->gameObject())) return true;
    return false;
}

void ScaleActive(engine::Transform* t, const engine::Vector3& scale) {
    t->SetLocalScale(scale);
    // An inactive child is skipped with its whole subtree, so those objects keep the scale they
    // had.
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (engine::Transform* child = t->GetChild(i); child->gameObject()->activeSelf()) ScaleActive(child, scale);
}

} // namespace

void Glow::Awake() {
    engine::MeshRenderer* found = gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
    if (DeviceInfo::Instance().performanceLevel() == DeviceInfo::PerformanceLevel::Low && HasCoinAbove(transform())) {
        for (int32_t i = 0; i < transform()->childCount(); ++i)
            engine::Destroy(transform()->GetChild(i)->gameObject());
        if (found) found->SetEnabled(false);
        SetEnabled(false);
        if (found) engine::Destroy(found);
        meshRenderer = nullptr;
        return;
    }
    meshRenderer = found;
}

void Glow::SetVisible(bool visible) {
    if (!meshRenderer) return;
    meshRenderer->SetEnabled(visible);
    SetEnabled(visible);
}

void Glow::SetIsDebugGlowEnabled(bool enabled) {
    _isDebugGlowEnabled = enabled;
    ScaleActive(transform(), enabled ? engine::Vector3::one() : engine::Vector3::zero());
}
