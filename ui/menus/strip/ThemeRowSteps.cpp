/*
 * Colours a theme row's marker and places cloned buttons along the row; neither function keeps
 * state.
 */
#include "ui/menus/strip/ThemeRowSteps.h"

#include "engine/math/Color.h"
#include "engine/ui/core/Widget.h"
#include "ui/framework/colors/GlobalColors.h"

#include <string>

namespace UI::Screens::ThemeRow {

void TintMarker(engine::Transform& marker) {
    // A marker without a widget keeps the colour it has.
    if (auto* sprite = marker.gameObject()->GetComponent<engine::ui::Widget>())
        sprite->SetColor(engine::Color(GlobalColors::CHARACTERS_CUSTOMIZATION_BASE_SKIN_ICON));
}

engine::GameObject* CloneButton(const engine::GameObject& templateButton, engine::Transform& parent,
                                engine::Vector3 spacing, size_t k, const char* suffix) {
    engine::GameObject* clone = engine::Instantiate(&templateButton, &parent, false);
    // Measured from the template, not from the last clone: with a spacing of 30 in x, k = 2 lands
    // 60 further on and is named "3" plus the suffix.
    clone->transform()->SetLocalPosition(templateButton.transform()->localPosition() + spacing * static_cast<float>(k));
    clone->transform()->SetLocalScale({1, 1, 1});
    clone->SetName(std::to_string(k + 1) + suffix);
    return clone;
}

} // namespace UI::Screens::ThemeRow
