/*
 * Arranges the children of its transform in cells of equal size. GetChildList settles the order,
 * then Reposition places the children from a top-left origin while counting the columns and rows
 * used, and shifts them all so that the pivot lands on the origin.
 */
#include "engine/ui/controls/Grid.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/LayoutChildren.h"
#include "engine/ui/core/DumpFormat.h"

#include <algorithm>

namespace engine::ui {

// The sorts are stable, so children that compare equal keep the order LayoutChildren gave them.
// Horizontal and Vertical read the local positions that Reposition writes, so the order follows
// where the children sit before the layout.
std::vector<Transform*> Grid::GetChildList() const {
    std::vector<Transform*> children = LayoutChildren(*transform(), hideInactive);
    switch (sorting) {
    case GridSorting::None:
        break;
    case GridSorting::Alphabetic:
        std::stable_sort(children.begin(), children.end(), [](const Transform* a, const Transform* b) {
            return a->gameObject()->name() < b->gameObject()->name();
        });
        break;
    case GridSorting::Horizontal:
        std::stable_sort(children.begin(), children.end(), [](const Transform* a, const Transform* b) {
            return a->localPosition().x < b->localPosition().x;
        });
        break;
    case GridSorting::Vertical:
        std::stable_sort(children.begin(), children.end(), [](const Transform* a, const Transform* b) {
            // Larger y comes first, matching rows that grow downwards.
            return a->localPosition().y > b->localPosition().y;
        });
        break;
    case GridSorting::Custom:
        // Without a comparison function the order stays as it was.
        if (onCustomSort)
            std::stable_sort(children.begin(), children.end(),
                             [&](const Transform* a, const Transform* b) { return onCustomSort(*a, *b); });
        break;
    }
    return children;
}

void Grid::Reposition() {
    // Cleared first, so a request made by an onReposition handler is still set afterwards.
    m_repositionNow = false;
    const std::vector<Transform*> children = GetChildList();
    const int32_t count = static_cast<int32_t>(children.size());
    // Without a limit all children share one line.
    const int32_t perLine = maxPerLine > 0 ? maxPerLine : std::max(count, 1);
    int32_t columns = 0, rows = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t line = i / perLine, place = i % perLine;
        const int32_t column = arrangement == GridArrangement::Horizontal ? place : line;
        const int32_t row = arrangement == GridArrangement::Horizontal ? line : place;
        columns = std::max(columns, column + 1);
        rows = std::max(rows, row + 1);
        Vector3 p = children[static_cast<size_t>(i)]->localPosition();
        p.x = static_cast<float>(column) * cellWidth;
        p.y = -static_cast<float>(row) * cellHeight;
        children[static_cast<size_t>(i)]->SetLocalPosition(p);
    }
    if (count > 0) {
        // The cell centres span 0 … (columns − 1) × width across and 0 … −(rows − 1) × height down.
        const Vector2 po = PivotOffset(pivot);
        const float spanX = static_cast<float>(columns - 1) * cellWidth;
        const float spanY = static_cast<float>(rows - 1) * cellHeight;
        const float shiftX = Mathf::LerpUnclamped(0.0f, spanX, po.x);
        // Rows run from 0 down to -spanY. For 3 rows of height 100 and an offset of 0.5 the shift
        // is -100, and subtracting it moves the centres from 0 … -200 to 100 … -100.
        const float shiftY = Mathf::LerpUnclamped(-spanY, 0.0f, po.y);
        // A zero shift skips the second pass, since each SetLocalPosition may mark a child's
        // subtree stale.
        if (shiftX != 0.0f || shiftY != 0.0f)
            for (Transform* child : children) {
                Vector3 p = child->localPosition();
                child->SetLocalPosition({p.x - shiftX, p.y - shiftY, p.z});
            }
    }
    // Raised for an empty grid too, after the final positions are set.
    onReposition.Invoke(*this);
}

void Grid::Describe(std::string& out) const {
    out += "[Grid ";
    dump::Number(out, cellWidth);
    out += 'x';
    dump::Number(out, cellHeight);
    if (maxPerLine > 0) out += " per line " + std::to_string(maxPerLine);
    out += ']';
}

} // namespace engine::ui
