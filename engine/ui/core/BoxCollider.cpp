/*
 * Tests points against a box in its object's own space, fits that box to a widget's rectangle, and
 * keeps the toolkit's shared list of boxes in step with the component's enabling and disabling.
 */
#include "engine/ui/core/BoxCollider.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/DumpFormat.h"
#include "engine/ui/core/ToolkitState.h"
#include "engine/ui/core/UiSpace.h"
#include "engine/ui/core/Widget.h"

#include <algorithm>

namespace engine::ui {

bool BoxCollider::Contains(Vector3 localPoint) const {
    // With center.x 10 and size.x 4, x runs from 8 up to but not including 12; a size of 0 on
    // either axis contains no point.
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    return localPoint.x >= center.x - hx && localPoint.x < center.x + hx && localPoint.y >= center.y - hy &&
           localPoint.y < center.y + hy;
}

bool BoxCollider::FitToWidget(const Widget* widget) {
    if (!widget) widget = GetComponent<Widget>();
    if (!widget || !widget->transform() || !transform()) return false;
    float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = Mathf::NegativeInfinity, y1 = Mathf::NegativeInfinity;
    for (const Vector3& corner : widget->localCorners()) {
        // Corners are converted before they are compared, so a widget turned relative to this
        // object gets the upright bounds around its tilted corners.
        const Vector3 p = Convert(*widget->transform(), *transform(), corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Only x and y are fitted; the depth values of both fields are carried over.
    center = {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, center.z};
    size = {x1 - x0, y1 - y0, size.z};
    return true;
}

const std::vector<BoxCollider*>& BoxCollider::list() {
    return detail::State().colliders;
}

void BoxCollider::Describe(std::string& out) const {
    out += "[Collider ";
    dump::Pair(out, {size.x, size.y});
    if (center.x != 0.0f || center.y != 0.0f) {
        out += " at ";
        dump::Pair(out, {center.x, center.y});
    }
    if (!enabled()) out += " disabled";
    out += ']';
}

void BoxCollider::OnEnable() {
    detail::AddOnce(detail::State().colliders, this);
}

void BoxCollider::OnDisable() {
    detail::RemoveKeepingOrder(detail::State().colliders, this);
}

} // namespace engine::ui
