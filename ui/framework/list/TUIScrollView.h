#pragma once
#include "engine/math/Bounds.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/ui/controls/ScrollView.h"

// The toolkit's drag scroll view for a list view: it clamps and springs against the
// list view's virtual box of the whole list instead of the live cells, and with
// disableDragIfFits it lets a drag move the list only when that box is larger than
// the clip region along an axis it may move on.
namespace UI::TScrollView {

class ScrollView;

class TUIScrollView : public engine::ui::ScrollView {
public:
    engine::Ref<UI::TScrollView::ScrollView> scrollView;

    TUIScrollView() = default;
    TUIScrollView(const TUIScrollView&) = default;

    engine::Bounds bounds() override;
    bool shouldMove() override;

protected:
    ENGINE_REFERENCES(TUIScrollView, scrollView);
};

} // namespace UI::TScrollView
