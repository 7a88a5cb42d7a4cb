/*
 * Stacks the children in a column by the chosen alignment and, with autosize on, fits the
 * background widget to the height that the stacking measured.
 */
#include "ui/framework/widgets/layouts/VerticalLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "foundation/extensions/NumberExtensions.h"
#include "ui/framework/extensions/UIExtensions.h"
#include "ui/framework/widgets/layouts/LabelSnap.h"

#include <algorithm>

namespace UI::Generic::Layout {

using Tessal::Common::Extensions::NumberExtensions;
using Tessal::Common::Extensions::UIExtensions;

void VerticalLayout::Align_Internal() {
    if (IsDestroyRequested()) return;
    RebuildPanel();
    _calculatedHeight = 0.0f;
    LabelSnap snap;
    // Labels shrink before the children are placed, so the column is measured with the shrunken
    // heights; Restore follows once the placing is done.
    if (_snapToLabelContent) snap.Shrink(*gameObject(), false, engine::ui::Overflow::ResizeHeight);
    const float gap = static_cast<float>(padding);
    switch (alignment) {
    case VerticalAlignment::Center:
        _calculatedHeight = UIExtensions::CenterChildrenVertically(*transform(), gap);
        break;
    case VerticalAlignment::Down:
        _calculatedHeight = UIExtensions::AlignChildrenVertically(*transform(), gap, true);
        break;
    case VerticalAlignment::Up:
        _calculatedHeight = UIExtensions::AlignChildrenVertically(*transform(), gap, false);
        break;
    }
    snap.Restore();
    engine::ui::Widget* widget = autosizeWidget ? Background() : nullptr;
    if (!widget) return;
    // The lower bound applies to the height here: a column of 90 with margin 20 and minimum 150
    // gives 150.
    _calculatedHeight = std::max(_calculatedHeight + autosizeWidgetMargin, autosizeWidgetMinWidth);
    widget->SetHeight(NumberExtensions::RoundToInt(_calculatedHeight));
    if (!adjustWidgetPosition || alignment == VerticalAlignment::Center) return;
    engine::Transform* t = widget->transform();
    engine::Vector3 p = t->localPosition();
    // Half the height moves the background over the column: at height 200, Down gives y = -100 and
    // Up gives y = 100.
    p.y = alignment == VerticalAlignment::Down ? -_calculatedHeight / 2 : _calculatedHeight / 2;
    t->SetLocalPosition(p);
}

} // namespace UI::Generic::Layout
