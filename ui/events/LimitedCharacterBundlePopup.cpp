/*
 * Adds a bundle part to the single-character popup: Init and Show run the base step first, because
 * bundle.Init takes the widget of the select button that the base Init creates, or null when there
 * is no button.
 */
#include "ui/events/LimitedCharacterBundlePopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/characters/UICharacterThemeShifter.h"

ENGINE_REMAP_REFERENCES(LimitedCharacterBundlePopup, LimitedCharacterPopup)

void LimitedCharacterBundlePopup::Init() {
    LimitedCharacterPopup::Init();
    CharacterSelectButton* button = _characterSelectButton.get();
    bundle.Init(button ? button->gameObject()->GetComponent<engine::ui::Widget>() : nullptr);
}

void LimitedCharacterBundlePopup::Show() {
    LimitedCharacterPopup::Show();
    bundle.Show();
}
