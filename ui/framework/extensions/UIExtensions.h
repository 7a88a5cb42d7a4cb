#pragma once
#include "engine/Forward.h"
#include <cstdint>
#include <span>

// Rows and columns of a transform's children, grids and tables centred on their
// parent's origin, and a widget sized to the widgets inside it. A child takes part
// when its object is active itself; its box is the box of the active widgets under
// it, in the parent's space. Placing a child moves its transform so that its box
// lands where it should and keeps the offset between its origin and its box; the
// other coordinates stay. Each row and column form returns its length (a centred
// one with no child -padding, an aligned one padding). Main thread only.

namespace Tessal::Common::Extensions {

class UIExtensions {
public:
    // Centred on the parent's origin; children with IgnoreLayout are left out.
    static float CenterChildrenHorizontally(engine::Transform& t, float padding);
    static float CenterChildrenHorizontally(std::span<engine::Transform* const> children, float padding,
                                            engine::Transform& parent);
    // From x = 0 rightward, or (not leftAligned) the last child ending at x = 0.
    static float AlignChildrenHorizontally(engine::Transform& t, float padding, bool leftAligned);
    static float AlignChildrenHorizontally(std::span<engine::Transform* const> children, float padding,
                                           engine::Transform& parent, bool leftAligned);
    static float CenterChildrenVertically(engine::Transform& t, float padding);
    static float CenterChildrenVertically(std::span<engine::Transform* const> children, float padding,
                                          engine::Transform& parent);
    // From y = 0 downward, or (not downAlign) the last child's bottom at y = 0.
    static float AlignChildrenVertically(engine::Transform& t, float padding, bool downAlign);
    static float AlignChildrenVertically(std::span<engine::Transform* const> children, float padding,
                                         engine::Transform& parent, bool downAlign);
    // Local x set directly, `width` apart with `padding` between, centred on 0.
    static float CenterTransformsHorizontalFixedWidth(std::span<engine::Transform* const> transforms, float width,
                                                      float padding);

    static void CenterAlignOnZero(engine::ui::Grid& grid);
    static void CenterAlignOnZero(engine::ui::Table& table);

    // The widget takes the size of the active widgets beneath it (those with
    // IgnoreLayout on themselves or above left out); with recenter, it moves onto
    // their centre and its children move back, so nothing moves on screen.
    static void SizeWidgetToChildren(engine::ui::Widget& w, bool recenter = false);
    // Moves the child so that its box (in its parent's space) starts at x / at the top y.
    static void SetLeftEdge(engine::Transform& child, const engine::Bounds& box, float x);
    static void SetTopEdge(engine::Transform& child, const engine::Bounds& box, float y);
    // Moves a widget in its parent's space, its anchors with it.
    static void MoveWidget(engine::ui::Widget& w, float x, float y);
};

} // namespace Tessal::Common::Extensions
