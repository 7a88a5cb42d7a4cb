/*
 * Decides when a layout arranges itself, while subclasses supply the arrangement in
 * Align_Internal. Requests come from the engine's callbacks according to the mode, from the
 * _alignNow flag, or from Align, whose repeat goes through a timer owned by the layout.
 */
#include "ui/framework/widgets/layouts/Layout.h"

#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "foundation/scheduling/timers/Timer.h"

namespace UI::Generic::Layout {

using Tessal::Common::Timer::Timer;

Layout::Layout() : _alignNextFrameRun(_alignNextFrame.intervalElapsed.Subscribe([this] { Align_Internal(); })) {}

// The copy subscribes to its own timer, since a shared subscription would arrange the source
// object. The panel and the calculated sizes are not copied, so the copy finds its own.
Layout::Layout(const Layout& other)
    : Behaviour(other), autosizeWidget(other.autosizeWidget), autosizeWidgetMargin(other.autosizeWidgetMargin),
      autosizeWidgetMinWidth(other.autosizeWidgetMinWidth), targetWidget(other.targetWidget),
      adjustWidgetPosition(other.adjustWidgetPosition), mode(other.mode), padding(other.padding),
      _alignNow(other._alignNow), _snapToLabelContent(other._snapToLabelContent),
      _alignNextFrameRun(_alignNextFrame.intervalElapsed.Subscribe([this] { Align_Internal(); })) {}

ENGINE_REMAP_BASE_REFERENCES(Layout, engine::Behaviour)

void Layout::Align(bool once) {
    Align_Internal();
    if (once) return;
    // A timer already waiting runs the one arrangement the next frame needs.
    _alignNextFrame.Start();
}

void Layout::SetToAlignModeForSpecifiedDuration(AlignMode alignMode, float duration) {
    mode = alignMode;
    // The delay can outlast the layout, so the callback holds a reference and checks it instead of
    // using this.
    engine::Ref<Layout> self(this);
    Timer::ExecuteWithDelay(duration, [self] {
        if (Layout* layout = self.get()) layout->mode = AlignMode::Off;
    });
}

void Layout::OnEnable() {
    if (mode == AlignMode::OnEnable && engine::Application::isPlaying()) Align_Internal();
}

void Layout::Start() {
    // With mode OnEnable this arranges in addition to the run in OnEnable.
    if (mode != AlignMode::Off && engine::Application::isPlaying()) Align_Internal();
}

void Layout::Update() {
    if (_alignNow) {
        // Cleared before arranging, so a request raised during the arrangement is kept for the
        // next Update.
        _alignNow = false;
        Align_Internal();
    }
    if (mode == AlignMode::OnUpdate) Align_Internal();
}

void Layout::LateUpdate() {
    if (mode == AlignMode::OnLateUpdate) Align_Internal();
}

engine::ui::Widget* Layout::Background() const {
    if (engine::ui::Widget* target = targetWidget.get()) return target;
    return GetComponent<engine::ui::Widget>();
}

void Layout::RebuildPanel() {
    // The search repeats while the reference is empty; once found, the panel is reused.
    if (!_panel) _panel = engine::Ref<engine::ui::Panel>(engine::ui::Panel::Find(transform()));
    if (engine::ui::Panel* panel = _panel.get()) panel->Rebuild();
}

} // namespace UI::Generic::Layout
