#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/ui/input/PointerHandler.h"

// Put on content that a scroll view moves (cells, a background with a collider): its
// presses and drags go to the scroll view, the nearest one above when none is set.
namespace engine::ui {

class ScrollView;

class DragScrollView : public Behaviour, public IPointerHandler {
public:
    Ref<ScrollView> scrollView;

    DragScrollView() = default;
    DragScrollView(const DragScrollView&) = default;

    ScrollView* target();
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

protected:
    void OnInstantiated(const CloneMap& map) override;
};

} // namespace engine::ui
