// The upgrade screen's and the quick upgrades popup's templates, built in code: a
// clipping scroll panel with the column the rows are built into, and the row
// template (icon, texts, buy button, tier boxes) kept inactive for them to copy.
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/screens/PopupTemplateTable.h"
#include "ui/framework/screens/ScreenTemplatePath.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/menus/footer/FooterTemplates.h"
#include "ui/store/screen/StoreCellTemplates.h"
#include "ui/store/screen/upgrade/UpgradeButtonHelper.h"
#include "ui/store/screen/upgrade/UpgradeContainer.h"
#include "ui/store/screen/upgrade/UpgradeScreen.h"
#include "ui/store/screen/upgrade/UpgradeTierHelper.h"

#include <string>

namespace {

using engine::GameObject;
using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;
namespace ui = engine::ui;
namespace layout = UI::Generic::Layout;

// The scroll panel's width, from which the others follow: a row is 8 narrower at 232, and the
// popup's background 10 wider at 250.
constexpr int32_t kWidth = 240;

// Builds one complete row and stores each part in the reference the row's code reads it through. A
// part added here without being assigned to its field would stay unknown to UpgradeContainer.
GameObject* RowTemplate(GameObject& templates) {
    Sprite* background = WidgetPart<Sprite>(templates, "UpgradeRow", kWidth - 8, 70, 5);
    GameObject* object = background->gameObject();
    auto* row = object->AddComponent<UpgradeContainer>();
    row->_background = background;
    // Rises smoothly from 0 at time 0 to 1 at time 1, flat at both ends and steepest in the
    // middle, where it passes 0.5.
    row->_buyableTierAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    row->_upgradeIcon = WidgetPart<Sprite>(*object, "Icon", 40, 40, 6, {-90, 0, 0});
    row->_iconValue = WidgetPart<Label>(*object, "Count", 30, 12, 7, {-90, -20, 0});
    row->_header = WidgetPart<Label>(*object, "Header", 120, 14, 6, {-10, 22, 0});
    row->_description = WidgetPart<Label>(*object, "Description", 120, 24, 6, {-10, 4, 0});

    Sprite* buttonSprite = WidgetPart<Sprite>(*object, "BuyButton", 60, 26, 7, {80, 10, 0});
    GameObject* button = buttonSprite->gameObject();
    auto* look = button->AddComponent<UIButtonOverlayOff>();
    look->_fillSprite = buttonSprite;
    // The collider takes its size from the sprite, 60 by 26 here, so the sprite has to exist with
    // its dimensions first.
    button->AddComponent<ui::BoxCollider>()->FitToWidget(buttonSprite);
    // The lambda captures nothing and receives its target as an argument, so it is not tied to
    // this template's row. The cast holds because the target registered with it is an
    // UpgradeContainer.
    button->AddComponent<ui::ClickEvent>()->Add(
        *row, [](engine::Component& c) { static_cast<UpgradeContainer&>(c).ButtonClicked(); },
        "UpgradeContainer.ButtonClicked");
    auto* helper = button->AddComponent<UpgradeButtonHelper>();
    helper->_buttonHandler = look;
    // Price, coin and tick share one layout. UpgradeButtonHelper::Setup shows either the coin or
    // the tick and then aligns, so both icons can be built here without a place of their own.
    GameObject* buttonRow = Part(*button, "ButtonLayout");
    helper->_buttonLayout = buttonRow->AddComponent<layout::HorizontalLayout>();
    helper->_buttonLabel = WidgetPart<Label>(*buttonRow, "Price", 40, 14, 8);
    helper->_currencyIcon = WidgetPart<Sprite>(*buttonRow, "CoinIcon", 12, 12, 8);
    helper->_checkMarkIcon = WidgetPart<Sprite>(*buttonRow, "Tick", 12, 12, 8);
    row->_buttonHelper = helper;

    GameObject* tiers = Part(*object, "Tiers", {-40, -22, 0});
    auto* tierRow = tiers->AddComponent<layout::HorizontalLayout>();
    tierRow->padding = 2;
    row->_tierLayout = tierRow;
    // Only one box is built, and _originalTierHelper points at it, while a row counts kTierBoxes
    // of them. Six boxes of 22 with five gaps of 2 take 142, which fits the row's 232; a wider box
    // or padding has to keep that sum in mind.
    Sprite* box = WidgetPart<Sprite>(*tiers, "Tier0", 22, 14, 7);
    auto* tier = box->gameObject()->AddComponent<UpgradeTierHelper>();
    tier->_sprite = box;
    tier->_label = WidgetPart<Label>(*box->gameObject(), "Duration", 20, 10, 8);
    row->_originalTierHelper = tier;
    return object;
}

// A clipping scroll panel with its column; returns the column.
layout::VerticalLayout* ScrollColumn(GameObject& root, engine::Ref<ui::ScrollView>& scrollView, float height) {
    GameObject* scroll = Part(root, "ScrollView");
    auto* panel = scroll->AddComponent<ui::Panel>();
    panel->SetClipping(ui::Clipping::Clip);
    // The region is given as centre and size, so it reaches half the height above and below the
    // middle. On the screen this is only a starting value, as HandleSafeArea sets the clip again
    // from the anchored panel.
    panel->SetBaseClipRegion({0, 0, static_cast<float>(kWidth), height});
    panel->SetDepth(1);
    // The widget gives the scroll object a size and anchors. BuildScreen and HandleSafeArea both
    // fetch it from the scroll view's object, so it has to sit on this one.
    scroll->AddComponent<ui::Widget>()->SetDimensions(kWidth, static_cast<int32_t>(height));
    auto* view = scroll->AddComponent<ui::ScrollView>();
    view->movement = ui::Movement::Vertical;
    view->dragEffect = ui::DragEffect::MomentumAndSpring;
    scrollView = view;
    // The column starts at the top edge of the centred clip and grows downwards: a height of 400
    // puts it at 200, and the popup's 320 at 160.
    GameObject* content = Part(*scroll, "Content", {0, height / 2.0f, 0});
    auto* column = content->AddComponent<layout::VerticalLayout>();
    column->alignment = layout::VerticalAlignment::Down;
    return column;
}

void BuildScreen(GameObject& root) {
    auto* screen = root.AddComponent<UpgradeScreen>();
    MenuFooters::Attach(*screen, MenuFooters::SHOP_FOOTER, 1);
    root.AddComponent<ui::Panel>();
    root.AddComponent<ui::Widget>()->SetDimensions(kWidth, 480);
    // This call also fills _scrollView, which the anchor code below uses without a null check, so
    // it must come first.
    screen->_contentLayout = ScrollColumn(root, screen->_scrollView, 400);
    // 40 below the screen's top and 40 above its bottom: the safe area moves these.
    auto* list = screen->_scrollView->GetComponent<ui::Widget>();
    // Against the root's 480 the top lands at 240 - 40 = 200 and the bottom at -240 + 40 = -200.
    // That is a height of 400, the same as passed to ScrollColumn.
    list->topAnchor.Set(root.transform(), 1.0f, -40.0f);
    list->bottomAnchor.Set(root.transform(), 0.0f, 40.0f);
    // Placed once: afterwards the scroll view moves it.
    list->SetUpdateAnchors(ui::AnchorUpdate::OnStart);
    GameObject* templates = Part(root, "Templates");
    // The same divider object serves twice, as the screen's own prefab and as the part handed to
    // the shop header, so a change to it shows in both sections.
    GameObject* divider = StoreCellTemplates::SegmentDividerPart(*templates);
    screen->_segmentDividerPrefab = divider;
    screen->_shopHeaderPrefab = StoreCellTemplates::ShopHeaderPart(*templates, divider);
    screen->_upgradePrefab = RowTemplate(*templates);
    // Switching off the holder hides all the templates under it at once. The copies are parented
    // elsewhere, so it does not hide them.
    templates->SetActive(false);
}

// A shorter relative of BuildScreen, without footer, divider, shop header or anchors. Its list
// stays at a fixed 320 inside the 380 background, and the title is centred at 170, just above the
// column's start at 160.
void BuildPopup(GameObject& root) {
    auto* popup = root.AddComponent<UpgradePopup>();
    root.AddComponent<ui::Panel>()->SetDepth(30);
    WidgetPart<Sprite>(root, "BGFill", kWidth + 10, 380, 0);
    popup->_header = WidgetPart<Label>(root, "Title", 200, 24, 3, {0, 170, 0});
    popup->_contentLayout = ScrollColumn(root, popup->_scrollView, 320);
    GameObject* templates = Part(root, "Templates");
    popup->_upgradePrefab = RowTemplate(*templates);
    templates->SetActive(false);
}

} // namespace

std::string UpgradeScreen::TemplatePath() {
    return ScreenTemplatePath(UIScreens::UPGRADE_SCREEN);
}

// Adds the screen and its parts to the root it is given. No rows are made here; Init copies them
// later from _upgradePrefab.
void UpgradeScreen::BuildTemplate(engine::GameObject& root) {
    BuildScreen(root);
}

std::string UpgradePopup::TemplatePath() {
    return PopupTemplateTable::PathOf(UIScreens::UPGRADE_POPUP);
}

// As for the screen, only the frame and the row template are built, and the popup's Init fills the
// column.
void UpgradePopup::BuildTemplate(engine::GameObject& root) {
    BuildPopup(root);
}
