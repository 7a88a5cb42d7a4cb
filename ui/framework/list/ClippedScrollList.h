#pragma once
#include "engine/Forward.h"
#include "ui/framework/list/ScrollView.h"

#include <cstdint>

namespace uitemplate {

// A template's scrolling list: the widget of its size (which anchors may stretch), the
// panel that clips to it and the recycling view that dragging moves.
struct ScrollListParts {
    engine::ui::Widget* area = nullptr;
    engine::ui::Panel* clip = nullptr;
    UI::TScrollView::ScrollView* view = nullptr;
};

ScrollListParts ClippedScrollList(
    engine::GameObject& list, int32_t width, int32_t height, int32_t depth = 2,
    UI::TScrollView::ScrollView::Arrangement arrangement = UI::TScrollView::ScrollView::Arrangement::Vertical);

} // namespace uitemplate
