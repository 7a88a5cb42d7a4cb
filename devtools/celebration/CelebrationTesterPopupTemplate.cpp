// The celebration tester's template, built in code: the house frame around the
// chooser rows (each shown by the chosen origin and type) and the grant, switch and
// close buttons.
#include "devtools/celebration/CelebrationTesterPopup.h"
#include "devtools/common/TesterTemplateParts.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/controls/Table.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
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

// The popup component comes first, because the parts made below are stored in its fields as they
// are built. A new row needs a chooser field and a row field in the popup, and both belong in its
// reference list.
void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<CelebrationTesterPopup>();
    auto* fill = testertemplate::Body(root, 260, 400);
    engine::GameObject& body = *fill->gameObject();

    // The origin and the rows it and the type show, stacked from the top.
    engine::ui::Table* table = parts::RowStack(body, 180, 1.0f);
    engine::GameObject* rows = table->gameObject();
    popup->_buttonTable = table;
    popup->_originPopupButton = parts::Chooser(*rows, "Origin", 0).chooser;
    // Makes one chooser row and files its two halves: the chooser, which holds the options and the
    // choice, and the row object, which carries the caption too, so switching it off hides both.
    // The y of 0 is no real position, since the table places the rows.
    auto row = [&](const char* name, engine::Ref<SelectPopupButton>& chooser, engine::Ref<engine::GameObject>& holder,
                   std::vector<std::string> options = {}) {
        parts::ChooserRow made = parts::Chooser(*rows, name, 0, false, std::move(options));
        chooser = made.chooser;
        holder = made.row;
        // Rows made here start hidden. The origin row above does not go through this helper and so
        // stays visible as the first choice.
        made.row->SetActive(false);
    };
    row("Type", popup->_typePopupButton, popup->_typeButton);
    row("Powerup", popup->_powerupPopupButton, popup->_powerupButtons);
    row("Character", popup->_charPopupButton, popup->_charButton);
    row("Board", popup->_boardPopupButton, popup->_boardsButton);
    row("Themes", popup->_themesPopupButton, popup->_themesButton);
    row("Trophy", popup->_trophyPopupButton, popup->_trophyButton);
    row("Award", popup->_awardPopupButton, popup->_awardButton);
    // The options are texts, so a choice such as "250" has to be turned into a number by whoever
    // reads it. The rows above pass none and start with an empty option list.
    row("Amount", popup->_amountPopupButton, popup->_amountButton, {"1", "5", "10", "100", "250", "1000", "5000"});
    row("Rank", popup->_zurEraRankPopupButton, popup->_trrankButton, {"1", "2", "3", "10", "50"});

    // Three buttons 72 wide at -80, 0 and 80 leave gaps of 8: the first ends at -44 and the next
    // starts at -36.
    parts::Action(body, "Show", -80, -165, *popup, Call<&CelebrationTesterPopup::ShowDebugCelebration>,
                  "CelebrationTesterPopup.ShowDebugCelebration");
    engine::GameObject* toggle =
        parts::Action(body, "Toggle", 0, -165, *popup, Call<&CelebrationTesterPopup::ToggleDebugCelebration>,
                      "CelebrationTesterPopup.ToggleDebugCelebration");
    // Action puts a single Label under the button, so this search finds its caption.
    popup->_buttonLabel = toggle->GetComponentInChildren<engine::ui::Label>(true);
    parts::Action(body, "Close", 80, -165, *popup, Call<&CelebrationTesterPopup::ClosePopup>,
                  "CelebrationTesterPopup.ClosePopup");

    testertemplate::CloseButton(body, 115, 185);
}

} // namespace

std::string CelebrationTesterPopup::TemplatePath() {
    return testertemplate::PopupPath(UIScreens::CELEBRATION_TESTER_POPUP);
}

void CelebrationTesterPopup::BuildTemplate(engine::GameObject& root) {
    testertemplate::BuildFramedPopup(root, Build);
}

} // namespace DevTools
