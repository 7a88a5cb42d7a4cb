// The ownership tester's template, built in code: the house frame around a clipped
// list of character rows (title, description, owned and not-owned icons; a tap
// gives or takes back the price) and the all-or-owned filter button.
#include "devtools/collection/CharacterOwnagePopup.h"
#include "devtools/common/TesterTemplateParts.h"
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

#include <string>

namespace DevTools {

namespace {

using uitemplate::Part;
using uitemplate::WidgetPart;

constexpr const char* kName = "CharacterOwnagePopup";
constexpr int32_t kRowWidth = 240;
constexpr int32_t kRowHeight = 44;
// A row of 44 plus the list's cell padding of 2 takes 46, so a height of 300 shows about six and a
// half rows.
constexpr int32_t kListHeight = 300;

// Makes the row that the list's containers are created from. It is an asset of its own and not a
// child of the body, so it takes no place in the popup itself.
engine::GameObject* CellTemplate() {
    engine::GameObject* row = testertemplate::DraggedRow("CharacterOwnageCell", kRowWidth, kRowHeight, 5);
    auto* cell = row->AddComponent<CharacterOwnageDebugCellHelper>();
    // Measured from the row's middle, the title covers 19 to -1 and the description -3 to -19,
    // which keeps them apart and inside the height of 44.
    cell->_title = WidgetPart<engine::ui::Label>(*row, "Title", 180, 20, 6, {-25, 9, 0});
    cell->_description = WidgetPart<engine::ui::Label>(*row, "Description", 180, 16, 6, {-25, -11, 0});
    // Both icons sit on the same spot, since the cell shows at most one of them, and none for an
    // always-unlocked character.
    cell->_offIcon = WidgetPart<engine::ui::Sprite>(*row, "OffIcon", 24, 24, 6, {100, 0, 0})->gameObject();
    cell->_onIcon = WidgetPart<engine::ui::Sprite>(*row, "OnIcon", 24, 24, 7, {100, 0, 0})->gameObject();
    // DraggedRow has put a collider of the row's full size on this same object, so a tap anywhere
    // on the row counts, not just one on the icon.
    row->AddComponent<engine::ui::ClickEvent>()->Add(
        *cell, testertemplate::Call<&CharacterOwnageDebugCellHelper::ToggleActive>,
        "CharacterOwnageDebugCellHelper.ToggleActive");
    return row;
}

void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<CharacterOwnagePopup>();
    auto* fill = testertemplate::Body(root, 260, 390);
    engine::GameObject& body = *fill->gameObject();

    // The list sits 30 below the body's middle, which leaves the upper part to the filter and
    // close buttons.
    UI::TScrollView::ScrollView* view = testertemplate::ScrollingList(body, 0, -30, kRowWidth, kListHeight, 2);
    popup->_scrollView = view;
    // Must be set before Show runs: the adapter takes the template when it is made, and without
    // one it returns no container, so no row appears.
    popup->_cellTemplate = CellTemplate();

    auto* filter = WidgetPart<engine::ui::Sprite>(body, "ShowAll", 120, 30, 4, {-40, 150, 0});
    // The collider takes its size from the sprite, so the sprite must have its dimensions first.
    filter->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(filter);
    WidgetPart<engine::ui::Label>(*filter->gameObject(), "Label", 90, 24, 5, {-10, 0, 0})->SetText("All characters");
    // The icons hang on the filter sprite and so move with it. They share one spot because
    // ShowFilterIcons turns on exactly one of the two.
    popup->_offIcon =
        WidgetPart<engine::ui::Sprite>(*filter->gameObject(), "OffIcon", 20, 20, 5, {50, 0, 0})->gameObject();
    popup->_onIcon =
        WidgetPart<engine::ui::Sprite>(*filter->gameObject(), "OnIcon", 20, 20, 6, {50, 0, 0})->gameObject();
    filter->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(
        *popup, testertemplate::Call<&CharacterOwnagePopup::ToggleActive>, "CharacterOwnagePopup.ToggleActive");

    testertemplate::CloseButton(body, 115, 180);
}

} // namespace

std::string CharacterOwnagePopup::TemplatePath() {
    return testertemplate::PopupPath(kName);
}

void CharacterOwnagePopup::BuildTemplate(engine::GameObject& root) {
    testertemplate::BuildFramedPopup(root, Build);
}

} // namespace DevTools
