/*
 * Lines up child transforms by their measured boxes and fits grids, tables and widgets to their
 * content. The overloads taking one transform collect its children through OverChildren and pass
 * them to the list overloads, which add up the row with Measure and place it with Stack. The row
 * functions write only the children's local x or y and return the row's length. Boxes and
 * positions must be in the same parent's space, or the edges land in the wrong place.
 */
#include "ui/framework/extensions/UIExtensions.h"

#include "engine/math/Bounds.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/Grid.h"
#include "engine/ui/controls/Table.h"
#include "engine/ui/core/UiSpace.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/core/WidgetBounds.h"
#include "foundation/extensions/BoundsExtensions.h"
#include "foundation/utilities/containers/NestedScratch.h"
#include "ui/framework/widgets/layouts/IgnoreLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tessal::Common::Extensions {

namespace {

using UI::Generic::Layout::IgnoreLayout;

// The children, in a list lent for the call: aligning a layout each frame or at
// every message takes nothing from the heap.
void ChildrenOf(const engine::Transform& t, std::vector<engine::Transform*>& children) {
    for (int32_t i = 0; i < t.childCount(); ++i)
        children.push_back(t.GetChild(i));
}

// Measure and Stack both ask this and need the same flag; otherwise the row's length would not
// match the children placed.
bool Takes(const engine::Transform* child, bool skipIgnored) {
    if (!child || !child->gameObject()->activeSelf()) return false;
    return !skipIgnored || !child->gameObject()->GetComponent<IgnoreLayout>();
}

// The box is in the parent's space, as the child's local position is, so the two can be subtracted
// from each other.
engine::Bounds Box(const engine::Transform& parent, const engine::Transform& child) {
    return engine::ui::WidgetBounds::CalculateRelative(parent, child, false);
}

void SetLocalX(engine::Transform& t, float x) {
    engine::Vector3 p = t.localPosition();
    p.x = x;
    t.SetLocalPosition(p);
}

void SetLocalY(engine::Transform& t, float y) {
    engine::Vector3 p = t.localPosition();
    p.y = y;
    t.SetLocalPosition(p);
}

// The pivot need not be the box's centre. A child at x 10 whose box has centre 12 and half width
// 5, asked for edge 0, goes to 0 + (10 - 12) + 5 = 3; the box moves by -7 and spans 0 to 10.
void PlaceLeftEdge(engine::Transform& child, const engine::Bounds& box, float x) {
    SetLocalX(child, x + (child.localPosition().x - box.center().x) + box.extents().x);
}

// The same child asked for right edge 0 goes to 0 - 5 - (12 - 10) = -7, and its box spans -10 to
// 0.
void PlaceRightEdge(engine::Transform& child, const engine::Bounds& box, float x) {
    SetLocalX(child, x - box.extents().x - (box.center().x - child.localPosition().x));
}

// With y pointing up, the box hangs below its top edge: position 4, centre 6, half height 3 and
// edge 0 give -5, and the box spans -6 to 0.
void PlaceTopEdge(engine::Transform& child, const engine::Bounds& box, float y) {
    SetLocalY(child, y - box.extents().y - (box.center().y - child.localPosition().y));
}

// The same child standing on edge 0 goes to 0 + 3 - (6 - 4) = 1, and its box spans 0 to 6.
void PlaceBottomEdge(engine::Transform& child, const engine::Bounds& box, float y) {
    SetLocalY(child, y + box.extents().y - (box.center().y - child.localPosition().y));
}

// The sum of the participating children's box widths (or heights) and their number.
struct Row {
    float length = 0;
    int32_t count = 0;
};

Row Measure(std::span<engine::Transform* const> children, engine::Transform& parent, bool skipIgnored,
            bool horizontal) {
    Row row;
    for (engine::Transform* child : children) {
        if (!Takes(child, skipIgnored)) continue;
        const engine::Bounds box = Box(parent, *child);
        // Extents are half sizes, hence the doubling.
        row.length += 2 * (horizontal ? box.extents().x : box.extents().y);
        ++row.count;
    }
    return row;
}

// Padding lies only between children: three with widths adding up to 60 and a padding of 10 give
// 80. With no children the result is -padding.
float Length(const Row& row, float padding) {
    return row.length + static_cast<float>(row.count - 1) * padding;
}

// Places the participating children one after another from `edge`: `place` puts a
// child's leading edge there, then the edge moves on by its box's width (or height)
// and the padding, rightward or upward when `increasing`, else leftward or downward.
template <class Children>
void Stack(const Children& children, engine::Transform& parent, bool skipIgnored, bool horizontal, float edge,
           float padding, bool increasing, void (*place)(engine::Transform&, const engine::Bounds&, float)) {
    for (engine::Transform* child : children) {
        if (!Takes(child, skipIgnored)) continue;
        // Measured just before the child moves, because the place functions rely on the box and
        // the local position belonging together.
        const engine::Bounds box = Box(parent, *child);
        place(*child, box, edge);
        const float step = 2 * (horizontal ? box.extents().x : box.extents().y) + padding;
        if (increasing)
            edge += step;
        else
            edge -= step;
    }
}

// The children last to first. (std::views::reverse over a span does not build with
// clang 14 on libstdc++ 12, the fuzzing build's pair.)
struct LastToFirst {
    std::span<engine::Transform* const> children;
    auto begin() const { return children.rbegin(); }
    auto end() const { return children.rend(); }
};

// The children from 0 in reading order (rightward, downward) when `forward`, else
// the last ending at 0; their row's length.
float FromZero(std::span<engine::Transform* const> children, engine::Transform& parent, float padding, bool horizontal,
               bool forward) {
    // Children marked with IgnoreLayout do take part here. The absolute value matters when a
    // negative padding outweighs the boxes: two of width 10 with padding -30 give -10, returned as
    // 10.
    const float length = std::fabs(Length(Measure(children, parent, false, horizontal), padding));
    // `horizontal` doubles as the direction, since reading order increases x but decreases y. For
    // widths 20 and 30 with padding 10, forward puts the left edges at 0 and 30; backward puts the
    // last child's right edge at 0 and the first one's at -40.
    if (forward)
        Stack(children, parent, false, horizontal, 0.0f, padding, horizontal,
              horizontal ? PlaceLeftEdge : PlaceTopEdge);
    else
        Stack(LastToFirst{children}, parent, false, horizontal, 0.0f, padding, !horizontal,
              horizontal ? PlaceRightEdge : PlaceBottomEdge);
    return length;
}

// `arrange` over the children of `t`, in a list lent for the call.
template <class... Flags>
float OverChildren(engine::Transform& t, float padding,
                   float (*arrange)(std::span<engine::Transform* const>, float, engine::Transform&, Flags...),
                   Flags... flags) {
    // The list goes back when this call ends, so `arrange` must not keep the span.
    NestedScratch<engine::Transform*> children;
    ChildrenOf(t, *children);
    return arrange(*children, padding, t, flags...);
}

// The walk starts at the transform itself and does not stop at the widget being sized, so a mark
// on that widget or above it counts too.
bool IgnoredUpToTheRoot(const engine::Transform* t) {
    for (; t; t = t->parent())
        if (t->gameObject()->GetComponent<IgnoreLayout>()) return true;
    return false;
}

} // namespace

