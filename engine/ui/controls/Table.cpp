/*
 * Arranges child objects in a grid in two passes. The first measures the children and gathers
 * column widths and row heights; the second turns these into cell edges and writes a local
 * position for each child. Child order decides the cell, filling one row before the next.
 * onReposition is raised at the end, even when there is nothing to arrange.
 */
#include "engine/ui/controls/Table.h"

#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/LayoutChildren.h"
#include "engine/ui/core/WidgetBounds.h"

#include <algorithm>

namespace engine::ui {

std::vector<Transform*> Table::GetChildList() const {
    return LayoutChildren(*transform(), hideInactive);
}

void Table::Reposition() {
    m_repositionNow = false;
    const std::vector<Transform*> children = GetChildList();
    const size_t count = children.size();
    if (count == 0) {
        onReposition.Invoke(*this);
        return;
    }
    const size_t perRow = columns > 0 ? static_cast<size_t>(columns) : count;
    // Rounded up, so a part-filled last row counts: 7 children at 3 to a row give (7 + 2) / 3 = 3.
    const size_t rowCount = (count + perRow - 1) / perRow;
    std::vector<Bounds> boxes(count);
    // With fewer children than columns, just the columns in use get a width, so empty ones add
    // nothing to the total.
    std::vector<float> widths(std::min(perRow, count), 0.0f), heights(rowCount, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        // Each child measured in its own space.
        boxes[i] = WidgetBounds::CalculateRelative(*children[i], *children[i]);
        widths[i % perRow] = std::max(widths[i % perRow], boxes[i].size().x);
        heights[i / perRow] = std::max(heights[i / perRow], boxes[i].size().y);
    }
    // Cell edges: left of each column, top of each row (down) measured from the origin.
    std::vector<float> left(widths.size(), 0.0f), top(rowCount, 0.0f);
    // Padding lies on both sides of a cell, hence twice. Widths 40 and 60 with padding 5 put the
    // edges at 0 and 50, and the total below at 50 + 60 + 10 = 120.
    for (size_t c = 1; c < widths.size(); ++c)
        left[c] = left[c - 1] + widths[c - 1] + 2.0f * padding.x;
    for (size_t r = 1; r < rowCount; ++r)
        top[r] = top[r - 1] + heights[r - 1] + 2.0f * padding.y;
    const float totalWidth = left.back() + widths.back() + 2.0f * padding.x;
    const float totalHeight = top.back() + heights.back() + 2.0f * padding.y;
    const Vector2 align = PivotOffset(cellAlignment);
    const Vector2 po = PivotOffset(pivot);
    // The table spans 0 … totalWidth across and 0 … −totalHeight (down) or 0 … totalHeight (up).
    const float shiftX = po.x * totalWidth;
    // Going down, po.y = 1 gives no shift, while po.y = 0 gives −totalHeight, which lifts the
    // table to stand on the origin when subtracted.
    const float shiftY = direction == TableDirection::Down ? (po.y - 1.0f) * totalHeight : po.y * totalHeight;
    for (size_t i = 0; i < count; ++i) {
        const size_t c = i % perRow, r = i / perRow;
        const Bounds& b = boxes[i];
        const float cellLeft = left[c] + padding.x;
        // Subtracting the box's minimum allows for a child whose origin is not at its left edge: a
        // box from −20 to 20 in a cell starting at 0, with align.x 0, puts the child at 20.
        const float x = cellLeft + (widths[c] - b.size().x) * align.x - b.min().x;
        float y;
        if (direction == TableDirection::Down) {
            const float cellTop = -(top[r] + padding.y);
            y = cellTop - (heights[r] - b.size().y) * (1.0f - align.y) - b.max().y;
        } else {
            // Row 0 at the bottom.
            const float cellBottom = top[r] + padding.y;
            y = cellBottom + (heights[r] - b.size().y) * align.y - b.min().y;
        }
        const Vector3 p = children[i]->localPosition();
        children[i]->SetLocalPosition({x - shiftX, y - shiftY, p.z});
    }
    onReposition.Invoke(*this);
}

void Table::Describe(std::string& out) const {
    out += "[Table";
    if (columns > 0) out += " columns=" + std::to_string(columns);
    out += ']';
}

} // namespace engine::ui
