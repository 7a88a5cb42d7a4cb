/*
 * Builds the two menu footers as trees of game objects, widgets and components. BuildMe and
 * BuildShop each list four button specs and pass them to Strip, which makes the root's panel,
 * backdrop, UIFooterHandler and notch scaler and calls MakeButton for each spec. The returned
 * button pointers are then used to hang badges and stickers on single buttons and to hand the
 * titles to the label component. Strip has to run first, because the later steps need its buttons
 * and, in the shop, its handler. Position in the spec array is the button's index everywhere: in
 * the handler's slots, in the label wiring and in Attach.
 */
#include "ui/menus/footer/FooterTemplates.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "store/views/StoreViewHelpers.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/resizers/SafeAreaFooterScaler.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/badges/BreadCrumbHelper.h"
#include "ui/menus/badges/NotificationBadges.h"
#include "ui/menus/footer/FooterAnalyticsHelper.h"
#include "ui/menus/footer/UIFooterHandler.h"

#include <array>
#include <string>
#include <utility>

namespace MenuFooters {

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

// The button width is also the spacing of the button centres in Strip, so neighbours touch without
// a gap. The backdrop's width is derived from it too: 4 * 78 + 8 = 320.
constexpr int32_t kButtonWidth = 78;
constexpr int32_t kButtonHeight = 46;
// Above the screens' own clipping panels, so that a list running under the footer
// does not take its taps.
constexpr int32_t kPanelDepth = 5;
// The strip's centre: along the bottom edge of the 480-high layout.
constexpr float kFooterY = -216.0f;

// What differs between one footer button and the next; size, parts and components are the same for
// all and live in MakeButton.
struct ButtonSpec {
    const char* object;
    std::string_view screen;
    ButtonType look;
    // Null means that no FooterAnalyticsHelper is added to the button.
    const char* analyticsName; // none for the way back to the menu
};

// The two parts of a finished button that later wiring needs. MakeButton fills both before
// returning, so the builders use them without null checks.
struct Button {
    UIButtonOverlayOff* look = nullptr;
    Label* title = nullptr;
};

// Makes one button under the root, centred at x on the strip. The fill sprite's object is the
// button itself: it carries the collider and the behaviours, while overlay, icon and title are its
// children and move with it.
Button MakeButton(engine::GameObject& root, const ButtonSpec& spec, float x) {
    Sprite* fill = WidgetPart<Sprite>(root, spec.object, kButtonWidth, kButtonHeight, 2, {x, 0.0f, 0.0f});
    engine::GameObject* object = fill->gameObject();
    // The collider takes its size from the fill, so the fill has to exist first; the whole 78 by
    // 46 area is then tappable, not just icon and title.
    object->AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
    Sprite* overlay = WidgetPart<Sprite>(*object, "Overlay", kButtonWidth, kButtonHeight, 3);
    WidgetPart<Sprite>(*object, "Icon", 24, 24, 4, {0.0f, 7.0f, 0.0f});
    Button button;
    button.title = WidgetPart<Label>(*object, "Title", kButtonWidth - 6, 14, 5, {0.0f, -14.0f, 0.0f});
    auto* look = object->AddComponent<UIButtonOverlayOff>();
    look->_fillSprite = fill;
    look->_overlay = overlay;
    look->buttonType = spec.look;
    button.look = look;
    // The tap is reported before the screen changes: the change hides this footer.
    if (spec.analyticsName) object->AddComponent<FooterAnalyticsHelper>()->_buttonName = spec.analyticsName;
    auto* change = object->AddComponent<UIButtonChangeScreen>();
    change->screenChangeType = UIButtonChangeScreen::ScreenChangeType::PushScreen;
    // Copied into an owned string, so the component does not depend on the view held by the spec.
    change->_screenName = std::string(spec.screen);
    return button;
}

// The strip, its four buttons (wired to the handler) and the lift above a notch.
std::array<Button, 4> Strip(engine::GameObject& root, const std::array<ButtonSpec, 4>& specs) {
    // Children are placed relative to the root, so this one offset moves the whole strip; a
    // button's own y stays 0.
    root.transform()->SetLocalPosition({0.0f, kFooterY, 0.0f});
    root.AddComponent<engine::ui::Panel>()->SetDepth(kPanelDepth);
    // The strip's backdrop takes the taps between the buttons.
    Sprite* bar = WidgetPart<Sprite>(root, "Bar", 4 * kButtonWidth + 8, kButtonHeight + 6, 1);
    bar->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(bar);
    auto* handler = root.AddComponent<UIFooterHandler>();
    auto* scaler = root.AddComponent<SafeAreaFooterScaler>();
    std::array<Button, 4> buttons;
    // Addresses of the handler's four references in index order, so the loop can fill them from
    // the same i as the specs. SelectAndLockButton maps its number to the buttons in this order.
    engine::Ref<UIButtonOverlayOff>* slots[] = {&handler->button0, &handler->button1, &handler->button2,
                                                &handler->button3};
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Centres the row on x = 0: indices 0 to 3 give -117, -39, 39 and 117. The 1.5 is the
        // middle of four indices and has to change with the number of buttons.
        const float x = (static_cast<float>(i) - 1.5f) * static_cast<float>(kButtonWidth);
        buttons[i] = MakeButton(root, specs[i], x);
        *slots[i] = buttons[i].look;
        // The scaler is given the four buttons but not the backdrop.
        scaler->footerItems.emplace_back(buttons[i].look->transform());
    }
    return buttons;
}

