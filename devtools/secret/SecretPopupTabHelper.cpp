/*
 * Paints a bar of four tabs so that one looks chosen. Every change first gives all tabs the
 * inactive look and then lights the requested one, so no earlier choice has to be remembered.
 */
#include "devtools/secret/SecretPopupTabHelper.h"

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"

namespace DevTools {

namespace {

constexpr engine::Color Bytes(int r, int g, int b, int a) {
    // Maps byte channels to floats from 0 to 1; 103, for instance, becomes about 0.404.
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

constexpr engine::Color kActiveColor = Bytes(28, 103, 156, 255);
constexpr engine::Color kActiveEffectColor = Bytes(255, 255, 255, 255);
constexpr engine::Color kInactiveColor = Bytes(255, 255, 255, 255);
constexpr engine::Color kInactiveEffectColor = Bytes(0, 0, 0, 255);

} // namespace

ENGINE_REMAP_REFERENCES(SecretPopupTabHelper, engine::Behaviour)

void SecretPopupTabHelper::Awake() {
    SetTabActivation(Tabs::Tab1);
}

void SecretPopupTabHelper::SetTabActivation(Tabs chosen) {
    for (Tab& tab : tabs)
        SetActive(tab, false);
    // The enum value is used directly as an array index, so it must stay within 0 to 3.
    SetActive(tabs[static_cast<size_t>(chosen)], true);
}

void SecretPopupTabHelper::SetActive(Tab& tab, bool active) {
    // Each reference is tested separately, so a tab lacking one part still switches the others.
    if (engine::GameObject* background = tab.activeBackground.get()) background->SetActive(active);
    if (engine::GameObject* background = tab.inactiveBackground.get()) background->SetActive(!active);
    if (engine::ui::Label* label = tab.label.get()) {
        label->SetColor(active ? kActiveColor : kInactiveColor);
        label->SetEffectColor(active ? kActiveEffectColor : kInactiveEffectColor);
    }
}

} // namespace DevTools
