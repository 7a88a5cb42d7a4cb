/*
 * Sets a panel's depth to one above its parent panel's, a frame after CorrectNow asks. The queued
 * call holds a reference to the corrector and does nothing if that no longer resolves.
 */
#include "ui/framework/widgets/PanelDepthCorrector.h"

#include "engine/ui/core/Panel.h"
#include "foundation/scheduling/timers/Timer.h"

namespace UI::Generic {

ENGINE_REMAP_REFERENCES(PanelDepthCorrector, ExecutingBehaviour)

void PanelDepthCorrector::CorrectNow() {
    engine::Ref<PanelDepthCorrector> self(this);
    Tessal::Common::Timer::Timer::ExecuteNextFrame([self] {
        if (PanelDepthCorrector* corrector = self.get()) corrector->Correct();
    });
}

void PanelDepthCorrector::Correct() {
    engine::ui::Panel* target = _targetPanel.get();
    if (!target) return;
    // A parent at depth 10 gives 11; without a parent panel the depth stays.
    if (const engine::ui::Panel* parent = target->parentPanel()) target->SetDepth(parent->depth() + 1);
}

} // namespace UI::Generic
