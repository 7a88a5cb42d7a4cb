// The event tester's template, built in code: the house frame around five chooser
// rows (the character, board and category rows shown by event type) and the
// enable, disable and update buttons.
#include "devtools/common/TesterTemplateParts.h"
#include "devtools/events/EventTesterPopup.h"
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

// The popup component is added first because the references set below live in it. Rows go top to
// bottom 40 units apart, from 130 down to -30, so a new row needs its own step and the buttons at
// -110 have to stay clear of it.
void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<EventTesterPopup>();
    auto* fill = testertemplate::Body(root, 260, 360);
    engine::GameObject& body = *fill->gameObject();

    popup->_eventTypePopupButton = parts::Chooser(body, "EventType", 130).chooser;
    // Character, board and category keep the row object beside the chooser, so that the whole row
    // can be hidden while its chooser stays referenced.
    parts::ChooserRow character = parts::Chooser(body, "Character", 90);
    popup->_charPopupButton = character.chooser;
    popup->characterTypeButton = character.row;
    parts::ChooserRow board = parts::Chooser(body, "Board", 50);
    popup->_boardPopupButton = board.chooser;
    popup->boardTypeButton = board.row;
    parts::ChooserRow category = parts::Chooser(body, "Category", 10);
    popup->_eventCategoryPopupButton = category.chooser;
    popup->_eventCategoryButton = category.row;
    // The hours are the one list fixed here, from 1 up to 168, which is seven days; the other
    // choosers are given no entries in this function.
    popup->_hoursLeftPopupButton =
        parts::Chooser(body, "HoursLeft", -30, false, {"1", "2", "6", "12", "24", "48", "72", "168"}).chooser;

    // The three buttons share one line at x -80, 0 and 80. Each binds its handler twice, as a
    // member pointer and as a name, and the two have to be changed together.
    popup->enableButton = parts::Action(body, "Enable", -80, -110, *popup, Call<&EventTesterPopup::EnableEvent>,
                                        "EventTesterPopup.EnableEvent");
    popup->disableButton = parts::Action(body, "Disable", 0, -110, *popup, Call<&EventTesterPopup::DisableEvent>,
                                         "EventTesterPopup.DisableEvent");
    popup->_updateButton = parts::Action(body, "Update", 80, -110, *popup, Call<&EventTesterPopup::UpdateEvent>,
                                         "EventTesterPopup.UpdateEvent");
    // A freshly built popup offers Enable alone; Disable and Update stay hidden until something
    // activates them.
    popup->disableButton->SetActive(false);
    popup->_updateButton->SetActive(false);

    testertemplate::CloseButton(body, 115, 165);
}

} // namespace

std::string EventTesterPopup::TemplatePath() {
    return testertemplate::PopupPath(UIScreens::EVENT_TESTER_POPUP);
}

void EventTesterPopup::BuildTemplate(engine::GameObject& root) {
    testertemplate::BuildFramedPopup(root, Build);
}

} // namespace DevTools
