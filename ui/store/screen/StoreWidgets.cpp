#include "ui/store/screen/StoreWidgets.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"

namespace UI::Store {

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Show(engine::Component* widget, bool shown) {
    if (widget) widget->gameObject()->SetActive(shown);
}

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
