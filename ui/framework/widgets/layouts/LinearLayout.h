#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "ui/framework/widgets/layouts/WeightList.h"

#include <cstdint>

// Lines the widgets of its object's direct children up in one row centred on the
// object, `_horizontalSpacing` apart; inactive children keep their places and take
// no room. With horizontal weights the children share the layout widget's width
// (less the spacing between all children) by their proportions, whole units each,
// and their touch areas follow; weights that give the active children nothing to
// share leave the widths alone. Every child needs a widget. The weights are synced
// with the children when the layout is created; it lays out each frame unless it is
// updated manually (UpdateChildren).

namespace UI::Generic::Layout {

class LinearLayout : public engine::Behaviour {
public:
    bool _updateManually = true;
    int32_t _horizontalSpacing = 0;
    bool _useHorizontalWeights = false;
    WeightList _layoutWeights;

    LinearLayout() = default;
    LinearLayout(const LinearLayout&) = default;

    WeightList& LayoutWeights() { return _layoutWeights; }
    void UpdateChildren();
    // Applies the anchors of the widget and of every widget beneath it.
    static void UpdateWidgetAnchors(engine::ui::Widget& widget);

    void Awake() override;
    void Update() override;

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void ApplyWeights(int32_t layoutWidth);
};

} // namespace UI::Generic::Layout
