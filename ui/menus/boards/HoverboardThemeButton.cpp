#include "ui/menus/boards/HoverboardThemeButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Sprite.h"

namespace UI::Screens::BoardScreenInternal {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}

} // namespace

ENGINE_REMAP_REFERENCES(HoverboardThemeButton, engine::Behaviour)

void HoverboardThemeButton::InitButton(const std::string& iconName, engine::Color32 bgColor, engine::Color32 iconColor,
                                       int32_t index) {
    if (engine::ui::Sprite* icon = _icon.get()) {
        if (!iconName.empty()) icon->SetSpriteName(iconName);
        icon->MakePixelPerfect();
        icon->SetColor(engine::Color(iconColor));
    }
    if (engine::ui::Sprite* background = _background.get()) background->SetColor(engine::Color(bgColor));
    _themeIndex = index;
}

void HoverboardThemeButton::SetActiveBubbles(bool enableGiftBuble, bool enableNewBuble) {
    Show(giftBuble, enableGiftBuble);
    Show(newBuble, enableNewBuble);
}

void HoverboardThemeButton::SetCurrentState(ThemeState newState) {
    _state = newState;
    Show(_lockIcon, newState == ThemeState::NotPurchaseable);
    Show(selectedCircle, newState == ThemeState::OwnedAndActive);
    Show(ownedCircle, newState == ThemeState::OwnedAndInactive);
}

void HoverboardThemeButton::ButtonPressed() {
    if (engine::GameObject* bubble = newBuble.get(); bubble && bubble->activeSelf()) bubble->SetActive(false);
    OnPress.Invoke(_themeIndex);
}

} // namespace UI::Screens::BoardScreenInternal
