// The list popup's template, built in code: the house frame around a clipped list
// view of toggle rows (title, on and off icons) and thin spacer rows.
#include "devtools/common/TesterTemplateParts.h"
#include "devtools/selection/ScrollListSelectPopup.h"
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

constexpr int32_t kRowWidth = 240;
constexpr int32_t kRowHeight = 30;
// The gap is a row of its own: a pitch of 34 less a toggle row of 30 leaves a spacer 4 high.
constexpr int32_t kSpaceHeight = ScrollListSelectPopup::CELL_HEIGHT_WITH_SPACE - kRowHeight;
// The minimum popup height doubles as the room the frame keeps around the list, so 400 less 60
// gives a view 340 high.
constexpr int32_t kListHeight =
    ScrollListSelectPopup::POPUP_MAXIMUM_HEIGHT - ScrollListSelectPopup::POPUP_MINIMUM_HEIGHT;

// The helper's references are wired here, so rows copied from this template need no search by
// name. The title gets 200 of the row's 240 units; both icons share one size and position at the
// right and differ in their last number, 6 against 7.
engine::GameObject* ToggleRowTemplate() {
    engine::GameObject* row = testertemplate::DraggedRow("ScrollListPopupToggleCell", kRowWidth, kRowHeight, 5);
    auto* helper = row->AddComponent<ScrollListPopupCellHelper>();
    helper->Title = WidgetPart<engine::ui::Label>(*row, "Title", kRowWidth - 40, 24, 6, {-15, 0, 0});
    helper->OffIcon = WidgetPart<engine::ui::Sprite>(*row, "OffIcon", 20, 20, 6, {105, 0, 0})->gameObject();
    helper->OnIcon = WidgetPart<engine::ui::Sprite>(*row, "OnIcon", 20, 20, 7, {105, 0, 0})->gameObject();
    // The click runs OnClick on the row's own helper. Its listener field, which names the popup to
    // receive the click, is left unset in the template.
    row->AddComponent<engine::ui::ClickEvent>()->Add(*helper, testertemplate::Call<&ScrollListPopupCellHelper::OnClick>,
                                                     "ScrollListSelectPopup.OnClickContainer");
    return row;
}

// A spacer carries only a sized widget: no helper, label or click.
engine::GameObject* SpaceRowTemplate() {
    engine::GameObject* row = engine::GameObject::CreateAsset("ScrollListPopupSpaceCell");
    row->AddComponent<engine::ui::Widget>()->SetDimensions(kRowWidth, kSpaceHeight);
    return row;
}

void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<ScrollListSelectPopup>();
    // The body is built at the maximum height, which leaves room for the full 340 high list.
    auto* fill = testertemplate::Body(root, 260, ScrollListSelectPopup::POPUP_MAXIMUM_HEIGHT);
    popup->_popupBackground = fill;
    engine::GameObject& body = *fill->gameObject();

    UI::TScrollView::ScrollView* view = testertemplate::ScrollingList(body, 0, -10, kRowWidth, kListHeight, 0);
    popup->_scrollView = view;
    popup->_toggleCellTemplate = ToggleRowTemplate();
    popup->_spaceCellTemplate = SpaceRowTemplate();

    testertemplate::CloseButton(body, 115, 185);
}

} // namespace

// Derived from the same screen id that SelectPopupButton pushes, so the two must stay in step.
std::string ScrollListSelectPopup::TemplatePath() {
    return testertemplate::PopupPath(UIScreens::SCROLL_LIST_SELECT_POPUP);
}

void ScrollListSelectPopup::BuildTemplate(engine::GameObject& root) {
    testertemplate::BuildFramedPopup(root, Build);
}

} // namespace DevTools
