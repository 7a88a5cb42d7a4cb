// The weekly hunt tester's template, built in code: the house frame around the
// period, timing and progress choosers and the save and reset buttons.
#include "devtools/common/TesterTemplateParts.h"
#include "devtools/hunt/WeeklyHuntTesterPopup.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/screens/UIScreens.h"

#include <string>

namespace DevTools {

namespace {

using uitemplate::WidgetPart;
namespace parts = testertemplate;
using testertemplate::Call;

void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<WeeklyHuntTesterPopup>();
    auto* fill = testertemplate::Body(root, 260, 220);
    engine::GameObject& body = *fill->gameObject();
    popup->_weekSelectPopupButton = parts::Chooser(body, "Week", 60).chooser;
    popup->_timingSelectPopupButton = parts::Chooser(body, "Timing", 20).chooser;
    popup->_progressStatesPopupButton = parts::Chooser(body, "Progress", -20).chooser;
    parts::Action(body, "Save", -50, -70, *popup, Call<&WeeklyHuntTesterPopup::SaveAndClose>,
                  "WeeklyHuntTesterPopup.SaveAndClose");
    parts::Action(body, "Reset", 50, -70, *popup, Call<&WeeklyHuntTesterPopup::ResetWeeklyHunt>,
                  "WeeklyHuntTesterPopup.ResetWeeklyHunt");
    testertemplate::CloseButton(body, 115, 95);
}

} // namespace

std::string WeeklyHuntTesterPopup::TemplatePath() {
    return testertemplate::PopupPath(UIScreens::WEEKLY_HUNT_TESTER_POPUP);
}

void WeeklyHuntTesterPopup::BuildTemplate(engine::GameObject& root) {
    testertemplate::BuildFramedPopup(root, Build);
}

} // namespace DevTools
