/*
 * Flows active children through a content area, either in rows that wrap downward or in columns
 * that wrap to the right. One pass keeps a cursor (x, y) and the thickness of the current line;
 * each child is measured, wrapped if it would overflow, then placed by its edges.
 */
#include "ui/framework/widgets/layouts/TableLayout.h"

#include "engine/math/Bounds.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/core/WidgetBounds.h"
#include "foundation/logging/SDebug.h"
#include "ui/framework/extensions/UIExtensions.h"

#include <algorithm>

namespace UI::Generic::Layout {

using Tessal::Common::Extensions::UIExtensions;

ENGINE_REMAP_REFERENCES(TableLayout, Layout)

void TableLayout::Align_Internal() {
    if (IsDestroyRequested()) return;
    // Falls back to the layout's own widget and remembers it for later runs.
    if (!_contentArea)
        if (auto* own = GetComponent<engine::ui::Widget>()) _contentArea = engine::Ref<engine::ui::Widget>(own);
    const engine::ui::Widget* area = _contentArea.get();
    if (!area) {
        SDebug::LogError("[TableLayout] no content area to fill", this);
        return;
    }
    engine::Transform* own = transform();
    const float roomX = static_cast<float>(area->width());
    const float roomY = static_cast<float>(area->height());
    // The cursor starts at the origin; y runs negative as the table grows downward.
    float x = 0.0f, y = 0.0f, line = 0.0f;
    for (int32_t i = 0; i < own->childCount(); ++i) {
        engine::Transform* child = own->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        const engine::Bounds box = engine::ui::WidgetBounds::CalculateRelative(*own, *child, false);
        const float w = box.size().x, h = box.size().y;
        if (!_fillVertically) {
            // With a width of 90, padding 10 and children 40 wide, the second ends exactly at 90
            // and stays; the third would end at 140 and wraps.
            if (x + w > roomX) {
                x = 0.0f;
                y -= line + _verticalPadding;
                line = 0.0f;
            }
            // The tallest child of a row sets how far down the next row starts.
            line = std::max(line, h);
        } else {
            if (y - h < -roomY) {
                y = 0.0f;
                x += line + _horizontalPadding;
                line = 0.0f;
            }
            // In columns the widest child sets the step to the right.
            line = std::max(line, w);
        }
        UIExtensions::SetLeftEdge(*child, box, x);
        UIExtensions::SetTopEdge(*child, box, y);
        if (!_fillVertically)
            x += w + _horizontalPadding;
        else
            y -= h + _verticalPadding;
    }
}

} // namespace UI::Generic::Layout