// A count of what is new to the player, on the corner of a button: boards and themes
// on the boards button, characters and outfits on the characters button.
template <typename Badge>
engine::GameObject* NewItemsBadge(engine::GameObject& button, const char* name) {
    // Count and mark are children of this icon, so switching the returned object off hides the
    // whole badge. Badge may be any component type with the three members assigned below.
    Sprite* icon = WidgetPart<Sprite>(button, name, 16, 16, 6, {26.0f, 16.0f, 0.0f});
    auto* badge = icon->gameObject()->AddComponent<Badge>();
    badge->notificationIcon = icon;
    badge->notificationLabel = WidgetPart<Label>(*icon->gameObject(), "Count", 14, 12, 7);
    badge->exclamationMark = WidgetPart<Sprite>(*icon->gameObject(), "Mark", 6, 12, 7);
    return icon->gameObject();
}

// The button's news sticker for its location, in the corner the count badge takes
// while the sticker is off (the count badge is its ordinary notification).
void NewsSticker(engine::GameObject& button, BreadCrumbHelper::BreadCrumbLocations location,
                 engine::GameObject* notification) {
    engine::GameObject* part = Part(button, "NewsSticker", {26.0f, 16.0f, 0.0f});
    auto* helper = part->AddComponent<BreadCrumbHelper>();
    helper->_currentLocation = location;
    helper->_stickerShadow = WidgetPart<Sprite>(*part, "Shadow", 20, 20, 6);
    helper->_sticker = WidgetPart<Sprite>(*part, "Sticker", 18, 18, 7);
    // Pairs a member pointer with an object name, so that one loop creates each icon and stores it
    // in its own field of the helper. The four icons share one position and size on the sticker.
    const std::pair<engine::Ref<Sprite> BreadCrumbHelper::*, const char*> icons[] = {
        {&BreadCrumbHelper::_giftIcon, "Gift"},
        {&BreadCrumbHelper::_eventIcon, "Event"},
        {&BreadCrumbHelper::_awardIcon, "Award"},
        {&BreadCrumbHelper::_earnKeysIcon, "EarnKeys"}};
    for (const auto& [field, name] : icons)
        helper->*field = WidgetPart<Sprite>(*part, name, 12, 12, 8);
    // Buttons without a count badge pass null, and the helper's reference is then left as
    // constructed.
    if (notification) helper->_notification = engine::Ref<engine::GameObject>(notification);
}

void BuildMe(engine::GameObject& root) {
    // The order is fixed by the code below: 1 has to stay characters, 2 boards and 3 awards, or
    // badges and labels land on the wrong button.
    const std::array<ButtonSpec, 4> specs{{
        {"MenuButton", UIScreens::FRONT_SCREEN, ButtonType::Footer_back, nullptr},
        {"CharactersButton", UIScreens::CHARACTER_SCREEN, ButtonType::Footer_me, "Characters"},
        {"BoardsButton", UIScreens::BOARD_SCREEN, ButtonType::Footer_me, "Boards"},
        {"AwardsButton", UIScreens::AWARDS_SCREEN, ButtonType::Footer_me, "Awards"},
    }};
    const std::array<Button, 4> buttons = Strip(root, specs);
    using Location = BreadCrumbHelper::BreadCrumbLocations;
    engine::GameObject& characters = *buttons[1].look->gameObject();
    engine::GameObject& boards = *buttons[2].look->gameObject();
    // The badge is built while the arguments are evaluated, so it exists before NewsSticker adds
    // its own parts to the same button.
    NewsSticker(characters, Location::charactersButton,
                NewItemsBadge<CharactersNotificationHelper>(characters, "NewCharactersBadge"));
    NewsSticker(boards, Location::hoverboardsButton, NewItemsBadge<BoardsNotificationHelper>(boards, "NewBoardsBadge"));
    NewsSticker(*buttons[3].look->gameObject(), Location::awardsButton, nullptr);
    auto* labels = root.AddComponent<MeFooter>();
    labels->_menuLabel = buttons[0].title;
    labels->_charactersLabel = buttons[1].title;
    labels->_boarsLabel = buttons[2].title;
    labels->_awardsLabel = buttons[3].title;
}

