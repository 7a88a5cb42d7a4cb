// The offer popups' templates, built in code, each registered under the name its
// promotion's PopupId gives: the shared frame (panel, background with its beams
// and flash, title, subtitle, sticker, countdown template, close button) and each
// popup's own panels and buttons.
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/screens/PopupTemplateTable.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/menus/boards/BoardSelectButton.h"
#include "ui/store/offers/OfferPopups.h"
#include "ui/store/offers/buying/BoardBundlePopup.h"
#include "ui/store/offers/buying/BoardPromotionPopup.h"
#include "ui/store/offers/buying/CharacterBoardBundlePromotionPopup.h"
#include "ui/store/offers/buying/CharacterBoardPromotionPopup.h"
#include "ui/store/offers/buying/DuoBundlePopup.h"
#include "ui/store/offers/buying/TripleItemPromotionPopup.h"
#include "ui/store/offers/teasers/BoardBundlePromoPopup.h"
#include "ui/store/offers/teasers/CharacterPromotionPopup.h"
#include "ui/store/offers/teasers/CurrencyPackPromotionPopup.h"
#include "ui/store/offers/teasers/DuoPromotionPopup.h"
#include "ui/store/offers/teasers/MultiBoardPromotionPopup.h"
#include "ui/store/screen/StoreCellTemplates.h"

#include <string>

