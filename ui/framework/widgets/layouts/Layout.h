#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/scheduling/timers/Timer.h"

#include <cstdint>

// Arranges the children of its object (a row, a column or a grid) and can size and
// place a background widget to the result, so that children whose size changes at
// run time (localized texts, amounts, icons switched on and off) stay evenly spaced.
// A child's extent is the box of the active widgets under it. By mode it arranges
// itself when enabled, every frame or after every frame's work, and once when it
// starts (any mode but Off). Align(false) arranges now and again on the next frame,
// for children whose size settles a frame later. Main thread only.

namespace UI::Generic::Layout {

class Layout : public engine::Behaviour {
public:
    enum class AlignMode : int32_t { Off = 0, OnEnable = 1, OnUpdate = 2, OnLateUpdate = 3 };

    bool autosizeWidget = false;
    float autosizeWidgetMargin = 0.0f;
    // The lower limit of the background's width (rows) or height (columns).
    float autosizeWidgetMinWidth = 0.0f;
    // The background; the widget on the layout's object when unset.
    engine::Ref<engine::ui::Widget> targetWidget;
    bool adjustWidgetPosition = true;
    AlignMode mode = AlignMode::Off;
    int32_t padding = 0;
    // Arrange in the next per-frame step (then cleared).
    bool _alignNow = false;
    // While arranging, labels shrink to their printed text (their widths come back after).
    bool _snapToLabelContent = false;

    void Align(bool once = false);
    // Arranges by the mode for the seconds (real time), then switches itself off.
    void SetToAlignModeForSpecifiedDuration(AlignMode alignMode, float duration);
    float calculatedHeight() const { return _calculatedHeight; }
    float calculateWidth() const { return _calculatedWidth; }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

protected:
    Layout();
    Layout(const Layout& other);
    ENGINE_REFERENCES(Layout, targetWidget);

    virtual void Align_Internal() {}
    // The background to size: targetWidget, else the object's own widget.
    engine::ui::Widget* Background() const;
    // The nearest panel above (found once), asked to settle its widgets.
    void RebuildPanel();

    engine::Ref<engine::ui::Panel> _panel;
    float _calculatedHeight = 0.0f;
    float _calculatedWidth = 0.0f;

private:
    // The next frame's arrangement after Align: one timer per layout, started again
    // each time, so that showing a banner takes nothing from the heap.
    Tessal::Common::Timer::Timer _alignNextFrame{0.0f, true};
    engine::Subscription _alignNextFrameRun;
};

} // namespace UI::Generic::Layout
