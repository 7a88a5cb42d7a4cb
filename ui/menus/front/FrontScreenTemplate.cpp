// The front screen's template, built in code: the play area with its caption, the
// tour button at the top, the bottom row of menu buttons (shop, boards, friends,
// missions, me) with their guideline markers and the shop's two discount stickers,
// the events column on the left and the offer column on the right, and the
// templates of the optional offer buttons the screen makes in its column (the
// welcome pack's with its countdown).
#include "ads/rewardedvideo/QuickVideoButtonHelper.h"
#include "engine/animation/Animation.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/ui/EventButtonBreadcrumb.h"
#include "events/ui/OvEventsLabelTimer.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/screens/NotebookScreen.h"
#include "ui/framework/screens/ScreenTemplatePath.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/menus/badges/BreadCrumbHelper.h"
#include "ui/menus/badges/NotificationBadges.h"
#include "ui/menus/badges/ShouldShowBreadcrumb.h"
#include "ui/menus/footer/FrontHighscoreLabel.h"
#include "ui/menus/front/FrontScreen.h"
#include "ui/menus/front/GuidelineButton.h"
#include "ui/menus/front/WelcomePackButtonHelper.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;
using Type = GuidelineButton::GuidelineButtonType;
using Action = void (*)(engine::Component&);

// The cast is unchecked, so a handler using this must be registered with a FrontScreen as its
// target, as Build does by passing *screen.
FrontScreen& Screen(engine::Component& c) {
    return static_cast<FrontScreen&>(c);
}

// The quick video button's prize icon seen through a tilting mask with an upright
// glint (one setup per prize type, the coins drawn twice), its white flash and its
// attention animation.
void QuickVideoButtonParts(engine::GameObject& button, QuickVideoButtonHelper& helper) {
    engine::GameObject* mask = Part(button, "IconMask");
    auto* panel = mask->AddComponent<engine::ui::Panel>();
    panel->SetDepth(7);
    helper._defaultMaskPanel = panel;
    helper._defaultIconSprite = WidgetPart<Sprite>(*mask, "Icon", 40, 40, 7);
    helper._defaultRotateGlint = WidgetPart<Sprite>(*mask, "Glint", 20, 20, 8)->transform();
    Sprite* secondCoins = WidgetPart<Sprite>(*mask, "SecondIcon", 40, 40, 7, {8.0f, -6.0f, 0.0f});
    struct Setup {
        VideoAdPrizeType type;
        engine::Vector3 rotation;
        Sprite* icon; // none: the default
    };
    // Seven setups cover six prize types, since Coins appears twice: the first entry has no icon
    // of its own and so means the default one, the second names secondCoins, which sits 8 right
    // and 6 down of it. Code that looks setups up by type must apply both matches, not stop at the
    // first, to draw the two coins.
    for (const Setup& s :
         {Setup{VideoAdPrizeType::SuperMysteryBox, {0.0f, 0.0f, -10.0f}, nullptr},
          Setup{VideoAdPrizeType::MysteryBox, {0.0f, 0.0f, -10.0f}, nullptr},
          Setup{VideoAdPrizeType::MiniMysteryBox, {0.0f, 0.0f, -10.0f}, nullptr},
          Setup{VideoAdPrizeType::Keys, {0.0f, 0.0f, 15.0f}, nullptr},
          Setup{VideoAdPrizeType::DailyVideoPrize, {0.0f, 0.0f, 15.0f}, nullptr},
          Setup{VideoAdPrizeType::Coins, {}, nullptr}, Setup{VideoAdPrizeType::Coins, {}, secondCoins}}) {
        QuickVideoButtonPrizeIconSetup setup;
        setup._prizeType = s.type;
        setup._iconRotation = s.rotation;
        setup._iconHeight = 40;
        setup.iconMask = "quick_video_icon_mask";
        setup._iconSprite = s.icon;
        helper._prizeIconSetups.push_back(setup);
    }
    helper.SetDefaultPrizeIconProperties();
    Sprite* flash = WidgetPart<Sprite>(button, "FlashOverlay", 48, 48, 9);
    // Hidden twice over, by zero alpha and by the inactive object, so showing the flash takes both
    // switching the object on and raising the alpha.
    flash->SetAlpha(0.0f);
    flash->gameObject()->SetActive(false);
    helper._flashOverlay = flash;
    auto* animation = button.AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    animation->AddClip(std::make_shared<engine::AnimationClip>("wiggle", 0.8f), "wiggle");
    // The clip is looked up by the name it was added under, so AddClip has to run first and the
    // two names must match.
    animation->SetClip(animation->GetClip("wiggle"));
    helper._animation = animation;
}

