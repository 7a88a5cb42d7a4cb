/*
 * Defers the depth change by a frame, then sets the target panel one above its parent.
 */
#include "ui/framework/widgets/sizing/PanelDepthCorrector.h"

#include "engine/ui/core/Panel.h"
#include "foundation/scheduling/timers/Timer.h"
#include "ui/framework/helpers/RefParts.h"

namespace UI::Generic {

ENGINE_REMAP_REFERENCES(PanelDepthCorrector, ExecutingBehaviour)

void PanelDepthCorrector::CorrectNow() {
    Tessal::Common::Timer::Timer::ExecuteNextFrame(refparts::WhileAlive<&PanelDepthCorrector::Correct>(*this));
}

void PanelDepthCorrector::Correct() {
    engine::ui::Panel* target = _targetPanel.get();
    if (!target) return;
    // A parent at depth 4 puts the target at 5; a panel without a parent keeps its depth.
    if (const engine::ui::Panel* parent = target->parentPanel()) target->SetDepth(parent->depth() + 1);
}

} // namespace UI::Generic
