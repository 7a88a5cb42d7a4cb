// The weekly hunt tester's template, built in code: the house frame around the
// period, timing and progress choosers and the save and reset buttons.
#include "devtools/common/TesterTemplateParts.h"
#include "devtools/hunt/WeeklyHuntTesterPopup.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/popups/PopupScheme.h"
#include "ui/framework/screens/UIScreens.h"

#include <string>

namespace DevTools {

namespace {

using uitemplate::WidgetPart;
namespace parts = testertemplate;

template <void (WeeklyHuntTesterPopup::*Action)()>
void Call(engine::Component& c) {
    (static_cast<WeeklyHuntTesterPopup&>(c).*Action)();
}

void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<WeeklyHuntTesterPopup>();
    root.AddComponent<engine::ui::Panel>();
    root.AddComponent<PopupScheme>()->_size = PopupScheme::Size::Medium;
    WidgetPart<engine::ui::Sprite>(root, "0Background", 2, 2, 0);
    auto* fill = WidgetPart<engine::ui::Sprite>(root, "1BGFill", 260, 220, 1);
    engine::GameObject& body = *fill->gameObject();
    WidgetPart<engine::ui::Sprite>(body, "Outline", 260, 220, 0);
    popup->_weekSelectPopupButton = parts::Chooser(body, "Week", 60).chooser;
    popup->_timingSelectPopupButton = parts::Chooser(body, "Timing", 20).chooser;
    popup->_progressStatesPopupButton = parts::Chooser(body, "Progress", -20).chooser;
    parts::Action(body, "Save", -50, -70, *popup, Call<&WeeklyHuntTesterPopup::SaveAndClose>,
                  "WeeklyHuntTesterPopup.SaveAndClose");
    parts::Action(body, "Reset", 50, -70, *popup, Call<&WeeklyHuntTesterPopup::ResetWeeklyHunt>,
                  "WeeklyHuntTesterPopup.ResetWeeklyHunt");
    auto* close = WidgetPart<engine::ui::Sprite>(body, "1CloseButton", 32, 32, 7, {115, 95, 0});
    close->gameObject()->AddComponent<UIButtonChangeScreen>()->screenChangeType =
        UIButtonChangeScreen::ScreenChangeType::ClosePopup;
}

std::string TemplatePath() {
    return std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(UIScreens::WEEKLY_HUNT_TESTER_POPUP);
}

} // namespace

void WeeklyHuntTesterPopup::RegisterTemplate() {
    engine::Resources::RegisterTemplate(TemplatePath(), PopupScheme::Framed(Build));
}

void WeeklyHuntTesterPopup::UnregisterTemplate() {
    engine::Resources::UnregisterTemplate(TemplatePath());
}

} // namespace DevTools
