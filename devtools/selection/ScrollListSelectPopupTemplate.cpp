// The list popup's template, built in code: the house frame around a clipped list
// view of toggle rows (title, on and off icons) and thin spacer rows.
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
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/list/TUIScrollView.h"
#include "ui/framework/popups/PopupScheme.h"
#include "ui/framework/screens/UIScreens.h"

#include <string>

namespace DevTools {

namespace {

using uitemplate::Part;
using uitemplate::WidgetPart;

constexpr int32_t kRowWidth = 240;
constexpr int32_t kRowHeight = 30;
constexpr int32_t kSpaceHeight = ScrollListSelectPopup::CELL_HEIGHT_WITH_SPACE - kRowHeight;
constexpr int32_t kListHeight =
    ScrollListSelectPopup::POPUP_MAXIMUM_HEIGHT - ScrollListSelectPopup::POPUP_MINIMUM_HEIGHT;

engine::GameObject* ToggleRowTemplate() {
    engine::GameObject* row = engine::GameObject::CreateAsset("ScrollListPopupToggleCell");
    auto* area = row->AddComponent<engine::ui::Widget>();
    area->SetDimensions(kRowWidth, kRowHeight);
    area->SetDepth(5);
    row->AddComponent<engine::ui::BoxCollider>()->FitToWidget(area);
    row->AddComponent<engine::ui::DragScrollView>();
    auto* helper = row->AddComponent<ScrollListPopupCellHelper>();
    helper->Title = WidgetPart<engine::ui::Label>(*row, "Title", kRowWidth - 40, 24, 6, {-15, 0, 0});
    helper->OffIcon = WidgetPart<engine::ui::Sprite>(*row, "OffIcon", 20, 20, 6, {105, 0, 0})->gameObject();
    helper->OnIcon = WidgetPart<engine::ui::Sprite>(*row, "OnIcon", 20, 20, 7, {105, 0, 0})->gameObject();
    row->AddComponent<engine::ui::ClickEvent>()->Add(
        *helper, [](engine::Component& c) { static_cast<ScrollListPopupCellHelper&>(c).OnClick(); },
        "ScrollListSelectPopup.OnClickContainer");
    return row;
}

engine::GameObject* SpaceRowTemplate() {
    engine::GameObject* row = engine::GameObject::CreateAsset("ScrollListPopupSpaceCell");
    row->AddComponent<engine::ui::Widget>()->SetDimensions(kRowWidth, kSpaceHeight);
    return row;
}

void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<ScrollListSelectPopup>();
    root.AddComponent<engine::ui::Panel>();
    root.AddComponent<PopupScheme>()->_size = PopupScheme::Size::Medium;
    WidgetPart<engine::ui::Sprite>(root, "0Background", 2, 2, 0);
    auto* fill = WidgetPart<engine::ui::Sprite>(root, "1BGFill", 260, ScrollListSelectPopup::POPUP_MAXIMUM_HEIGHT, 1);
    popup->_popupBackground = fill;
    engine::GameObject& body = *fill->gameObject();
    WidgetPart<engine::ui::Sprite>(body, "Outline", 260, ScrollListSelectPopup::POPUP_MAXIMUM_HEIGHT, 0);

    engine::GameObject* list = Part(body, "List", {0, -10, 0});
    list->AddComponent<engine::ui::Widget>()->SetDimensions(kRowWidth, kListHeight);
    auto* clip = list->AddComponent<engine::ui::Panel>();
    clip->SetDepth(2);
    clip->SetClipping(engine::ui::Clipping::Clip);
    clip->SetBaseClipRegion({0, 0, static_cast<float>(kRowWidth), static_cast<float>(kListHeight)});
    auto* drag = list->AddComponent<UI::TScrollView::TUIScrollView>();
    auto* view = list->AddComponent<UI::TScrollView::ScrollView>();
    view->_arrangement = UI::TScrollView::ScrollView::Arrangement::Vertical;
    drag->scrollView = view;
    popup->_scrollView = view;
    popup->_toggleCellTemplate = ToggleRowTemplate();
    popup->_spaceCellTemplate = SpaceRowTemplate();

    auto* close = WidgetPart<engine::ui::Sprite>(body, "1CloseButton", 32, 32, 7, {115, 185, 0});
    close->gameObject()->AddComponent<UIButtonChangeScreen>()->screenChangeType =
        UIButtonChangeScreen::ScreenChangeType::ClosePopup;
}

std::string TemplatePath() {
    return std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(UIScreens::SCROLL_LIST_SELECT_POPUP);
}

} // namespace

void ScrollListSelectPopup::RegisterTemplate() {
    engine::Resources::RegisterTemplate(TemplatePath(), PopupScheme::Framed(Build));
}

void ScrollListSelectPopup::UnregisterTemplate() {
    engine::Resources::UnregisterTemplate(TemplatePath());
}

} // namespace DevTools