namespace UI::Popups {

namespace {

using BoardBundlePopupInternal::BoardBundleItem;
using BoardBundlePopupInternal::BundleIcon;
using engine::GameObject;
using engine::ui::Label;
using engine::ui::Sprite;
using engine::ui::TextureWidget;
using uitemplate::Part;
using uitemplate::WidgetPart;
namespace layout = UI::Generic::Layout;

// The frame every offer popup shares; the background gets a flash and two beams.
void Frame(GameObject& root, OfferPopup& popup, int32_t width, int32_t height) {
    // Each builder adds its popup component first, because this needs the popup to write into, and
    // then calls this before its own parts. Later steps rely on what it leaves behind: the sprites
    // under Background and the child named Templates.
    root.AddComponent<engine::ui::Panel>()->SetDepth(40);
    Sprite* background = WidgetPart<Sprite>(root, "Background", width, height, 1);
    // Flash and beams hang directly under the background because ColorBackground colours its
    // direct child sprites: the one equal to _flashSprite gets the flash colour, the others the
    // beam colour. A further sprite placed here would be tinted as a beam.
    popup._backgroundSprite = background;
    popup._flashSprite = WidgetPart<Sprite>(*background->gameObject(), "Flash", width, height / 2, 2);
    WidgetPart<Sprite>(*background->gameObject(), "Beam1", 40, height, 2, {-60, 0, 0});
    WidgetPart<Sprite>(*background->gameObject(), "Beam2", 40, height, 2, {60, 0, 0});
    // For a height of 340 the anchor lies at y = 340 / 2 - 30 = 140. Title, subtitle, sticker and
    // countdown row are its children, so their offsets count from there and they move together
    // with it.
    GameObject* top = Part(root, "TopAnchor", {0, static_cast<float>(height) / 2 - 30, 0});
    popup._topAnchor = top;
    popup._popupTitle = WidgetPart<Label>(*top, "Title", width - 40, 24, 5);
    popup._popupSubtitle = WidgetPart<Label>(*top, "Subtitle", width - 40, 18, 5, {0, -22, 0});
    popup._popupStickerTexture = WidgetPart<TextureWidget>(*top, "Sticker", 40, 40, 6, {92, -3, 0});
    GameObject* timerRow = Part(*top, "TimerRow", {0, -44, 0});
    // One object serves as both container and layout: the countdown made from the template goes
    // under this transform, and StartTimer then realigns the layout on the same row.
    popup._timerLayout = timerRow->AddComponent<layout::HorizontalLayout>();
    popup._timerContainer = timerRow->transform();

    // This node holds the parts that serve as patterns for copies. Two builders look it up again
    // by the name Templates to add their own, so renaming it means changing those lookups as well.
    GameObject* templates = Part(root, "Templates");
    GameObject* countdown = Part(*templates, "Timer");
    auto* timer = countdown->AddComponent<UI::Generic::TimerHelper>();
    timer->_timerTime = WidgetPart<Label>(*countdown, "Time", 60, 14, 12);
    timer->_background = WidgetPart<Sprite>(*countdown, "Background", 70, 16, 11);
    // The popup refers to the pattern here, while _timer stays unset until InitializeTimer makes
    // the real countdown from it.
    popup._timerPrefab = timer;
    // The whole node is switched off, not the single pattern, so prefabs that a builder adds below
    // it afterwards also sit under an inactive parent.
    templates->SetActive(false);
}

// P is the concrete popup class because OnCloseClicked is not declared in OfferPopup. The handler
// captures nothing and gets its target as a plain Component, so it casts back to P without a
// check; that holds only while the popup passed as the target is that same P.
template <class P>
void CloseButton(GameObject& root, P& popup, int32_t width, int32_t height) {
    // With 230 by 340 the centre is at (115 - 15, 170 - 15) = (100, 155), which puts the 30 by 30
    // button flush with the top right corner. The action name is the same for every popup class.
    StoreCellTemplates::Button(
        root, "CloseButton", 30, 30, 20, {static_cast<float>(width) / 2 - 15, static_cast<float>(height) / 2 - 15, 0},
        popup, [](engine::Component& c) { static_cast<P&>(c).OnCloseClicked(); }, "OfferPopup.OnCloseClicked");
}

// The popup class must offer OnGoToShop, for the same reason as with the close button. Only popups
// that send the player on to the store call this; those with buy buttons do not.
template <class P>
void GoToShopButton(GameObject& root, P& popup, int32_t height) {
    // The button is placed up from the bottom edge: a height of 340 gives y = -170 + 30 = -140.
    Sprite* go = StoreCellTemplates::Button(
        root, "GoToShopButton", 120, 30, 20, {0, -static_cast<float>(height) / 2 + 30, 0}, popup,
        [](engine::Component& c) { static_cast<P&>(c).OnGoToShop(); }, "OfferPopup.OnGoToShop");
    // This fills the base class's field, which SetGoToShopText writes to. In a popup built without
    // this button the field stays unset.
    popup._labelGotoShop = WidgetPart<Label>(*go->gameObject(), "Label", 120, 20, 21);
}

// Only the background takes x; picture and caption are its children, so moving the background or
// switching it off takes the whole icon along. Without labelled, _bundleIconLabel stays unset.
BundleIcon Icon(GameObject& parent, std::string name, float x, bool labelled) {
    BundleIcon icon;
    Sprite* background = WidgetPart<Sprite>(parent, name, 24, 24, 8, {x, 0, 0});
    icon._bundleIconBackground = background;
    icon._bundleIcon = WidgetPart<Sprite>(*background->gameObject(), "Icon", 18, 18, 9);
    if (labelled) icon._bundleIconLabel = WidgetPart<Label>(*background->gameObject(), "Label", 60, 12, 9, {0, -16, 0});
    return icon;
}

// One board offer panel with its buy button, at x.
template <class Method>
BoardBundleItem BundlePanel(GameObject& root, BoardBundlePopup& popup, std::string name, float x, int32_t themes,
                            bool best, Method action, std::string actionName) {
    // The item is a plain value that only refers to parts already placed under root, so returning
    // it by value leaves the built objects where they are. The caller must store it in the popup,
    // or the popup has no way to reach the panel's parts.
    BoardBundleItem item;
    Sprite* background = WidgetPart<Sprite>(root, name, 72, 220, 3, {x, -10, 0});
    GameObject& panel = *background->gameObject();
    item._background = background;
    item._bgFlares.push_back(WidgetPart<Sprite>(panel, "Flare1", 20, 200, 4, {-20, 0, 0}));
    item._bgFlares.push_back(WidgetPart<Sprite>(panel, "Flare2", 20, 200, 4, {20, 0, 0}));
    item._bgFlash = WidgetPart<Sprite>(panel, "Flash", 90, 100, 4);
    item._boardAnchor = Part(panel, "BoardAnchor", {0, 30, 0})->transform();
    GameObject* bottom = Part(panel, "BoardBottomAnchor", {0, -40, 0});
    item._boardBottomAnchor = bottom->transform();
    GameObject* row = Part(*bottom, "Icons");
    item._boardLayouter = row->AddComponent<layout::HorizontalLayout>();
    item._boardIcon = Icon(*row, "BoardIcon", -30, true);
    // Theme icons continue the row to the right of the board icon at -30, in steps of 30: two
    // themes give ThemeIcon1 at 0 and ThemeIcon2 at 30. With zero themes the row holds the board
    // icon alone and _bundleIcons stays empty.
    for (int32_t i = 0; i < themes; ++i)
        item._bundleIcons.push_back(
            Icon(*row, "ThemeIcon" + std::to_string(i + 1), 30.0f * static_cast<float>(i), true));
    Sprite* buy =
        StoreCellTemplates::Button(panel, "BuyButton", 66, 30, 20, {0, -90, 0}, popup, action, std::move(actionName));
    item._boardPriceLabel = WidgetPart<Label>(*buy->gameObject(), "Price", 70, 18, 21);
    // Splat and stars exist only on the best panel; on the others these item fields stay unset.
    // The sticker's label is kept in the popup and not in the item, so a popup can have one best
    // panel: a second would overwrite _bestStickerLabel.
    if (best) {
        Sprite* splat = WidgetPart<Sprite>(panel, "BestSplat", 40, 40, 6, {20, 100, 0});
        item._bestSplat = splat;
        popup._bestStickerLabel = WidgetPart<Label>(*splat->gameObject(), "Label", 44, 14, 7);
        item._starsDecoration = Part(panel, "Stars", {0, 100, 0});
    }
    return item;
}

void BuildBoardBundle(GameObject& root) {
    // The component is added before anything else because the frame, the buttons and the panels
    // all take a reference to it, either to fill its fields or to use it as click target.
    auto* popup = root.AddComponent<BoardBundlePopup>();
    Frame(root, *popup, 230, 340);
    CloseButton(root, *popup, 230, 340);
    // The three panels are 72 wide and 76 apart, which leaves gaps of 4. The outer edges are at 76
    // + 36 = 112 on either side, inside the half width of 115. Each panel has a handler of its
    // own, since the click reaches the popup and not the panel.
    popup->_board = BundlePanel(
        root, *popup, "BoardPanel", -76, 0, false,
        [](engine::Component& c) { static_cast<BoardBundlePopup&>(c).OnBoardPurchaseClicked(); },
        "BoardBundlePopup.OnBoardPurchaseClicked");
    popup->_bundle1 = BundlePanel(
        root, *popup, "Tier1Panel", 0, 1, false,
        [](engine::Component& c) { static_cast<BoardBundlePopup&>(c).OnBundle1PurchaseClicked(); },
        "BoardBundlePopup.OnBundle1PurchaseClicked");
    popup->_bundle2 = BundlePanel(
        root, *popup, "Tier2Panel", 76, 2, true,
        [](engine::Component& c) { static_cast<BoardBundlePopup&>(c).OnBundle2PurchaseClicked(); },
        "BoardBundlePopup.OnBundle2PurchaseClicked");
    popup->_starParticleAnchor = Part(root, "StarParticleAnchor")->transform();
    // Find goes by name and its result is used at once, so this has to come after Frame, which
    // creates the node.
    GameObject* templates = root.transform()->Find("Templates")->gameObject();
    // The particles are a pattern and belong under the inactive node, whereas the anchor above is
    // a live part of the popup.
    popup->_starParticlesPrefab = Part(*templates, "StarParticles");
}

// T is deduced from the item, which lets the character and the board panel share this code
// although their item types differ. It appends to _bgFlares, so it must run once per item; a
// second run would leave four flares in the list.
template <class T>
void PanelParts(GameObject& panel, CharacterBoardPromotionItem<T>& item, Sprite* background) {
    item._background = background;
    item._bgFlash = WidgetPart<Sprite>(panel, "Flash", 120, 100, 4);
    item._bgFlares.push_back(WidgetPart<Sprite>(panel, "Flare1", 20, 200, 4, {-30, 0, 0}));
    item._bgFlares.push_back(WidgetPart<Sprite>(panel, "Flare2", 20, 200, 4, {30, 0, 0}));
}

void BuildCharacterBoard(GameObject& root) {
    auto* popup = root.AddComponent<CharacterBoardPromotionPopup>();
    Frame(root, *popup, 230, 340);
    CloseButton(root, *popup, 230, 340);
    // The item is generic for the two item types, while the action has the fixed type
    // ClickEvent::Method, to which the captureless handlers convert at the call. The popup pointer
    // is captured by value, and the lambda is used only within this builder.
    auto buyParts = [popup](GameObject& panel, auto& item, engine::ui::ClickEvent::Method action, std::string name) {
        GameObject* buy = Part(panel, "Buy", {0, -90, 0});
        item._buyContainer = buy;
        Sprite* button = StoreCellTemplates::Button(*buy, "BuyButton", 96, 30, 20, {}, *popup, action, std::move(name));
        item._labelPrice = WidgetPart<Label>(*button->gameObject(), "Price", 90, 18, 21);
        // The purchased mark lies at the same (0, -90) as the buy container because the two are
        // alternatives. Both are left switched on here; which of them shows is for the popup to
        // decide through _buyContainer and _purchasedContainer.
        GameObject* done = Part(panel, "Purchased", {0, -90, 0});
        item._purchasedContainer = done;
        WidgetPart<Sprite>(*done, "Tick", 20, 20, 21, {-40, 0, 0});
        item._labelPurchased = WidgetPart<Label>(*done, "Label", 80, 18, 21);
    };

    // Two panels of 106 stand at -56 and 56: the inner edges are at 56 - 53 = 3, giving a gap of
    // 6, and the outer ones at 109, within the half width of 115.
    Sprite* characterBackground = WidgetPart<Sprite>(root, "CharacterPanel", 106, 220, 3, {-56, -10, 0});
    GameObject& characterPanel = *characterBackground->gameObject();
    // Unlike the board bundle's items, these are components on the panel object itself, so the
    // popup keeps a reference to them and not a copy.
    auto* character = characterPanel.AddComponent<CharacterPromotionItem>();
    PanelParts(characterPanel, *character, characterBackground);
    character->labelCharacterName = WidgetPart<Label>(characterPanel, "Name", 120, 18, 5, {0, 90, 0});
    character->_characterTexture = WidgetPart<TextureWidget>(characterPanel, "CharacterTexture", 120, 140, 5);
    buyParts(
        characterPanel, *character,
        [](engine::Component& c) { static_cast<CharacterBoardPromotionPopup&>(c).OnCharacterPurchaseClick(); },
        "CharacterBoardPromotionPopup.OnCharacterPurchaseClick");
    popup->_characterItem = character;

    Sprite* boardBackground = WidgetPart<Sprite>(root, "BoardPanel", 106, 220, 3, {56, -10, 0});
    GameObject& boardPanel = *boardBackground->gameObject();
    auto* board = boardPanel.AddComponent<BoardPromotionItem>();
    PanelParts(boardPanel, *board, boardBackground);
    board->_boardAnchor = Part(boardPanel, "BoardAnchor", {0, 30, 0})->transform();
    GameObject* bottom = Part(boardPanel, "BoardBottomAnchor", {0, -40, 0});
    board->_boardBottomAnchor = bottom->transform();
    GameObject* row = Part(*bottom, "Icons");
    board->_boardLayouter = row->AddComponent<layout::HorizontalLayout>();
    board->_boardIcon = Icon(*row, "BoardIcon", -30, true);
    // The theme icons are fixed at two, with the same names and places that BundlePanel gives for
    // two themes. Code that fills them can index _bundleIcons in this left to right order.
    board->_bundleIcons.push_back(Icon(*row, "ThemeIcon1", 0, true));
    board->_bundleIcons.push_back(Icon(*row, "ThemeIcon2", 30, true));
    board->_starTexture = WidgetPart<TextureWidget>(boardPanel, "StarTexture", 120, 140, 4);
    buyParts(
        boardPanel, *board,
        [](engine::Component& c) { static_cast<CharacterBoardPromotionPopup&>(c).OnBoardPurchaseClick(); },
        "CharacterBoardPromotionPopup.OnBoardPurchaseClick");
    popup->_boardItem = board;
}

MultiboardPromotionEntryView* EntryView(GameObject& root, std::string name, float x) {
    // The stroke widget's own object is the entry's panel. Every other part is below it, so x is
    // applied once and the entry moves as a whole.
    auto* stroke = WidgetPart<engine::ui::Widget>(root, std::move(name), 72, 200, 2, {x, -10, 0});
    GameObject& panel = *stroke->gameObject();
    auto* view = panel.AddComponent<MultiboardPromotionEntryView>();
    view->_widgetStroke = stroke;
    view->_widgetBackdrop = WidgetPart<engine::ui::Widget>(panel, "Backdrop", 86, 196, 3);
    view->_spriteBackground = WidgetPart<Sprite>(panel, "Background", 86, 196, 4);
    view->_spriteFlash = WidgetPart<Sprite>(panel, "Flash", 86, 80, 5);
    // The four flares run left to right from -30 to 30 in steps of 20. They are separate fields
    // here, not a list as in the bundle panels, so another flare needs a field in the view too.
    view->_spriteFlare1 = WidgetPart<Sprite>(panel, "Flare1", 10, 180, 5, {-30, 0, 0});
    view->_spriteFlare2 = WidgetPart<Sprite>(panel, "Flare2", 10, 180, 5, {-10, 0, 0});
    view->_spriteFlare3 = WidgetPart<Sprite>(panel, "Flare3", 10, 180, 5, {10, 0, 0});
    view->_spriteFlare4 = WidgetPart<Sprite>(panel, "Flare4", 10, 180, 5, {30, 0, 0});
    view->_boardTexture = WidgetPart<TextureWidget>(panel, "BoardTexture", 80, 100, 6, {0, 20, 0});
    view->_labelTitle = WidgetPart<Label>(panel, "Title", 80, 16, 7, {0, -50, 0});
    // Icon and cost are given no position of their own and start at the same spot; it is the row's
    // layout that has to set them side by side.
    GameObject* currency = Part(panel, "Currency", {0, -75, 0});
    view->_currencyContainer = currency->AddComponent<layout::HorizontalLayout>();
    view->_spriteCurrency = WidgetPart<Sprite>(*currency, "CurrencyIcon", 20, 20, 7);
    view->_labelCost = WidgetPart<Label>(*currency, "Cost", 50, 16, 7);
    return view;
}

void BuildMultiBoard(GameObject& root) {
    auto* popup = root.AddComponent<MultiBoardPromotionPopup>();
    Frame(root, *popup, 230, 340);
    CloseButton(root, *popup, 230, 340);
    // This popup has no buy button. Its entries only show the boards with their cost, and the way
    // to a purchase leads through the store.
    GoToShopButton(root, *popup, 340);
    popup->_leftEntryView = EntryView(root, "LeftEntry", -76);
    popup->_centerEntryView = EntryView(root, "CenterEntry", 0);
    popup->_rightEntryView = EntryView(root, "RightEntry", 76);
}

// One triple-item slot at x: panel, flares, title, model and its buy button.
TripleItemPromotionEntryView* TripleEntry(GameObject& root, std::string name, float x) {
    Sprite* background = WidgetPart<Sprite>(root, std::move(name), 72, 220, 3, {x, -10, 0});
    GameObject& panel = *background->gameObject();
    auto* view = panel.AddComponent<TripleItemPromotionEntryView>();
    // The background sprite's object is the slot's panel and also carries the view component, so
    // all parts of the slot are reached through the returned view.
    view->_spriteBackground = background;
    view->_spriteFlash = WidgetPart<Sprite>(panel, "Flash", 90, 100, 4);
    view->_spriteFlare1 = WidgetPart<Sprite>(panel, "Flare1", 20, 200, 4, {-20, 0, 0});
    view->_spriteFlare2 = WidgetPart<Sprite>(panel, "Flare2", 20, 200, 4, {20, 0, 0});
    // The flare numbers do not follow the position: from left to right the order is 1, 3, 4, 2, at
    // -20, -10, 10 and 20.
    view->_spriteFlare3 = WidgetPart<Sprite>(panel, "Flare3", 20, 200, 4, {-10, 0, 0});
    view->_spriteFlare4 = WidgetPart<Sprite>(panel, "Flare4", 20, 200, 4, {10, 0, 0});
    view->_labelTitle = WidgetPart<Label>(panel, "Title", 70, 16, 5, {0, 90, 0});
    view->_renderTexture = WidgetPart<TextureWidget>(panel, "Model", 70, 120, 5, {0, 20, 0});
    view->_imageMultiplier = WidgetPart<Sprite>(panel, "Multiplier", 24, 24, 6, {-22, 60, 0});
    view->_imageOutfit = WidgetPart<Sprite>(panel, "OutfitTag", 24, 14, 6, {22, 60, 0});
    // The click target is the slot's view and not the popup, so one handler serves all three slots
    // and each click arrives at the view it belongs to. The cast in the handler must therefore
    // name the view's class.
    Sprite* buy = StoreCellTemplates::Button(
        panel, "BuyButton", 66, 30, 20, {0, -90, 0}, *view,
        [](engine::Component& c) { static_cast<TripleItemPromotionEntryView&>(c).OnBuyButtonClick(); },
        "TripleItemPromotionEntryView.OnBuyButtonClick");
    // The button look sits on the button's own object and takes that same sprite as its fill; the
    // view keeps it as _buttonState.
    auto* look = buy->gameObject()->AddComponent<UIButtonOverlayOff>();
    look->_fillSprite = buy;
    view->_buttonState = look;
    // Tick, coin, key and cost share one row without offsets, so their places come from the layout
    // and depend on its being realigned when the set of shown parts changes.
    GameObject* row = Part(*buy->gameObject(), "Row");
    view->_buttonLayout = row->AddComponent<layout::HorizontalLayout>();
    view->_imageTick = WidgetPart<Sprite>(*row, "Tick", 12, 12, 21);
    view->_imageCoin = WidgetPart<Sprite>(*row, "Coin", 12, 12, 21);
    view->_imageKey = WidgetPart<Sprite>(*row, "Key", 12, 12, 21);
    view->_labelCost = WidgetPart<Label>(*row, "Cost", 50, 16, 21);
    return view;
}

void BuildTripleItem(GameObject& root) {
    auto* popup = root.AddComponent<TripleItemPromotionPopup>();
    Frame(root, *popup, 230, 340);
    CloseButton(root, *popup, 230, 340);
    popup->_labelBannerHeader = WidgetPart<Label>(root, "BannerHeader", 200, 16, 5, {0, -140, 0});
    popup->_labelBannerSubheader = WidgetPart<Label>(root, "BannerSubheader", 200, 12, 5, {0, -156, 0});
    // Same spacing as the other three-panel popups: width 72 at -76, 0 and 76. No purchase handler
    // is passed in, because each slot's button reports to its own view.
    popup->_leftEntryView = TripleEntry(root, "LeftEntry", -76);
    popup->_centerEntryView = TripleEntry(root, "CenterEntry", 0);
    popup->_rightEntryView = TripleEntry(root, "RightEntry", 76);
}

void BuildDuoBundle(GameObject& root) {
    auto* popup = root.AddComponent<DuoBundlePopup>();
    Frame(root, *popup, 230, 340);
    CloseButton(root, *popup, 230, 340);
    popup->_labelBanner = WidgetPart<Label>(root, "Banner", 200, 16, 5, {0, 90, 0});
    // The boxes share a height of 110. The upper two at y = 20 reach down to 20 - 55 = -35 and the
    // lower one at y = -95 reaches up to -40, which leaves a gap of 5 between the rows.
    auto box = [&](std::string name, float x, float y, int32_t width) {
        return WidgetPart<Sprite>(root, std::move(name), width, 110, 3, {x, y, 0});
    };
    Sprite* character1 = box("Character1Box", -56, 20, 106);
    popup->_bgCharacter1 = character1;
    popup->_character1Texture = WidgetPart<TextureWidget>(*character1->gameObject(), "Texture", 100, 90, 4);
    popup->_character1Label = WidgetPart<Label>(*character1->gameObject(), "Name", 100, 14, 5, {0, -45, 0});
    popup->_checkCharacter1 = WidgetPart<Sprite>(*character1->gameObject(), "Check", 16, 16, 6, {40, 40, 0});
    Sprite* board1 = box("Board1Box", 56, 20, 106);
    popup->_bgBoard1 = board1;
    popup->_board1Texture = WidgetPart<TextureWidget>(*board1->gameObject(), "Texture", 100, 90, 4);
    popup->_board1Label = WidgetPart<Label>(*board1->gameObject(), "Name", 100, 14, 5, {0, -45, 0});
    popup->_checkBoard1 = WidgetPart<Sprite>(*board1->gameObject(), "Check", 16, 16, 6, {40, 40, 0});
    // The second character and the second board share one wide box, 216 across from -108 to 108,
    // and have a single check mark between them, while the first pair has one for each.
    Sprite* second = box("CharacterBoardBox", 0, -95, 216);
    popup->_bgCharacterBoard = second;
    popup->_character2Texture =
        WidgetPart<TextureWidget>(*second->gameObject(), "CharacterTexture", 100, 90, 4, {-54, 0, 0});
    popup->_board2Texture = WidgetPart<TextureWidget>(*second->gameObject(), "BoardTexture", 100, 90, 4, {54, 0, 0});
    popup->_checkCharacterBoard = WidgetPart<Sprite>(*second->gameObject(), "Check", 16, 16, 6, {95, 40, 0});
    GameObject* buy = Part(root, "PurchaseGroup", {0, -150, 0});
    popup->_groupPurchase = buy;
    Sprite* button = StoreCellTemplates::Button(
        *buy, "BuyButton", 120, 30, 20, {}, *popup,
        [](engine::Component& c) { static_cast<DuoBundlePopup&>(c).PurchaseBundle(); },
        "DuoBundlePopup.PurchaseBundle");
    auto* look = button->gameObject()->AddComponent<UIButtonOverlayOff>();
    look->_fillSprite = button;
    popup->_purchaseButton = look;
    popup->_buttonText = WidgetPart<Label>(*button->gameObject(), "Price", 110, 18, 21);
    // This group takes the same place as PurchaseGroup, as its alternative. Both are left active
    // by the builder, and the popup reaches them through _groupPurchase and _groupPurchased.
    GameObject* bought = Part(root, "PurchasedGroup", {0, -150, 0});
    popup->_groupPurchased = bought;
    // No field keeps this label, so the popup cannot change its text without finding it below the
    // group by name.
    WidgetPart<Label>(*bought, "Label", 120, 18, 21);
}

void BuildCharacterBoardBundle(GameObject& root) {
    auto* popup = root.AddComponent<CharacterBoardBundlePromotionPopup>();
    Frame(root, *popup, 230, 340);
    CloseButton(root, *popup, 230, 340);
    popup->_labelBanner = WidgetPart<Label>(root, "Banner", 200, 16, 5, {0, 90, 0});
    // Both pictures are 100 wide and centred at 55 to either side, so they span 5 to 105 from the
    // middle and leave a gap of 10.
    popup->_characterTexture = WidgetPart<TextureWidget>(root, "CharacterTexture", 100, 160, 4, {-55, 0, 0});
    popup->_boardTexture = WidgetPart<TextureWidget>(root, "BoardTexture", 100, 160, 4, {55, 0, 0});
    Sprite* buy = StoreCellTemplates::Button(
        root, "BuyButton", 120, 30, 20, {0, -140, 0}, *popup,
        [](engine::Component& c) { static_cast<CharacterBoardBundlePromotionPopup&>(c).OnPurchase(); },
        "CharacterBoardBundlePromotionPopup.OnPurchase");
    popup->_labelPrice = WidgetPart<Label>(*buy->gameObject(), "Price", 110, 18, 21);
}

void BuildDuoPromotion(GameObject& root) {
    auto* popup = root.AddComponent<DuoPromotionPopup>();
    Frame(root, *popup, 230, 340);
    CloseButton(root, *popup, 230, 340);
    GoToShopButton(root, *popup, 340);
    popup->_labelBanner = WidgetPart<Label>(root, "Banner", 200, 16, 5, {0, 90, 0});
    // The left column holds the first character above the first board, the right column the second
    // pair. The pictures are 90 high at y = 30 and y = -60, so the rows meet exactly at 30 - 45 =
    // -60 + 45 = -15.
    popup->_character1Texture = WidgetPart<TextureWidget>(root, "Character1Texture", 100, 90, 4, {-55, 30, 0});
    popup->_board1Texture = WidgetPart<TextureWidget>(root, "Board1Texture", 100, 90, 4, {-55, -60, 0});
    popup->_character2Texture = WidgetPart<TextureWidget>(root, "Character2Texture", 100, 90, 4, {55, 30, 0});
    popup->_board2Texture = WidgetPart<TextureWidget>(root, "Board2Texture", 100, 90, 4, {55, -60, 0});
}

void BuildCurrencyPack(GameObject& root) {
    auto* popup = root.AddComponent<CurrencyPackPromotionPopup>();
    Frame(root, *popup, 230, 340);
    CloseButton(root, *popup, 230, 340);
    GoToShopButton(root, *popup, 340);
    engine::Transform* background = popup->_backgroundSprite->transform();
    // The beams have no fields of their own in the frame, so they are gathered from the
    // background's direct children: whatever has a Sprite and is not the flash. That yields Beam1
    // and Beam2. The loop must follow Frame, and any other sprite put under the background before
    // it would count as a beam.
    for (int32_t i = 0; i < background->childCount(); ++i)
        if (auto* sprite = background->GetChild(i)->gameObject()->GetComponent<Sprite>();
            sprite && sprite != popup->_flashSprite.get())
            popup->_beams.push_back(sprite);
    popup->_starParticleTexture = WidgetPart<TextureWidget>(root, "StarParticleTexture", 300, 340, 2);
    popup->_currencyPackTexture = WidgetPart<TextureWidget>(root, "CurrencyPackTexture", 200, 140, 3);
    Sprite* ribbon = WidgetPart<Sprite>(root, "Ribbon", 200, 26, 4, {0, 60, 0});
    // The text is a child of the ribbon and centred on it, so it needs no offset and moves with
    // the ribbon.
    popup->_ribbonSprite = ribbon;
    popup->_ribbonText = WidgetPart<Label>(*ribbon->gameObject(), "Text", 180, 18, 5);
    popup->_particleStars = Part(root, "ParticleStars");
}

void BuildCharacter(GameObject& root) {
    // Nothing is added beyond the shared frame and the two buttons; fields such as _boardAnchor
    // stay unset.
    auto* popup = root.AddComponent<CharacterPromotionPopup>();
    Frame(root, *popup, 230, 340);
    CloseButton(root, *popup, 230, 340);
    GoToShopButton(root, *popup, 340);
}

void BuildBoardBundlePromo(GameObject& root) {
    auto* popup = root.AddComponent<BoardBundlePromoPopup>();
    Frame(root, *popup, 230, 340);
    CloseButton(root, *popup, 230, 340);
    GoToShopButton(root, *popup, 340);
    // The anchor gets no position here because InitBoardAnchor sets its local position and then
    // its scale when the popup is filled.
    popup->_boardAnchor = Part(root, "BoardAnchor")->transform();
}

void BuildBoardPromotion(GameObject& root) {
    auto* popup = root.AddComponent<BoardPromotionPopup>();
    Frame(root, *popup, 230, 340);
    CloseButton(root, *popup, 230, 340);
    popup->_boardAnchor = Part(root, "BoardAnchor")->transform();
    // The button itself is not built in place: this is only the parent for it, and the pattern
    // goes under the inactive Templates node, which Frame must have created by then.
    popup->_boardSelectButtonParent = Part(root, "SelectButtonParent", {0, -120, 0})->transform();
    GameObject* templates = root.transform()->Find("Templates")->gameObject();
    popup->_boardSelectButtonPrefab = BoardSelectButton::BuildTemplate(*templates);
}

struct Entry {
    // The name is both the key that BuildOne compares and the input to PathOf, so it has to be
    // unique in the table. It points to a string literal, which lives as long as the program.
    const char* name;
    engine::Resources::TemplateBuilder builder;
};

// The table is the single list behind building, naming, registering and unregistering, so a new
// popup needs one row here. It is created on the first call, which makes it independent of the
// order in which static objects elsewhere are initialised.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"BoardBundlePopup", BuildBoardBundle},
        {"CharacterBoardPromotionPopup", BuildCharacterBoard},
        {"MultiBoardPromotionPopup", BuildMultiBoard},
        {"CurrencyPackPromotionPopup", BuildCurrencyPack},
        {"CharacterPromotionPopup", BuildCharacter},
        {"BoardBundlePromoPopup", BuildBoardBundlePromo},
        {"BoardPromotionPopup", BuildBoardPromotion},
        {"TripleItemPromotionPopup", BuildTripleItem},
        {"DuoBundlePopup", BuildDuoBundle},
        {"CharacterBoardBundlePromotionPopup", BuildCharacterBoardBundle},
        {"DuoPromotionPopup", BuildDuoPromotion},
    };
    return entries;
}