Sprite* ActionButton(engine::GameObject& parent, std::string name, engine::Vector3 position, FrontScreen& screen,
                     Action action, std::string actionName) {
    // The click calls action with screen as its target, so the function may cast it back through
    // Screen. A button put in a column is passed a zero position, as the layout places it.
    return uitemplate::ButtonPart(parent, std::move(name), 48, 48, 6, position, screen, action, std::move(actionName));
}

Sprite* PopupButton(engine::GameObject& parent, std::string name, std::string_view popup) {
    Sprite* fill = uitemplate::TouchPart(parent, std::move(name), 48, 48, 6, {});
    // No handler is bound to the screen: the component carries both the kind of change and the
    // popup's name. The name is copied into a string, so the view need not outlive the call.
    auto* change = fill->gameObject()->AddComponent<UIButtonChangeScreen>();
    change->screenChangeType = UIButtonChangeScreen::ScreenChangeType::QueuePopup;
    change->SetPopupName(std::string(popup));
    return fill;
}

// A bottom-row button with its guideline marker, badge place and label.
GuidelineButton* MenuButton(engine::GameObject& row, std::string name, float x, Type type) {
    // Buttons are 56 wide and Build places them 60 apart, which leaves a gap of 4: the one at -120
    // ends at -92 and the one at -60 starts at -88. A touch area wider than 60 would make
    // neighbours overlap.
    Sprite* fill = uitemplate::TouchPart(row, std::move(name), 56, 48, 6, {x, 0.0f, 0.0f});
    auto* guideline = fill->gameObject()->AddComponent<GuidelineButton>();
    guideline->guidelineButtonType = type;
    guideline->_infoSprite = WidgetPart<Sprite>(*fill->gameObject(), "InfoIcon", 18, 18, 8, {20.0f, 18.0f, 0.0f});
    // Same size and place as the info icon but one depth higher, so it covers the icon exactly.
    // The badge goes to the opposite corner, at x -20, where it and the icon cannot hide each
    // other.
    guideline->_infoSpriteOverlay =
        WidgetPart<Sprite>(*fill->gameObject(), "InfoIconOverlay", 18, 18, 9, {20.0f, 18.0f, 0.0f});
    guideline->_breadcrumb =
        WidgetPart<Sprite>(*fill->gameObject(), "Badge", 16, 16, 8, {-20.0f, 18.0f, 0.0f})->gameObject();
    return guideline;
}

// A bottom-row button's news sticker for its place, with the icons its states show.
BreadCrumbHelper* NewsSticker(engine::GameObject& button, BreadCrumbHelper::BreadCrumbLocations location,
                              std::initializer_list<engine::Ref<Sprite> BreadCrumbHelper::*> icons) {
    engine::GameObject* part = Part(button, "NewsSticker", {20.0f, -18.0f, 0.0f});
    auto* sticker = part->AddComponent<BreadCrumbHelper>();
    sticker->_currentLocation = location;
    sticker->_stickerShadow = WidgetPart<Sprite>(*part, "Shadow", 20, 20, 8);
    sticker->_sticker = WidgetPart<Sprite>(*part, "Sticker", 18, 18, 9);
    int32_t n = 0;
    // Each entry is a pointer to a member of BreadCrumbHelper, so one loop fills whichever icon
    // fields the caller names; the others are not assigned here. With three entries the children
    // become Icon1, Icon2 and Icon3, stacked at one spot, so they cover each other unless one at a
    // time is active.
    for (engine::Ref<Sprite> BreadCrumbHelper::*icon : icons)
        sticker->*icon = WidgetPart<Sprite>(*part, "Icon" + std::to_string(++n), 12, 12, 10);
    return sticker;
}

