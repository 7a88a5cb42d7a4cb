/*
 * Small helpers the store's views share to empty a parent and to set the look of buttons, labels
 * and sprites. Those that take a pointer return quietly on null, so callers can hand over an
 * optional widget without testing it; DestroyChildren takes a reference and needs a live parent.
 */
#include "ui/store/screen/StoreWidgets.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"

#include <cstdint>
#include <vector>

namespace UI::Store {

void DestroyChildren(engine::Transform& parent) {
    // Collected first: leaving the parent reorders its children.
    std::vector<engine::GameObject*> children;
    // Both the count and the indices would shift if children were detached inside this loop, and
    // some would be skipped.
    for (int32_t i = 0; i < parent.childCount(); ++i)
        children.push_back(parent.GetChild(i)->gameObject());
    for (engine::GameObject* child : children) {
        child->SetActive(false);
        // Detaching before the destroy means the parent no longer counts these children when the
        // function returns, so new ones can be added and laid out straight away.
        child->transform()->SetParent(nullptr, false);
        engine::Destroy(child);
    }
}

void ShowAvailable(UIButtonOverlayOff* button, bool available) {
    if (!button) return;
    if (available)
        button->GoToNormalState();
    else
        button->GoToNotAvailableState();
}

void Colour(engine::ui::Label* label, engine::Color color, engine::Color effect) {
    if (!label) return;
    label->SetColor(color);
    label->SetEffectColor(effect);
}

void Style(engine::ui::Label* label, std::string_view text, engine::Color color, engine::Color effect) {
    if (!label) return;
    label->SetText(text);
    label->SetColor(color);
    label->SetEffectColor(effect);
}

void Gradient(engine::ui::Sprite* sprite, engine::Color top, engine::Color bottom) {
    if (!sprite) return;
    // The two colours below are set whether or not the sprite already drew a gradient, so calling
    // this again simply recolours it.
    sprite->SetApplyGradient(true);
    sprite->SetGradientTop(top);
    sprite->SetGradientBottom(bottom);
}

} // namespace UI::Store
