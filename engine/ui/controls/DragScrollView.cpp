/*
 * Forwards presses and drags to a scroll view while that view is active and enabled.
 */
#include "engine/ui/controls/DragScrollView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/controls/ScrollView.h"

namespace engine::ui {

void DragScrollView::OnInstantiated(const CloneMap& map) {
    map.Remap(scrollView);
}

ScrollView* DragScrollView::target() {
    // A view found above is kept for later events; if none is found, the next call searches again.
    if (!scrollView) scrollView = gameObject()->GetComponentInParent<ScrollView>();
    return scrollView.get();
}

void DragScrollView::OnPress(bool pressed) {
    ScrollView* view = target();
    if (view && view->isActiveAndEnabled()) view->Press(pressed);
}

void DragScrollView::OnDrag(Vector2 delta) {
    ScrollView* view = target();
    if (view && view->isActiveAndEnabled()) view->Drag(delta);
}

} // namespace engine::ui