// The me button's news sticker and, where the sticker is off, the count of new
// characters, outfits, boards and themes.
void MeButtonBadges(engine::GameObject& button) {
    Sprite* icon = WidgetPart<Sprite>(button, "NewItemsBadge", 16, 16, 8, {20.0f, -18.0f, 0.0f});
    auto* count = icon->gameObject()->AddComponent<MeButtonNotificationHelper>();
    count->notificationIcon = icon;
    count->notificationLabel = WidgetPart<Label>(*icon->gameObject(), "Count", 14, 12, 9);
    count->exclamationMark = WidgetPart<Sprite>(*icon->gameObject(), "Mark", 6, 12, 9);
    BreadCrumbHelper* sticker =
        NewsSticker(button, BreadCrumbHelper::BreadCrumbLocations::meButton,
                    {&BreadCrumbHelper::_giftIcon, &BreadCrumbHelper::_eventIcon, &BreadCrumbHelper::_awardIcon});
    // The badge and the sticker sit at the same offset, 20 right and 18 down, so they compete for
    // one corner. The two helpers therefore refer to each other: the sticker gets the badge's
    // object and the count gets the sticker. Both have to exist before the links are made.
    sticker->_notification = engine::Ref<engine::GameObject>(icon->gameObject());
    count->breadCrumbHelper = engine::Ref<BreadCrumbHelper>(sticker);
}

UI::Generic::Layout::VerticalLayout* Column(engine::GameObject& root, std::string name, float x) {
    auto* column = Part(root, std::move(name), {x, 150.0f, 0.0f})->AddComponent<UI::Generic::Layout::VerticalLayout>();
    column->alignment = UI::Generic::Layout::VerticalAlignment::Up;
    column->padding = 4;
    return column;
}

