/*
 * Fills in a message and its colours and switches the whole object on or off.
 */
#include "ui/framework/helpers/UIExclusiveContainerHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"

ENGINE_REMAP_REFERENCES(UIExclusiveContainerHelper, engine::Behaviour)

void UIExclusiveContainerHelper::SetupExclusiveMessage(std::string message, engine::Color backgroundColor,
                                                       engine::Color textColor) {
    // The object is switched on before its parts are filled, and stays on even when both are
    // missing. Each part is checked alone, so a missing label does not keep the background from
    // its colour.
    Enable();
    if (engine::ui::Label* label = messageLabel.get()) {
        label->SetText(std::move(message));
        label->SetColor(textColor);
    }
    if (engine::ui::Sprite* background = messageBackground.get()) background->SetColor(backgroundColor);
}

void UIExclusiveContainerHelper::Enable() {
    gameObject()->SetActive(true);
}

void UIExclusiveContainerHelper::Disable() {
    gameObject()->SetActive(false);
}
