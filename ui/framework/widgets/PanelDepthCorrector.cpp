#include "ui/framework/widgets/PanelDepthCorrector.h"

#include "engine/ui/core/Panel.h"
#include "foundation/scheduling/timers/Timer.h"

namespace UI::Generic {

void PanelDepthCorrector::OnInstantiated(const engine::CloneMap& map) {
    map.Remap(_targetPanel);
}

void PanelDepthCorrector::CorrectNow() {
    engine::Ref<PanelDepthCorrector> self(this);
    Tessal::Common::Timer::Timer::ExecuteNextFrame([self] {
        if (PanelDepthCorrector* corrector = self.get()) corrector->Correct();
    });
}

void PanelDepthCorrector::Correct() {
    engine::ui::Panel* target = _targetPanel.get();
    if (!target) return;
    if (const engine::ui::Panel* parent = target->parentPanel()) target->SetDepth(parent->depth() + 1);
}

} // namespace UI::Generic
