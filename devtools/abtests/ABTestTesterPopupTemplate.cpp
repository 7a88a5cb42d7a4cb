// The A/B tester's template, built in code: the house frame around a clipped list of
// test rows (title, identifier, the payload chooser, the forced icons; the switch
// button forces or lets go) and the line shown while the tests are not set up.
#include "devtools/abtests/ABTestTesterPopup.h"
#include "devtools/common/TesterTemplateParts.h"
#include "devtools/selection/SelectPopupButton.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/list/TUIScrollView.h"
#include "ui/framework/screens/UIScreens.h"

#include <string>

namespace DevTools {

namespace {

using uitemplate::Part;
using uitemplate::WidgetPart;

// Row and clip window share the 240 width, and the 300 list height gives room for 300 / 60 = 5
// rows at a time.
constexpr int32_t kRowWidth = 240;
constexpr int32_t kRowHeight = 60;
constexpr int32_t kListHeight = 300;

// Builds the row that the popup keeps as its cell template, wiring the parts into the cell helper
// as they are made. Offsets are from the row's centre: the title (-40 - 150 / 2) and the payload
// box (-75 - 80 / 2) both start at -115, just inside the row's edge at -120.
engine::GameObject* CellTemplate() {
    engine::GameObject* row = testertemplate::DraggedRow("ABTestTesterCell", kRowWidth, kRowHeight, 4);
    auto* cell = row->AddComponent<ABTestTesterCellHelper>();
    cell->_title = WidgetPart<engine::ui::Label>(*row, "Title", 150, 18, 6, {-40, 18, 0});
    cell->_description = WidgetPart<engine::ui::Label>(*row, "Description", 150, 14, 6, {-40, 2, 0});
    auto* payload = WidgetPart<engine::ui::Sprite>(*row, "Payload", 80, 24, 6, {-75, -16, 0});
    payload->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(payload);
    cell->_selectPayloadText = WidgetPart<engine::ui::Label>(*payload->gameObject(), "Label", 70, 20, 7);
    auto* chooser = payload->gameObject()->AddComponent<SelectPopupButton>();
    // The cell and the chooser hold the same label, so the text the chooser writes is the one the
    // cell refers to.
    chooser->_currentSelectedLabel = cell->_selectPayloadText;
    cell->_selectPayloadButton = chooser;
    auto* toggle = WidgetPart<engine::ui::Sprite>(*row, "Force", 40, 40, 6, {90, 0, 0});
    toggle->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(toggle);
    // Both icons sit at the default offset and so cover the same spot. The cell keeps their
    // objects rather than the sprites, which lets it switch each one as a whole.
    cell->_offIcon = WidgetPart<engine::ui::Sprite>(*toggle->gameObject(), "OffIcon", 24, 24, 7)->gameObject();
    cell->_onIcon = WidgetPart<engine::ui::Sprite>(*toggle->gameObject(), "OnIcon", 24, 24, 8)->gameObject();
    // The click is bound to the cell on the row, not to the toggle object that carries the
    // collider.
    toggle->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(
        *cell, testertemplate::Call<&ABTestTesterCellHelper::ToggleActive>, "ABTestTesterCellHelper.ToggleActive");
    return row;
}

// The popup component is added first so that the list, the row template and the notice can be
// stored in it as they are built.
void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<ABTestTesterPopup>();
    auto* fill = testertemplate::Body(root, 260, 360);
    engine::GameObject& body = *fill->gameObject();
    UI::TScrollView::ScrollView* view = testertemplate::ScrollingList(body, 0, -10, kRowWidth, kListHeight, 4);
    popup->_scrollView = view;
    popup->_cellTemplate = CellTemplate();
    auto* info = WidgetPart<engine::ui::Label>(body, "InitializationInfo", 220, 24, 5, {0, 160, 0});
    info->SetText("A/B tests not initialized");
    // Stored as an object so the whole line can be shown or hidden. At y 160 it sits above the
    // list, whose top edge is at -10 + 300 / 2 = 140.
    popup->_initializationInfo = info->gameObject();
    testertemplate::CloseButton(body, 115, 165);
}

} // namespace

std::string ABTestTesterPopup::TemplatePath() {
    return testertemplate::PopupPath(UIScreens::AB_TEST_TESTER_POPUP);
}

// The shared helper makes the frame and takes Build as the step that fills it in.
void ABTestTesterPopup::BuildTemplate(engine::GameObject& root) {
    testertemplate::BuildFramedPopup(root, Build);
}

} // namespace DevTools
