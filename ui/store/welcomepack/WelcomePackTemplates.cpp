/*
 * Builds the popup, the store cell and the sticker as object trees and stores each made part in
 * the field of the component that uses it. Sticker and Cells serve both the popup and the store
 * cell. The behaviour component is added before its children, since their references go into its
 * fields and the buttons take it as their click target. The trees carry no pack data: texts and
 * amounts come later from the components themselves.
 */
#include "ui/store/welcomepack/WelcomePackTemplates.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/screens/PopupTemplateTable.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/timers/AlignTimer.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/store/welcomepack/WelcomePackBannerHelper.h"
#include "ui/store/welcomepack/WelcomePackPopup.h"
#include "ui/store/welcomepack/WelcomePackStickerHelper.h"

#include <string>

namespace UI::WelcomePack {

namespace {

using engine::GameObject;
using engine::ui::Label;
using engine::ui::Sprite;
using engine::ui::TextureWidget;
using uitemplate::Part;
using uitemplate::WidgetPart;
namespace layout = UI::Generic::Layout;

// Both popup buttons come through here and differ in size, place and action. The target is passed
// as a plain Component, so the action has to cast it back to the type that was given.
Sprite* Button(GameObject& parent, std::string name, int32_t width, int32_t height, engine::Vector3 position,
               engine::Component& target, engine::ui::ClickEvent::Method action, std::string actionName) {
    return uitemplate::ButtonPart(parent, std::move(name), width, height, 20, position, target, action,
                                  std::move(actionName));
}

// Three amount cells in a row, each a background with its label.
template <class View>
void Cells(GameObject& parent, View& view, float y, Sprite** backgrounds) {
    // Pointers to the view's own Ref fields, so that the loop assigns straight into them. Any View
    // with these three label members fits; here they are the popup and the banner.
    engine::Ref<Label>* labels[] = {&view._cell1Label, &view._cell2Label, &view._cell3Label};
    for (int i = 0; i < 3; ++i) {
        // Names count from 1 and positions from 0: Cell1 lies at x = -62, Cell2 at 0 and Cell3 at
        // 62. Each label is a child of its cell and moves with it.
        Sprite* cell = WidgetPart<Sprite>(parent, "Cell" + std::to_string(i + 1), 56, 40, 6,
                                          {-62.0f + 62.0f * static_cast<float>(i), y, 0});
        if (backgrounds) backgrounds[i] = cell;
        *labels[i] = WidgetPart<Label>(*cell->gameObject(), "Amount", 50, 14, 7, {0, -12, 0});
    }
}

void BuildPopup(GameObject& root) {
    auto* popup = root.AddComponent<WelcomePackPopup>();
    root.AddComponent<engine::ui::Panel>()->SetDepth(40);
    popup->_bgSprite = WidgetPart<Sprite>(root, "Background", 240, 340, 1);
    popup->_title = WidgetPart<Label>(root, "Title", 200, 24, 5, {0, 145, 0});
    popup->_subtitle = WidgetPart<Label>(root, "Subtitle", 200, 18, 5, {0, 122, 0});
    WelcomePackTemplates::Sticker(root, 92, 130);
    TextureWidget* board = WidgetPart<TextureWidget>(root, "BoardTexture", 160, 120, 5, {0, 40, 0});
    popup->_mainCellTexture = board;
    // The same object as _mainCellTexture's widget, held as a GameObject because GainFocus and
    // LoseFocus change its layer.
    popup->_hoverBoardRenderObject = board->gameObject();
    popup->_boardName = WidgetPart<Label>(root, "BoardName", 180, 18, 6, {0, -30, 0});
    Sprite* backgrounds[3] = {};
    // The array carries the three backgrounds out of the loop, and Init colours them through the
    // popup's fields. Cells fills it in cell order, so the index matches the cell's number less
    // one.
    Cells(root, *popup, -70, backgrounds);
    popup->_cell1Bg = backgrounds[0];
    popup->_cell2Bg = backgrounds[1];
    popup->_cell3Bg = backgrounds[2];
    Sprite* buy = Button(
        root, "BuyButton", 120, 32, {0, -125, 0}, *popup,
        [](engine::Component& c) { static_cast<WelcomePackPopup&>(c).OnPurchaseClick(); },
        "WelcomePackPopup.OnPurchaseClick");
    popup->_buyButtonLabel = WidgetPart<Label>(*buy->gameObject(), "Price", 110, 18, 21);
    Button(
        root, "CloseButton", 30, 30, {105, 155, 0}, *popup,
        [](engine::Component& c) { static_cast<WelcomePackPopup&>(c).OnCloseButtonClicked(); },
        "WelcomePackPopup.OnCloseButtonClicked");
    // Left empty here; OnEnable places its copy of the countdown in this row.
    popup->_timerContainer = Part(root, "TimerRow", {0, 100, 0})->transform();

    // Holds the countdown's prototype, which the popup copies instead of showing. Its label and
    // background are set on the TimerHelper here, before anything is copied from it.
    GameObject* templates = Part(root, "Templates");
    GameObject* countdown = Part(*templates, "Timer");
    auto* timer = countdown->AddComponent<UI::Generic::TimerHelper>();
    timer->_timerTime = WidgetPart<Label>(*countdown, "Time", 60, 14, 12);
    timer->_background = WidgetPart<Sprite>(*countdown, "Background", 70, 16, 11);
    popup->_timerPrefab = timer;
    // Switching off the parent hides the prototype with it. The working copy is made under
    // TimerRow, outside this branch, and is not affected.
    templates->SetActive(false);
}

} // namespace

// All three labels are made, though the helper shows either the percent or the other two. Multiply
// at y = 6 and Value at y = -8 stand one above the other, so they can be seen together.
GameObject* WelcomePackTemplates::Sticker(GameObject& parent, float x, float y) {
    Sprite* background = WidgetPart<Sprite>(parent, "Sticker", 44, 44, 8, {x, y, 0});
    GameObject* object = background->gameObject();
    auto* sticker = object->AddComponent<WelcomePackStickerHelper>();
    sticker->_stickerBackground = background;
    sticker->_percentLabel = WidgetPart<Label>(*object, "Percent", 40, 14, 9);
    sticker->_multiplyLabel = WidgetPart<Label>(*object, "Multiply", 40, 14, 9, {0, 6, 0});
    sticker->_valueLabel = WidgetPart<Label>(*object, "Value", 40, 10, 9, {0, -8, 0});
    return object;
}

GameObject* WelcomePackTemplates::BannerCell(GameObject& templates) {
    Sprite* background = WidgetPart<Sprite>(templates, "WelcomePackCell", 232, 150, 10);
    GameObject* object = background->gameObject();
    auto* banner = object->AddComponent<WelcomePackBannerHelper>();
    banner->_title = WidgetPart<Label>(*object, "Title", 160, 16, 12, {-20, 62, 0});
    Sticker(*object, 90, 52);
    banner->_mainCellTexture = WidgetPart<TextureWidget>(*object, "BoardTexture", 100, 70, 12, {-60, 15, 0});
    banner->_boardName = WidgetPart<Label>(*object, "BoardName", 100, 14, 12, {-60, -25, 0});
    // The banner gets its labels but keeps no reference to the cell backgrounds, hence the
    // nullptr.
    Cells(*object, *banner, -48, nullptr);
    banner->_timerTextLabel = WidgetPart<Label>(*object, "TimerCaption", 60, 10, 12, {40, 25, 0});
    GameObject* timerObject = Part(*object, "Timer", {40, 12, 0});
    auto* timer = timerObject->AddComponent<AlignTimer>();
    timer->_timeLayout = timerObject->AddComponent<layout::HorizontalLayout>();
    timer->_timeLabel = WidgetPart<Label>(*timerObject, "Time", 50, 12, 13);
    banner->_alignTimer = timer;
    // One sprite serves as the button's fill, the measure for its collider and the owner of its
    // click. The collider is fitted after the sprite has its size.
    Sprite* buy = WidgetPart<Sprite>(*object, "BuyButton", 80, 24, 12, {60, -15, 0});
    auto* look = buy->gameObject()->AddComponent<UIButtonOverlayOff>();
    look->_fillSprite = buy;
    banner->_buyButton = look;
    buy->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(buy);
    buy->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(
        *banner, [](engine::Component& c) { static_cast<WelcomePackBannerHelper&>(c).OnPurchaseClick(); },
        "WelcomePackBannerHelper.OnPurchaseClick");
    buy->gameObject()->AddComponent<engine::ui::DragScrollView>();
    // Tick and price are children of one row with a horizontal layout, and the banner holds the
    // layout, the tick and the label separately.
    GameObject* row = Part(*buy->gameObject(), "Row");
    banner->_buyButtonLayout = row->AddComponent<layout::HorizontalLayout>();
    banner->_buyButtonCheckedSprite = WidgetPart<Sprite>(*row, "Tick", 12, 12, 13);
    banner->_buyButtonLabel = WidgetPart<Label>(*row, "Price", 60, 14, 13);
    return object;
}

// Looked up by the popup's screen name, so the path is kept in the table and not repeated here.
std::string WelcomePackPopup::TemplatePath() {
    return PopupTemplateTable::PathOf(UIScreens::WELCOME_PACK_POPUP);
}

// A member of the popup class defined beside its builder, because BuildPopup is local to this
// source file.
void WelcomePackPopup::BuildTemplate(engine::GameObject& root) {
    BuildPopup(root);
}

} // namespace UI::WelcomePack