float UIExtensions::CenterChildrenHorizontally(engine::Transform& t, float padding) {
    // The parameter type in OverChildren selects the list overload, so this does not call itself.
    return OverChildren(t, padding, &UIExtensions::CenterChildrenHorizontally);
}

float UIExtensions::CenterChildrenHorizontally(std::span<engine::Transform* const> children, float padding,
                                               engine::Transform& parent) {
    // Children marked with IgnoreLayout are neither measured nor moved. Widths 20 and 30 with
    // padding 10 make 60, with left edges at -30 and 0.
    const float width = Length(Measure(children, parent, true, true), padding);
    Stack(children, parent, true, true, -width / 2, padding, true, PlaceLeftEdge);
    return width;
}

float UIExtensions::AlignChildrenHorizontally(engine::Transform& t, float padding, bool leftAligned) {
    return OverChildren(t, padding, &UIExtensions::AlignChildrenHorizontally, leftAligned);
}

float UIExtensions::AlignChildrenHorizontally(std::span<engine::Transform* const> children, float padding,
                                              engine::Transform& parent, bool leftAligned) {
    // Not left aligned means that the last child ends at 0; the order from left to right stays the
    // same.
    return FromZero(children, parent, padding, true, leftAligned);
}

float UIExtensions::CenterChildrenVertically(engine::Transform& t, float padding) {
    return OverChildren(t, padding, &UIExtensions::CenterChildrenVertically);
}

float UIExtensions::CenterChildrenVertically(std::span<engine::Transform* const> children, float padding,
                                             engine::Transform& parent) {
    // Unlike the horizontal version, this one includes children marked with IgnoreLayout. Heights
    // 20 and 30 with padding 10 put the top edges at 30 and 0.
    const float height = Length(Measure(children, parent, false, false), padding);
    Stack(children, parent, false, false, height / 2, padding, false, PlaceTopEdge);
    return height;
}

float UIExtensions::AlignChildrenVertically(engine::Transform& t, float padding, bool downAlign) {
    return OverChildren(t, padding, &UIExtensions::AlignChildrenVertically, downAlign);
}

float UIExtensions::AlignChildrenVertically(std::span<engine::Transform* const> children, float padding,
                                            engine::Transform& parent, bool downAlign) {
    // With downAlign the first child's top is at 0 and the rest follow below; without it the last
    // child's bottom is at 0 and the others stand above it.
    return FromZero(children, parent, padding, false, downAlign);
}

