/*
 * Chooses between two pairs of label colours by the collider's enabled flag, read afresh at each
 * Refresh. The active pair can be captured from the label itself.
 */
#include "ui/framework/widgets/buttons/ButtonText.h"

#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"

namespace UI::Generic {

ENGINE_REMAP_REFERENCES(ButtonText, engine::Behaviour)

void ButtonText::Refresh() {
    engine::ui::Label* label = _label.get();
    const engine::ui::BoxCollider* collider = _collider.get();
    // Both references are needed; with either one missing the label keeps its colours.
    if (!label || !collider) return;
    const bool active = collider->enabled();
    label->SetColor(active ? _activeColor : _inactiveColor);
    label->SetEffectColor(active ? _activeEffectColor : _inactiveEffectColor);
}

void ButtonText::TakeActiveColorsFromLabel() {
    if (const engine::ui::Label* label = _label.get()) {
        _activeColor = label->color();
        _activeEffectColor = label->effectColor();
    }
}

} // namespace UI::Generic
