/*
 * Runs the limited board popup's own set-up and showing first, then those of the duo parts on top.
 */
#include "ui/events/LimitedBoardBundlePopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/boards/BoardSelectButton.h"
#include "ui/menus/boards/UIHoverboardThemeShifter.h"

ENGINE_REMAP_REFERENCES(LimitedBoardBundlePopup, LimitedBoardPopup)

void LimitedBoardBundlePopup::Init() {
    LimitedBoardPopup::Init();
    // The base Init has just placed this button; without one, the duo parts receive null in its
    // place.
    BoardSelectButton* button = _boardSelectButton.get();
    bundle.Init(button ? button->gameObject()->GetComponent<engine::ui::Widget>() : nullptr);
}

void LimitedBoardBundlePopup::Show() {
    LimitedBoardPopup::Show();
    bundle.Show();
}
