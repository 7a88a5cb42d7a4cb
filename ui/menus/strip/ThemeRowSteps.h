#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <cstddef>
#include <vector>

// The steps the board and character screens' theme rows share: the spacing and the
// first custom button taken from the row's template, the marker's colour, a custom
// button cloned one spacing further on, and hiding the custom buttons.
namespace UI::Screens::ThemeRow {

// The spacing between the template's plain and custom buttons; the custom one, when
// it is a `Button`, is the row's first.
template <class Button>
void TakeTemplateButtons(const engine::GameObject& plain, engine::GameObject& custom, engine::Vector3& spacing,
                         std::vector<engine::Ref<Button>>& buttons) {
    spacing = custom.transform()->localPosition() - plain.transform()->localPosition();
    if (auto* first = custom.GetComponent<Button>()) buttons.push_back(engine::Ref<Button>(first));
}

// The marker of the chosen button wears the plain look's icon colour.
void TintMarker(engine::Transform& marker);

// The custom button `k` (from 0) cloned from the template under `parent`, `k` spacings
// beside it, at scale 1 and named "<k + 1><suffix>".
engine::GameObject* CloneButton(const engine::GameObject& templateButton, engine::Transform& parent,
                                engine::Vector3 spacing, size_t k, const char* suffix);

template <class Button>
void HideAll(const std::vector<engine::Ref<Button>>& buttons) {
    for (const engine::Ref<Button>& button : buttons)
        if (Button* b = button.get()) b->gameObject()->SetActive(false);
}

} // namespace UI::Screens::ThemeRow