void BuildOne(std::string_view name, engine::GameObject& root) {
    // The text is compared, not the pointer. A name without a row builds nothing and gives no sign
    // of it, so the literals in the BuildTemplate methods must match the table letter for letter.
    // The loop does not stop at a match: two rows of one name would both build onto the same root.
    for (const Entry& entry : Entries())
        if (name == entry.name) entry.builder(root);
}

} // namespace

// The path is derived through the same PathOf call that Register uses, so popup and registration
// agree as long as this literal equals the table's name. The other popups' TemplatePath methods
// follow the same rule.
std::string BoardBundlePopup::TemplatePath() {
    return PopupTemplateTable::PathOf("BoardBundlePopup");
}
// Building goes through the table by name, so a direct call and the registered template run the
// same builder. The root should be a fresh object, since the builder adds the component and all
// parts without looking for existing ones.
void BoardBundlePopup::BuildTemplate(engine::GameObject& root) {
    BuildOne("BoardBundlePopup", root);
}
std::string CharacterBoardPromotionPopup::TemplatePath() {
    return PopupTemplateTable::PathOf("CharacterBoardPromotionPopup");
}
void CharacterBoardPromotionPopup::BuildTemplate(engine::GameObject& root) {
    BuildOne("CharacterBoardPromotionPopup", root);
}
std::string MultiBoardPromotionPopup::TemplatePath() {
    return PopupTemplateTable::PathOf("MultiBoardPromotionPopup");
}
void MultiBoardPromotionPopup::BuildTemplate(engine::GameObject& root) {
    BuildOne("MultiBoardPromotionPopup", root);
}
std::string CurrencyPackPromotionPopup::TemplatePath() {
    return PopupTemplateTable::PathOf("CurrencyPackPromotionPopup");
}
void CurrencyPackPromotionPopup::BuildTemplate(engine::GameObject& root) {
    BuildOne("CurrencyPackPromotionPopup", root);
}
std::string CharacterPromotionPopup::TemplatePath() {
    return PopupTemplateTable::PathOf("CharacterPromotionPopup");
}
void CharacterPromotionPopup::BuildTemplate(engine::GameObject& root) {
    BuildOne("CharacterPromotionPopup", root);
}

