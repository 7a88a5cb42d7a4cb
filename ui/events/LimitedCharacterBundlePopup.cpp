#include "ui/events/LimitedCharacterBundlePopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/characters/UICharacterThemeShifter.h"

void LimitedCharacterBundlePopup::OnInstantiated(const engine::CloneMap& map) {
    LimitedCharacterPopup::OnInstantiated(map);
    bundle.Remap(map);
}

void LimitedCharacterBundlePopup::Init() {
    LimitedCharacterPopup::Init();
    CharacterSelectButton* button = _characterSelectButton.get();
    bundle.Init(button ? button->gameObject()->GetComponent<engine::ui::Widget>() : nullptr);
}

void LimitedCharacterBundlePopup::Show() {
    LimitedCharacterPopup::Show();
    bundle.Show();
}
