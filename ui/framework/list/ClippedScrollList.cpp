/*
 * Equips one object as a scrolling list: a widget of the given size, a panel clipping to that
 * size, the recycling view, and the drag component that moves the view but is left out of the
 * returned parts.
 */
#include "ui/framework/list/ClippedScrollList.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "ui/framework/list/TUIScrollView.h"

namespace uitemplate {

ScrollListParts ClippedScrollList(engine::GameObject& list, int32_t width, int32_t height, int32_t depth,
                                  UI::TScrollView::ScrollView::Arrangement arrangement) {
    ScrollListParts parts;
    parts.area = list.AddComponent<engine::ui::Widget>();
    parts.area->SetDimensions(width, height);
    parts.clip = list.AddComponent<engine::ui::Panel>();
    parts.clip->SetDepth(depth);
    parts.clip->SetClipping(engine::ui::Clipping::Clip);
    parts.clip->SetBaseClipRegion({0, 0, static_cast<float>(width), static_cast<float>(height)});
    auto* drag = list.AddComponent<UI::TScrollView::TUIScrollView>();
    parts.view = list.AddComponent<UI::TScrollView::ScrollView>();
    parts.view->_arrangement = arrangement;
    // The drag component is added before the view exists, so the two can be linked only here.
    drag->scrollView = parts.view;
    return parts;
}

} // namespace uitemplate
