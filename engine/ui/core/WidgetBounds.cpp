#include "engine/ui/core/WidgetBounds.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/UiSpace.h"
#include "engine/ui/core/Widget.h"

namespace engine::ui::WidgetBounds {

namespace {

// Walks the subtree; `toSpace` maps a widget's world corner into the result's space.
template <class F>
void Grow(const Transform& t, bool considerInactive, bool& any, Bounds& box, F&& toSpace) {
    const GameObject* go = t.gameObject();
    if (!considerInactive && !go->activeInHierarchy()) return;
    for (const auto& component : go->components()) {
        const auto* widget = dynamic_cast<const Widget*>(component.get());
        if (!widget || (!considerInactive && !widget->enabled())) continue;
        for (const Vector3& corner : widget->worldCorners()) {
            const Vector3 p = toSpace(corner);
            if (!any) {
                box = Bounds(p, Vector3::zero());
                any = true;
            } else {
                box.Encapsulate(p);
            }
        }
    }
    for (int32_t i = 0; i < t.childCount(); ++i)
        Grow(*t.GetChild(i), considerInactive, any, box, toSpace);
}

} // namespace

Bounds CalculateRelative(const Transform& relativeTo, const Transform& content, bool considerInactive) {
    bool any = false;
    Bounds box;
    Grow(content, considerInactive, any, box, [&](Vector3 world) { return WorldToLocal(relativeTo, world); });
    return any ? box : Bounds(Vector3::zero(), Vector3::zero());
}

bool CalculateChildren(const Transform& relativeTo, const Transform& parent, Bounds& out, bool considerInactive) {
    bool any = false;
    for (int32_t i = 0; i < parent.childCount(); ++i)
        Grow(*parent.GetChild(i), considerInactive, any, out,
             [&](Vector3 world) { return WorldToLocal(relativeTo, world); });
    return any;
}

Bounds CalculateAbsolute(const Transform& content, bool considerInactive) {
    bool any = false;
    Bounds box;
    Grow(content, considerInactive, any, box, [](Vector3 world) { return world; });
    return any ? box : Bounds(Vector3::zero(), Vector3::zero());
}

} // namespace engine::ui::WidgetBounds