std::string BoardBundlePromoPopup::TemplatePath() {
    return PopupTemplateTable::PathOf("BoardBundlePromoPopup");
}
void BoardBundlePromoPopup::BuildTemplate(engine::GameObject& root) {
    BuildOne("BoardBundlePromoPopup", root);
}

std::string CharacterBoardBundlePromotionPopup::TemplatePath() {
    return PopupTemplateTable::PathOf("CharacterBoardBundlePromotionPopup");
}
void CharacterBoardBundlePromotionPopup::BuildTemplate(engine::GameObject& root) {
    BuildOne("CharacterBoardBundlePromotionPopup", root);
}

std::string DuoPromotionPopup::TemplatePath() {
    return PopupTemplateTable::PathOf("DuoPromotionPopup");
}
void DuoPromotionPopup::BuildTemplate(engine::GameObject& root) {
    BuildOne("DuoPromotionPopup", root);
}

std::string DuoBundlePopup::TemplatePath() {
    return PopupTemplateTable::PathOf("DuoBundlePopup");
}
void DuoBundlePopup::BuildTemplate(engine::GameObject& root) {
    BuildOne("DuoBundlePopup", root);
}

std::string TripleItemPromotionPopup::TemplatePath() {
    return PopupTemplateTable::PathOf("TripleItemPromotionPopup");
}
void TripleItemPromotionPopup::BuildTemplate(engine::GameObject& root) {
    BuildOne("TripleItemPromotionPopup", root);
}

std::string BoardPromotionPopup::TemplatePath() {
    return PopupTemplateTable::PathOf("BoardPromotionPopup");
}
void BoardPromotionPopup::BuildTemplate(engine::GameObject& root) {
    BuildOne("BoardPromotionPopup", root);
}

// The names come in table order, as copies that the caller owns.
std::vector<std::string> OfferPopups::Names() {
    std::vector<std::string> names;
    for (const Entry& entry : Entries())
        names.emplace_back(entry.name);
    return names;
}

void OfferPopups::Register() {
    // The builder is handed over as it is and not called by this loop. The path is worked out from
    // the table's name, which is what lets TemplatePath lead to the same template.
    for (const Entry& entry : Entries())
        engine::Resources::RegisterTemplate(PopupTemplateTable::PathOf(entry.name), entry.builder);
}

void OfferPopups::Unregister() {
    // The paths are worked out anew instead of being remembered from Register, so PathOf must give
    // the same result for a name in both calls.
    for (const Entry& entry : Entries())
        engine::Resources::UnregisterTemplate(PopupTemplateTable::PathOf(entry.name));
}

} // namespace UI::Popups
