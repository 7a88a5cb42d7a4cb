#pragma once
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/widgets/layouts/Layout.h"

// A grid from the top-left corner at the origin: rows left to right that break when
// the next child would pass the content area's width, or (fill vertically) columns
// top to bottom that break at its height, with gaps between. A child too big even for
// an empty row or column still opens a new one first.
namespace UI::Generic::Layout {

class TableLayout : public Layout {
public:
    // Gives the room; the widget on the layout's object when unset.
    engine::Ref<engine::ui::Widget> _contentArea;
    float _horizontalPadding = 0.0f;
    float _verticalPadding = 0.0f;
    bool _fillVertically = false;

    TableLayout() = default;
    TableLayout(const TableLayout&) = default;

protected:
    ENGINE_REFERENCES(TableLayout, _contentArea);
    void Align_Internal() override;
};

} // namespace UI::Generic::Layout