// A sticker on the store button: its sprite and text, off until the handler decides.
engine::GameObject* Sticker(engine::GameObject& button, std::string name, Sprite*& sprite, Label*& label) {
    // The sprite and label come back through the reference parameters, overwriting what the caller
    // held there. A caller reusing its variables has to store them before the next call.
    sprite = WidgetPart<Sprite>(button, std::move(name), 34, 18, 6, {22.0f, 20.0f, 0.0f});
    label = WidgetPart<Label>(*sprite->gameObject(), "Label", 32, 12, 7);
    sprite->gameObject()->SetActive(false);
    return sprite->gameObject();
}

// The same strip as BuildMe with the shop's buttons, plus the three markers on the store button
// that UIFooterHandler::HandleStickers switches.
void BuildShop(engine::GameObject& root) {
    const std::array<ButtonSpec, 4> specs{{
        {"MenuButton", UIScreens::FRONT_SCREEN, ButtonType::Footer_back, nullptr},
        {"BoostsButton", UIScreens::UPGRADE_SCREEN, ButtonType::Footer_shop, "Boosts"},
        {"EarnCoinsButton", UIScreens::FREE_STUFF_SCREEN, ButtonType::Footer_shop, "Earn coins"},
        {"StoreButton", UIScreens::STORE_SCREEN, ButtonType::Footer_shop, "Store"},
    }};
    const std::array<Button, 4> buttons = Strip(root, specs);
    NewsSticker(*buttons[1].look->gameObject(), BreadCrumbHelper::BreadCrumbLocations::upgradesFooter, nullptr);
    NewsSticker(*buttons[2].look->gameObject(), BreadCrumbHelper::BreadCrumbLocations::earnCoinsFooterButton, nullptr);
    engine::GameObject& store = *buttons[3].look->gameObject();
    // Strip added this component to the root, so the lookup finds it.
    auto* handler = root.GetComponent<UIFooterHandler>();
    Sprite* sprite = nullptr;
    Label* label = nullptr;
    handler->coinshopDiscount = Sticker(store, "DiscountSticker", sprite, label);
    // HandleStickers paints everything in these two lists in the ordinary discount colours. The
    // seasonal sticker goes into separate fields below because it takes its sale's colours
    // instead.
    handler->discountStickers.emplace_back(sprite);
    handler->discountStickerLabels.emplace_back(label);
    // Kept aside because the next two Sticker calls overwrite label; by the end of the function it
    // points at the daily-gift marker's text.
    Label* coolDeal = label;
    handler->specialSaleCoinshopDiscount = Sticker(store, "SpecialSaleSticker", sprite, label);
    handler->specialSaleDiscountSticker = sprite;
    handler->specialSaleDiscountStickerLabel = label;
    // Only the object is handed over: the handler switches this marker on and off but does not
    // colour it.
    handler->shopDailyGift = Sticker(store, "DailyGiftMarker", sprite, label);
    auto* labels = root.AddComponent<ShopFooter>();
    labels->menuButtonLabel = buttons[0].title;
    labels->boostsButtonLabel = buttons[1].title;
    labels->earnCoinsButtonLabel = buttons[2].title;
    labels->storeButtonLabel = buttons[3].title;
    labels->storeCoolDealSingleLineLabel = coolDeal;
}

} // namespace

// Returns the same constant that callers pass to Attach, so the name a footer is built under and
// the name it is loaded by cannot drift apart.
std::string MeFooterTemplate::TemplatePath() {
    return std::string(ME_FOOTER);
}

void MeFooterTemplate::BuildTemplate(engine::GameObject& root) {
    BuildMe(root);
}

std::string ShopFooterTemplate::TemplatePath() {
    return std::string(SHOP_FOOTER);
}

void ShopFooterTemplate::BuildTemplate(engine::GameObject& root) {
    BuildShop(root);
}

// The number is stored unchecked. It counts from 0 in spec order, where 0 is the way back to the
// menu.
void Attach(UIScreen& screen, std::string_view path, int32_t ownButton) {
    screen._footerPrefab = engine::Resources::LoadTemplate(path);
    screen._selectedFooterButton = ownButton;
}

} // namespace MenuFooters
