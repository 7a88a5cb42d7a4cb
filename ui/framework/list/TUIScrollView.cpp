/*
 * Reports the linked list view's virtual box as the content's bounds, or the toolkit's own bounds
 * when no list view is linked, and decides from them whether a drag may move the panel.
 */
#include "ui/framework/list/TUIScrollView.h"

#include "engine/math/Vector4.h"
#include "engine/ui/core/Panel.h"
#include "ui/framework/list/ScrollView.h"

namespace UI::TScrollView {

engine::Bounds TUIScrollView::bounds() {
    if (const UI::TScrollView::ScrollView* list = scrollView.get()) return list->listViewBounds();
    return engine::ui::ScrollView::bounds();
}

bool TUIScrollView::shouldMove() {
    if (!disableDragIfFits) return true;
    const engine::ui::Panel* p = panel();
    if (!p) return false;
    const engine::Vector4 clip = p->finalClipRegion();
    const engine::Vector3 size = bounds().size();
    // Strictly smaller: content exactly as wide as the clip does not move.
    if (canMoveHorizontally() && clip.z < size.x) return true;
    if (!canMoveVertically()) return false;
    return clip.w < size.y;
}

ENGINE_REMAP_REFERENCES(TUIScrollView, engine::ui::ScrollView)

} // namespace UI::TScrollView