float UIExtensions::CenterTransformsHorizontalFixedWidth(std::span<engine::Transform* const> transforms, float width,
                                                         float padding) {
    int32_t count = 0;
    for (engine::Transform* t : transforms)
        count += Takes(t, false) ? 1 : 0;
    // No boxes are measured: each active transform counts as `width`, and x is the middle of its
    // slot. Three of width 100 with padding 10 make 320 and go to -110, 0 and 110. Inactive ones
    // leave no gap.
    const float total = static_cast<float>(count) * width + static_cast<float>(count - 1) * padding;
    float x = width / 2 - total / 2;
    for (engine::Transform* t : transforms) {
        if (!Takes(t, false)) continue;
        SetLocalX(*t, x);
        x += width + padding;
    }
    return total;
}

void UIExtensions::CenterAlignOnZero(engine::ui::Grid& grid) {
    const engine::Transform* t = grid.transform();
    int32_t count = 0;
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->activeSelf() || !grid.hideInactive) ++count;
    // The grid itself moves, not its children. All counted cells are taken as one row with the
    // first cell's centre at the grid's origin: five cells of 100 give -200.
    SetLocalX(*grid.transform(), -static_cast<float>(count - 1) * grid.cellWidth / 2);
}

void UIExtensions::CenterAlignOnZero(engine::ui::Table& table) {
    const engine::Transform* t = table.transform();
    float sum = 0, tallest = 0;
    int32_t count = 0;
    for (int32_t i = 0; i < t->childCount(); ++i) {
        const engine::Transform* child = t->GetChild(i);
        if (!child->gameObject()->activeSelf() && table.hideInactive) continue;
        // Each child is measured in its own space, so where it stands in the table does not
        // matter.
        const engine::Bounds box = engine::ui::WidgetBounds::CalculateRelative(*child, *child, !table.hideInactive);
        sum += box.size().x;
        tallest = std::max(tallest, box.size().y);
        ++count;
    }
    const float padding = table.padding.x;
    const engine::Vector3 p = t->localPosition();
    // Padding lies on both sides of every cell. Widths 100 and 60 with padding 5 give -(160 + 10)
    // / 2 - 5 = -90, and a tallest cell of 40 puts y at 20.
    table.transform()->SetLocalPosition(
        {-(sum + static_cast<float>(count - 1) * 2 * padding) / 2 - padding, tallest / 2, p.z});
}

void UIExtensions::SizeWidgetToChildren(engine::ui::Widget& w, bool recenter) {
    engine::Transform* own = w.transform();
    std::vector<engine::ui::Widget*> widgets;
    w.gameObject()->GetComponentsInChildren<engine::ui::Widget>(widgets, false);
    bool any = false;
    engine::Bounds box;
    for (const engine::ui::Widget* widget : widgets) {
        // The widget itself is left out, as its old size would otherwise keep it from ever
        // shrinking.
        if (widget == &w || !widget->isActiveAndEnabled() || IgnoredUpToTheRoot(widget->transform())) continue;
        for (const engine::Vector3& corner : widget->worldCorners()) {
            const engine::Vector3 local = engine::ui::WorldToLocal(*own, corner);
            if (!any) {
                // The box starts at the first corner found, so it does not take in a point that
                // belongs to no widget, such as the origin.
                box = engine::Bounds(local, engine::Vector3::zero());
                any = true;
            } else {
                box.Encapsulate(local);
            }
        }
    }
    // With nothing to enclose, the widget keeps its size and place.
    if (!any) return;
    w.SetDimensions(BoundsExtensions::GetWidth(box), BoundsExtensions::GetHeight(box));
    if (!recenter) return;
    const engine::Vector3 centre = box.center();
    // The widget moves onto the box's centre and the direct children move back by as much, so they
    // stay where they were on screen: a centre of (30, -10) shifts them by (-30, 10). This relies
    // on the widget having no scale or turn of its own, as the centre is in its local space.
    MoveWidget(w, centre.x, centre.y);
    for (int32_t i = 0; i < own->childCount(); ++i) {
        engine::Transform* child = own->GetChild(i);
        if (auto* childWidget = child->gameObject()->GetComponent<engine::ui::Widget>())
            MoveWidget(*childWidget, -centre.x, -centre.y);
        else
            child->SetLocalPosition(child->localPosition() - centre);
    }
}

// The box must be measured in the parent's space and before the child is moved.
void UIExtensions::SetLeftEdge(engine::Transform& child, const engine::Bounds& box, float x) {
    PlaceLeftEdge(child, box, x);
}

void UIExtensions::SetTopEdge(engine::Transform& child, const engine::Bounds& box, float y) {
    PlaceTopEdge(child, box, y);
}

void UIExtensions::MoveWidget(engine::ui::Widget& w, float x, float y) {
    engine::Transform* t = w.transform();
    t->SetLocalPosition(t->localPosition() + engine::Vector3{x, y, 0});
    // Anchors that are set take the same shift, so that their offsets agree with the new position:
    // a left offset of 10 moved by 5 becomes 15.
    if (w.leftAnchor.isSet()) w.leftAnchor.absolute += x;
    if (w.rightAnchor.isSet()) w.rightAnchor.absolute += x;
    if (w.bottomAnchor.isSet()) w.bottomAnchor.absolute += y;
    if (w.topAnchor.isSet()) w.topAnchor.absolute += y;
}

} // namespace Tessal::Common::Extensions
