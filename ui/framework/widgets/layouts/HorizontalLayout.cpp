/*
 * Arranges children in a row and can then fit a background widget to the measured width. The work
 * runs in a fixed order: settle the panel, shrink labels if asked, place the children, restore the
 * labels, then size and place the background. The base class decides when this happens and reads
 * the width back from _calculatedWidth.
 */
#include "ui/framework/widgets/layouts/HorizontalLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "foundation/extensions/NumberExtensions.h"
#include "foundation/logging/SDebug.h"
#include "ui/framework/extensions/UIExtensions.h"
#include "ui/framework/widgets/layouts/LabelSnap.h"

#include <algorithm>
#include <exception>

namespace UI::Generic::Layout {

using Tessal::Common::Extensions::NumberExtensions;
using Tessal::Common::Extensions::UIExtensions;

namespace {

// The pivot of the same row, centred horizontally.
engine::ui::Pivot CentredInItsRow(engine::ui::Pivot pivot) {
    switch (pivot) {
    case engine::ui::Pivot::TopLeft:
    case engine::ui::Pivot::Top:
    case engine::ui::Pivot::TopRight:
        return engine::ui::Pivot::Top;
    case engine::ui::Pivot::BottomLeft:
    case engine::ui::Pivot::Bottom:
    case engine::ui::Pivot::BottomRight:
        return engine::ui::Pivot::Bottom;
    // Pivots outside the top and bottom rows belong to the middle one.
    default:
        return engine::ui::Pivot::Center;
    }
}

} // namespace

void HorizontalLayout::Align_Internal() {
    if (IsDestroyRequested()) return;
    try {
        // Settles the widgets first, because the steps below measure them.
        RebuildPanel();
        _calculatedWidth = 0.0f;
        LabelSnap snap;
        // Labels that resize freely already fit their text, so they are the ones left out.
        if (_snapToLabelContent) snap.Shrink(*gameObject(), true, engine::ui::Overflow::ResizeFreely);
        const float gap = static_cast<float>(padding);
        switch (alignment) {
        case HorizontalAlignment::Center:
            _calculatedWidth = UIExtensions::CenterChildrenHorizontally(*transform(), gap);
            break;
        case HorizontalAlignment::Left:
            _calculatedWidth = UIExtensions::AlignChildrenHorizontally(*transform(), gap, true);
            break;
        case HorizontalAlignment::Right:
            _calculatedWidth = UIExtensions::AlignChildrenHorizontally(*transform(), gap, false);
            break;
        }
        // Has to follow the placement: the row is spaced by printed widths, and the labels get
        // their own widths back without moving their neighbours.
        snap.Restore();
        engine::ui::Widget* widget = autosizeWidget ? Background() : nullptr;
        if (!widget) return;
        // The margin is added once for the whole row, then the minimum applies: a row of 180 with
        // margin 20 and minimum 150 gives 200.
        _calculatedWidth = std::max(_calculatedWidth + autosizeWidgetMargin, autosizeWidgetMinWidth);
        widget->SetWidth(NumberExtensions::RoundToInt(_calculatedWidth));
        if (!adjustWidgetPosition) return;
        // The x values below are centres, so the pivot must be centred before they are set.
        widget->SetPivot(CentredInItsRow(widget->pivot()));
        engine::Transform* t = widget->transform();
        engine::Vector3 p = t->localPosition();
        switch (alignment) {
        case HorizontalAlignment::Right:
            // Half the width to the left of 0 puts the right edge at 0: a width of 200 gives x =
            // -100, and Left mirrors it with 100.
            p.x = -_calculatedWidth / 2;
            break;
        case HorizontalAlignment::Left:
            p.x = _calculatedWidth / 2;
            break;
        case HorizontalAlignment::Center: {
            p.x = 0.0f;
            // A centred row also moves the layout's own object to x = 0, keeping y and z.
            engine::Vector3 own = transform()->localPosition();
            own.x = 0.0f;
            transform()->SetLocalPosition(own);
            break;
        }
        }
        t->SetLocalPosition(p);
    } catch (const std::exception& e) {
        // The engine keeps no stack of a caught exception.
        SDebug::LogErrorFormat(this, "Exception caught in HorizontalLayout.Align_Internal(): {0}\nStacktrace:\n{1}",
                               std::string(e.what()), std::string());
    }
}

} // namespace UI::Generic::Layout
