/*
 * Grows a box in the object's local space around the corners of the widgets below it, then gives
 * the object's own widget that size.
 */
#include "ui/framework/widgets/sizing/WidgetSizer.h"

#include "engine/math/Bounds.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/UiSpace.h"
#include "engine/ui/core/Widget.h"
#include "foundation/logging/SDebug.h"

#include <vector>

namespace UI::Generic {

void WidgetSizer::ResizeNow() {
    auto* own = GetComponent<engine::ui::Widget>();
    std::vector<engine::ui::Widget*> widgets;
    gameObject()->GetComponentsInChildren<engine::ui::Widget>(widgets, false);
    if (widgets.empty()) return;
    if (!own) {
        SDebug::LogError("[WidgetSizer] there is no widget on " + gameObject()->name() + " to size", this);
        return;
    }
    engine::Bounds box(engine::Vector3::zero(), engine::Vector3::zero());
    for (const engine::ui::Widget* widget : widgets) {
        // The own widget is left out, or its present size would keep the box from ever shrinking.
        if (widget == own) continue;
        for (const engine::Vector3& corner : widget->worldCorners())
            box.Encapsulate(engine::ui::WorldToLocal(*transform(), corner));
    }
    // Only the size is set, with fractions cut off: 120.9 becomes 120.
    own->SetDimensions(static_cast<int32_t>(box.size().x), static_cast<int32_t>(box.size().y));
}

} // namespace UI::Generic
