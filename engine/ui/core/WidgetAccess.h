#pragma once
// The toolkit's access to a widget's settling; only the toolkit's own sources
// include this.
#include "engine/ui/core/Widget.h"

#include <cstdint>

namespace engine::ui {

struct WidgetAccess {
    // Settles the widget's anchors in this pass of the settle (once per pass).
    static void Settle(Widget& widget, uint64_t pass) { widget.SettleAnchors(pass); }
    // Brings an anchor target up to date before a widget measures against it.
    static void SettleFirst(Widget& widget, bool settling, uint64_t pass) {
        if (!widget.isAnchored()) return;
        if (settling)
            widget.SettleAnchors(pass);
        else if (widget.m_updateAnchors == AnchorUpdate::OnUpdate || widget.m_anchorsDue)
            widget.UpdateAnchors();
    }
};

} // namespace engine::ui