void Build(engine::GameObject& root) {
    // Added first because the rest of the method fills its fields and binds click handlers to it.
    // An object the screen has to switch, slide or copy later is stored in one of those fields;
    // others are left to their own components.
    auto* screen = root.AddComponent<FrontScreen>();
    root.AddComponent<engine::ui::Panel>();

    // At depth 1 the play area lies under the buttons at depth 6. It is 300 wide and so reaches x
    // 150 on either side, beneath the columns placed at -130 and 130.
    Sprite* play = uitemplate::TouchPart(root, "PlayArea", 300, 260, 1, {0.0f, -10.0f, 0.0f});
    play->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(
        *screen, [](engine::Component& c) { Screen(c).StartRun(); }, "FrontScreen.StartRun");
    play->gameObject()->AddComponent<UIStartGameButton>();
    auto* playCollider = play->gameObject()->GetComponent<engine::ui::BoxCollider>();
    // Taps reach the play area once the intro is over.
    playCollider->SetEnabled(false);
    // Kept by the screen because the collider starts disabled and has to be switched on when the
    // intro ends or is cut short.
    screen->_startButtonCollider = playCollider;
    screen->_tapToPlayLabel = WidgetPart<Label>(root, "TapToPlay", 200, 24, 3, {0.0f, -150.0f, 0.0f});
    engine::GameObject* highScore = Part(root, "HighScore", {0.0f, 120.0f, 0.0f});
    auto* highScoreLabel = highScore->AddComponent<FrontHighscoreLabel>();
    highScoreLabel->_titleLabel = WidgetPart<Label>(*highScore, "Title", 160, 16, 3, {0.0f, 12.0f, 0.0f});
    highScoreLabel->_highScoreLabel = WidgetPart<Label>(*highScore, "Value", 160, 24, 3, {0.0f, -8.0f, 0.0f});
    // The screen's edges, moved in below the top bar and above the bottom inset.
    auto* frame = WidgetPart<engine::ui::Widget>(root, "Frame", 2, 2, 0);
    // The second argument is a fraction of the root's height and the third an offset: 1 is the top
    // edge and 0 the bottom, so the frame starts out as tall as the root.
    frame->topAnchor.Set(root.transform(), 1.0f, 0.0f);
    frame->bottomAnchor.Set(root.transform(), 0.0f, 0.0f);
    screen->_widgetFrames = {engine::Ref<engine::ui::Widget>(frame)};

    // The tour row spans the screen's width between the two button columns; Init moves
    // its right edge in.
    auto* tourRow = WidgetPart<engine::ui::Widget>(root, "MyTourContainer", 160, 40, 0, {0.0f, 200.0f, 0.0f});
    // The anchors set the width in place of the 160 given above: 56 in from the left and 56 in
    // from the right, so a root 320 wide leaves a row of 208. The button inside is given its own
    // 160.
    tourRow->leftAnchor.Set(root.transform(), 0.0f, 56.0f);
    tourRow->rightAnchor.Set(root.transform(), 1.0f, -56.0f);
    screen->_myTourContainer = tourRow;
    engine::GameObject* tourContainer = tourRow->gameObject();
    screen->_myTourButton = uitemplate::TouchPart(*tourContainer, "MyTourButton", 160, 40, 6, {})->gameObject();
    auto* tour = screen->_myTourButton.get()->AddComponent<UIButtonChangeScreen>();
    tour->_screenName = std::string(UIScreens::ZURERA_SCREEN);

    // The row rests at its parent's origin: the slide ends at local 0.
    engine::GameObject* bottom = Part(*Part(root, "Bottom", {0.0f, -205.0f, 0.0f}), "BottomParent");
    // This inner object is what ButtonObject returns for BottomMenuButtons. The offset of -205
    // stays on the outer one, so moving the whole row means changing that and not the slide.
    screen->_bottomParent = bottom;
    GuidelineButton* shop = MenuButton(*bottom, "ShopButton", -120.0f, Type::ShopMenuIntroduction);
    screen->_guidelineButtonShop = shop;
    engine::GameObject* shopObject = shop->gameObject();
    Sprite* normal = WidgetPart<Sprite>(*shopObject, "DiscountSticker", 30, 20, 8, {0.0f, 26.0f, 0.0f});
    // This sticker and the special sale one share a place and depth on the shop button, so they
    // would cover each other if both were active.
    screen->_discountStickerNormal = normal->gameObject();
    screen->_sticker = normal;
    screen->_shopDiscountLabel1 = WidgetPart<Label>(*normal->gameObject(), "Line1", 30, 10, 9, {0.0f, 5.0f, 0.0f});
    screen->_shopDiscountLabel2 = WidgetPart<Label>(*normal->gameObject(), "Line2", 30, 10, 9, {0.0f, -5.0f, 0.0f});
    // An alternative to the two lines, not a third: it is centred between Line1 at 5 and Line2 at
    // -5, so text in all three would overlap.
    screen->_shopDiscountLabelSingleLine = WidgetPart<Label>(*normal->gameObject(), "SingleLine", 30, 12, 9);
    Sprite* special = WidgetPart<Sprite>(*shopObject, "SpecialSaleSticker", 30, 20, 8, {0.0f, 26.0f, 0.0f});
    screen->_discountStickerSpecialSale = special->gameObject();
    screen->_stickerSpecialSale = special;
    screen->_stickerSpecialSaleOutline = WidgetPart<Sprite>(*special->gameObject(), "Outline", 32, 22, 7);
    screen->_shopDiscountLabelSpecialSale = WidgetPart<Label>(*special->gameObject(), "Label", 30, 12, 9);
    // The badge of a three-item promotion the player has not looked at since it began.
    auto* promotion = shopObject->AddComponent<ShouldShowBreadcrumb>();
    promotion->_breadcrumbType = ShouldShowBreadcrumb::BreadcrumbType::MultistagePromotion;
    promotion->_breadcrumb = engine::Ref<engine::GameObject>(
        WidgetPart<Sprite>(*shopObject, "PromotionBadge", 16, 16, 8, {-20.0f, -18.0f, 0.0f})->gameObject());
    promotion->_breadcrumb->SetActive(false);
    MenuButton(*bottom, "BoardsButton", -60.0f, Type::Hoverboard);
    // The tournament's waiting results.
    NewsSticker(*MenuButton(*bottom, "FriendsButton", 0.0f, Type::FacebookOrCollect)->gameObject(),
                BreadCrumbHelper::BreadCrumbLocations::friendsButton, {&BreadCrumbHelper::_zurEraIcon});
    MenuButton(*bottom, "MissionsButton", 60.0f, Type::Mission1);
    MeButtonBadges(*MenuButton(*bottom, "MeButton", 120.0f, Type::PlayerMenuIntroduction)->gameObject());

    auto* left = Column(root, "TopLeft", -130.0f);
    screen->_topLeftLayout = left;
    screen->_showEventsPopupButton =
        ActionButton(
            *left->gameObject(), "EventsButton", {}, *screen,
            [](engine::Component& c) { Screen(c).EventsButtonClicked(); }, "FrontScreen.EventsButtonClicked")
            ->gameObject();
    // The button's badge for an event whose popup was not opened lately, and its countdown.
    engine::GameObject* eventsButton = screen->_showEventsPopupButton.get();
    eventsButton->AddComponent<EventButtonBreadcrumb>()->_breadcrumb =
        WidgetPart<Sprite>(*eventsButton, "Badge", 16, 16, 8, {-20.0f, 18.0f, 0.0f})->gameObject();
    Label* eventTime = WidgetPart<Label>(*eventsButton, "Timer", 48, 12, 9, {0.0f, -18.0f, 0.0f});
    eventTime->gameObject()->AddComponent<Events::OvEventsLabelTimer>()->_thisLabel = eventTime;
    auto* right = Column(root, "TopRight", 130.0f);
    screen->_topRightLayout = right;
    screen->_quickVideoButton =
        uitemplate::TouchPart(*right->gameObject(), "QuickVideoButton", 48, 48, 6, {})->gameObject();
    auto* quickVideo = screen->_quickVideoButton->AddComponent<QuickVideoButtonHelper>();
    // The helper must already be on the button, because this call fills its fields. The click
    // below goes to that helper and not to the screen, which is why its handler casts to
    // QuickVideoButtonHelper.
    QuickVideoButtonParts(*screen->_quickVideoButton, *quickVideo);
    screen->_quickVideoButton->AddComponent<engine::ui::ClickEvent>()->Add(
        *quickVideo, [](engine::Component& c) { static_cast<QuickVideoButtonHelper&>(c).OnClick(); },
        "QuickVideoButtonHelper.OnClick");
    screen->_offerWallButton =
        ActionButton(
            *right->gameObject(), "OfferWallButton", {}, *screen,
            [](engine::Component& c) { Screen(c).OfferWallButtonClicked(); }, "FrontScreen.OfferWallButtonClicked")
            ->gameObject();
    // Has to follow the assignments of these five fields, since the list takes their values at
    // this point. The offer buttons are not in it: Init has yet to copy them from their templates.
    screen->_tweenButtons = {screen->_showEventsPopupButton, screen->_quickVideoButton, screen->_offerWallButton,
                             screen->_myTourButton, screen->_bottomParent};

    // The offer buttons' templates: inactive, copied into the right column by Init.
    engine::GameObject* templates = Part(root, "ButtonTemplates");
    // Switching off the parent hides the templates without touching their own active flags, so a
    // copy made under the right column is not held inactive by this.
    templates->SetActive(false);
    // Its copy in the column keeps calling this screen: the screen is outside the copied tree.
    screen->_firstPurchaseBonusPrefab = ActionButton(
                                            *templates, "FirstPurchaseBonusButton", {}, *screen,
                                            [](engine::Component& c) { Screen(c).FirstPurchaseButtonClicked(); },
                                            "FrontScreen.FirstPurchaseButtonClicked")
                                            ->gameObject();
    engine::GameObject* welcomePack =
        uitemplate::TouchPart(*templates, "WelcomePackButton", 48, 48, 6, {})->gameObject();
    auto* welcomePackHelper = welcomePack->AddComponent<UI::WelcomePack::WelcomePackButtonHelper>();
    welcomePackHelper->_timerLabel = WidgetPart<Label>(*welcomePack, "Timer", 48, 12, 9, {0.0f, -18.0f, 0.0f});
    // The target is the helper on the same object, so unlike the first purchase button's it lies
    // inside the tree that is copied.
    welcomePack->AddComponent<engine::ui::ClickEvent>()->Add(
        *welcomePackHelper,
        [](engine::Component& c) {
            static_cast<UI::WelcomePack::WelcomePackButtonHelper&>(c).OnWelcomePackButtonClicked();
        },
        "WelcomePackButtonHelper.OnWelcomePackButtonClicked");
    screen->_welcomePackPrefab = welcomePack;
    // The popup is fixed here, whereas a promotion's button gets its popup from the screen; no
    // FrontScreen handler is bound.
    screen->_tokenMysteryBoxPrefab =
        PopupButton(*templates, "TokenMysteryBoxButton", UIScreens::TOKEN_MYSTERY_BOX_POPUP)->gameObject();
}

// A promotion's button: it queues the popup the screen gives it.
void BuildPromotionButton(engine::GameObject& root) {
    auto* fill = root.AddComponent<Sprite>();
    fill->SetDimensions(48, 48);
    fill->SetDepth(6);
    // The collider takes its size from the sprite, so SetDimensions has to come first.
    root.AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
    root.AddComponent<UIButtonChangeScreen>()->screenChangeType = UIButtonChangeScreen::ScreenChangeType::QueuePopup;
}

} // namespace

std::string FrontScreen::TemplatePath() {
    return ScreenTemplatePath(UIScreens::FRONT_SCREEN);
}

void FrontScreen::BuildTemplate(engine::GameObject& root) {
    Build(root);
}

// A promotion's button has a template of its own, apart from the ones Build puts under
// ButtonTemplates.
std::string FrontScreen::PromotionButton::TemplatePath() {
    return kPromotionButtonTemplate;
}

void FrontScreen::PromotionButton::BuildTemplate(engine::GameObject& root) {
    BuildPromotionButton(root);
}
