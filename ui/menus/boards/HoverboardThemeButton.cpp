/*
 * Dresses one theme button from what the theme row hands it and passes a press on as the index
 * stored by InitButton.
 */
#include "ui/menus/boards/HoverboardThemeButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/helpers/RefParts.h"

namespace UI::Screens::BoardScreenInternal {

namespace {

using refparts::SetActive;

} // namespace

ENGINE_REMAP_REFERENCES(HoverboardThemeButton, engine::Behaviour)

void HoverboardThemeButton::InitButton(const std::string& iconName, engine::Color32 bgColor, engine::Color32 iconColor,
                                       int32_t index) {
    if (engine::ui::Sprite* icon = _icon.get()) {
        // An empty name keeps the sprite already there; the theme row passes one for the plain
        // board.
        if (!iconName.empty()) icon->SetSpriteName(iconName);
        icon->MakePixelPerfect();
        icon->SetColor(engine::Color(iconColor));
    }
    if (engine::ui::Sprite* background = _background.get()) background->SetColor(engine::Color(bgColor));
    _themeIndex = index;
}

void HoverboardThemeButton::SetActiveBubbles(bool enableGiftBuble, bool enableNewBuble) {
    SetActive(giftBuble, enableGiftBuble);
    SetActive(newBuble, enableNewBuble);
}

void HoverboardThemeButton::SetCurrentState(ThemeState newState) {
    _state = newState;
    // At most one of the three marks shows; NotOwned and BundleState show none.
    SetActive(_lockIcon, newState == ThemeState::NotPurchaseable);
    SetActive(selectedCircle, newState == ThemeState::OwnedAndActive);
    SetActive(ownedCircle, newState == ThemeState::OwnedAndInactive);
}

void HoverboardThemeButton::ButtonPressed() {
    // Hidden before the listeners run; a press leaves the gift bubble alone.
    if (engine::GameObject* bubble = newBuble.get(); bubble && bubble->activeSelf()) bubble->SetActive(false);
    OnPress.Invoke(_themeIndex);
}

} // namespace UI::Screens::BoardScreenInternal
