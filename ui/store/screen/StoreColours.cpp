#include "ui/store/screen/StoreColours.h"

#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"

namespace UI::Store {

void Colour(engine::ui::Label* label, engine::Color color, engine::Color effect) {
    if (!label) return;
    label->SetColor(color);
    label->SetEffectColor(effect);
}

void Gradient(engine::ui::Sprite* sprite, engine::Color top, engine::Color bottom) {
    if (!sprite) return;
    sprite->SetApplyGradient(true);
    sprite->SetGradientTop(top);
    sprite->SetGradientBottom(bottom);
}

} // namespace UI::Store
