// The board screen's template, built in code: the clipping, horizontally scrolling
// panel whose grid of tap cells the centring works on, the holders of the 3D
// previews and their overlays, the details panel, the theme row and the templates
// of a cell, an overlay, the action button and the countdown, kept inactive for
// the screen to copy.
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/Grid.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/effects/menu/SyncPositionHelper.h"
#include "ui/framework/helpers/OverlayIndex.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/list/UIScrollClick.h"
#include "ui/framework/screens/ScreenTemplatePath.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/boards/BoardScreen.h"
#include "ui/menus/boards/BoardSelectButton.h"
#include "ui/menus/boards/HoverboardOverlayHelper.h"
#include "ui/menus/boards/HoverboardThemeButton.h"
#include "ui/menus/boards/TeleportMenuEffects.h"
#include "ui/menus/boards/UIHoverboardThemeShifter.h"
#include "ui/menus/footer/FooterTemplates.h"
#include "ui/menus/footer/RibbonHelper.h"
#include "ui/menus/strip/StripTemplateParts.h"

#include <string>

namespace UI::Screens {

namespace {

using engine::GameObject;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;
namespace ui = engine::ui;
using namespace BoardScreenInternal;
using namespace StripTemplate;

// A tap on a cell goes to the screen with the touch's position.
GameObject* CellTemplate(GameObject& templates, GameObject& screen) {
    GameObject* object = TapCell(templates, "Cell");
    // The target is the object that carries the BoardScreen component, which takes the tap in
    // OnMessage.
    object->AddComponent<UIScrollClick>()->target = &screen;
    // CellOf hands out this component as the cell of a board, so the template has to carry it for
    // the copies to have it.
    object->AddComponent<OverlayIndex>();
    return object;
}

// Splits the overlay into a top holder for the bubbles and a bottom one for the owned, selected
// and trial marks. The helper is given direct references to the parts, so a part added here must
// also be assigned to its field.
GameObject* OverlayTemplate(GameObject& templates) {
    GameObject* object = Part(templates, "Overlay");
    auto* overlay = object->AddComponent<HoverboardOverlayHelper>();
    GameObject* top = Part(*object, "Top");
    overlay->_topOverlay = engine::Ref<engine::Transform>(top->transform());
    overlay->_newBubble = Icon(*top, "New");
    overlay->_limitedBubble = Icon(*top, "Limited");
    // The clock hangs under the limited bubble and so moves and hides with it. The bubble must
    // therefore be made first, as its reference is followed here.
    overlay->_limitedIcon = Icon(*overlay->_limitedBubble->gameObject(), "Clock");
    overlay->_giftBubble = Icon(*top, "Gift");
    overlay->_eventBubble = Icon(*top, "Event");
    GameObject* bottom = Part(*object, "Bottom");
    overlay->_bottomOverlay = engine::Ref<engine::Transform>(bottom->transform());
    overlay->_ownedSprite = Icon(*bottom, "Owned");
    overlay->_selectedSprite = Icon(*bottom, "Selected");
    overlay->_trialSprite = Icon(*bottom, "Trial");
    return object;
}

// Builds one button with a child group for each content it can show, instead of a template for
// each state. The field assignments are the wiring: a group or label left out here leaves its
// reference unset in the copies.
GameObject* SelectButtonTemplate(GameObject& templates) {
    auto* button = SelectButtonFrame<BoardSelectButton>(templates, "BoardSelectButton", "BoardSelectButton.OnClick");
    GameObject* object = button->gameObject();
    // Puts the named group directly under the button's root, so that groups are siblings and one
    // can be switched without touching another.
    auto group = [&](const char* name) { return engine::Ref<GameObject>(Part(*object, name)); };
    // Each content's icons lead its texts in a row that keeps them side by side as
    // prices and texts change.
    button->_buy = group("Buy");
    // The row is made before its contents because they are parented to the row's object, not to
    // the group.
    button->_buyLayout = Row(*button->_buy, "Row");
    button->_coinSprite = Flag(*button->_buyLayout->gameObject(), "Coin");
    button->_keySprite = Flag(*button->_buyLayout->gameObject(), "Key");
    button->_priceLabel = Text(*button->_buyLayout->gameObject(), "Price");
    button->_select = group("Select");
    button->_labelSelected = Text(*button->_select, "Label");
    button->_lockedBoardContent = group("LockedBoard");
    button->_lockedBoardLayout = Row(*button->_lockedBoardContent, "Row");
    button->_tokenSprite = Icon(*button->_lockedBoardLayout->gameObject(), "Token");
    button->_progressLabel = Text(*button->_lockedBoardLayout->gameObject(), "Progress");
    button->_watchVideo = group("WatchVideo");
    button->_watchVideoLayout = Row(*button->_watchVideo, "Row");
    GameObject& video = *button->_watchVideoLayout->gameObject();
    button->_videoSprite = Flag(video, "Video");
    button->_loadingSprite = Flag(video, "Loading");
    button->_spacingSprite = Flag(video, "Spacer");
    // A column inside the row: the two texts stack above each other while the row places them as
    // one item beside the icons.
    button->_watchVideoLabelLayout = Column(video, "Texts");
    button->_watchVideoLabel = Text(*button->_watchVideoLabelLayout->gameObject(), "Label");
    button->_watchVideoSubLabel = Text(*button->_watchVideoLabelLayout->gameObject(), "SubLabel");
    button->_trial = group("Trial");
    button->_labelTry = Text(*button->_trial, "Label");
    button->_buyWithInapp = group("BuyWithInapp");
    button->_labelBuyWithInapp = Text(*button->_buyWithInapp, "Price");
    button->_unselect = group("Unselect");
    button->_labelUnselect = Text(*button->_unselect, "Label");
    button->_lockedThemeContent = group("LockedTheme");
    // The two rows sit 6 above and 6 below the group's middle, 12 apart, with the amount over the
    // feedback text.
    button->_themeToplayout = Row(*button->_lockedThemeContent, "Top", {0, 6, 0});
    button->_lockedCoinSprite = Flag(*button->_themeToplayout->gameObject(), "Coin");
    button->_lockedKeySprite = Flag(*button->_themeToplayout->gameObject(), "Key");
    button->_notAvailableThemeAmount = Text(*button->_themeToplayout->gameObject(), "Amount");
    button->_themeBottomLayout = Row(*button->_lockedThemeContent, "Bottom", {0, -6, 0});
    button->_notAvailableThemeFeedback = Text(*button->_themeBottomLayout->gameObject(), "Feedback");
    button->_getNowContent = group("GetNow");
    button->_viewContent = group("View");
    button->_viewLabel = Text(*button->_viewContent, "Label");
    GameObject* sticker = Part(*object, "Sticker");
    // The three icons below are children of this background, so hiding it takes them along,
    // whichever of them is on.
    button->_backgroundSticker = engine::Ref<Sprite>(WidgetPart<Sprite>(*sticker, "Bg", 16, 16, 11));
    button->_eventIcon = Icon(*button->_backgroundSticker->gameObject(), "Event");
    button->_giftIcon = Icon(*button->_backgroundSticker->gameObject(), "Gift");
    button->_limitedIcon = Icon(*button->_backgroundSticker->gameObject(), "Limited");
    return object;
}

// Makes both kinds of theme button, the plain board's and a custom theme's. The component sits on
// the background's own object, which is also what is returned, so the marks added here move with
// the button.
GameObject* ThemeButton(GameObject& parent, const std::string& name, float x, bool bubbles) {
    const ThemeButtonParts parts = ThemeButtonFrame(parent, name, x);
    GameObject* object = parts.background->gameObject();
    auto* button = object->AddComponent<HoverboardThemeButton>();
    button->_background = engine::Ref<Sprite>(parts.background);
    button->_icon = engine::Ref<Sprite>(parts.icon);
    button->_lockIcon = parts.lock;
    // Selected and owned share one spot, as do the new and gift bubbles further down. Two marks of
    // a pair shown together would cover each other.
    button->selectedCircle = Flag(*object, "Selected", {0, -14, 0});
    button->ownedCircle = Flag(*object, "Owned", {0, -14, 0});
    if (bubbles) {
        // Made for custom themes only; on the plain button both references stay unset.
        button->newBuble = Flag(*object, "New", {8, 8, 0});
        button->giftBuble = Flag(*object, "Gift", {8, 8, 0});
    } else {
        // The plain board's button: the row never gives it a state, so it starts without marks.
        button->SetCurrentState(HoverboardThemeButton::ThemeState::NotOwned);
    }
    return object;
}

// Lays out the row from the left: the plain button at -60 and one custom button at -30, a step of
// 30. Both this screen and the public BuildTemplate get their row from here, so a change shows in
// both.
UIHoverboardThemeShifter* ThemeShifterTemplate(GameObject& parent, engine::Vector3 position) {
    GameObject* themes = Part(parent, "Themes", position);
    auto* shifter = themes->AddComponent<UIHoverboardThemeShifter>();
    shifter->_defaultHoverboardThemeButton =
        engine::Ref<GameObject>(ThemeButton(*themes, "DefaultBoardThemeBtn", -60, false));
    shifter->_customHoverboardThemeButton = engine::Ref<GameObject>(ThemeButton(*themes, "1BoardThemeBtn", -30, true));
    // Starts at -60, on the plain button, which agrees with theme index 0 as the starting look.
    shifter->_selectedMarker =
        engine::Ref<engine::Transform>(WidgetPart<Sprite>(*themes, "Marker", 28, 28, 7, {-60, 0, 0})->transform());
    return shifter;
}

// The screen component comes first because each later step stores its parts in the screen's
// fields. The holders of the strip, the models and the overlays follow, then the details panel,
// and last the templates to copy.
void Build(GameObject& root) {
    auto* screen = root.AddComponent<BoardScreen>();
    MenuFooters::Attach(*screen, MenuFooters::ME_FOOTER, 2);
    ScreenFrame(root);
    // This holder, the models' and the overlays' share the offset (0, -120, 0). A preview and its
    // overlay therefore line up with their cell without a correction between the three; move one
    // and the others must move too.
    GameObject* horizontal = Part(root, "Horizontal", {0, -120, 0});
    screen->_scrollHorizontalParent = engine::Ref<GameObject>(horizontal);
    const Strip strip = AddStrip(*horizontal);
    screen->_scrollPanel = engine::Ref<GameObject>(strip.list);
    screen->_scrollGrid = engine::Ref<ui::Grid>(strip.grid);
    GameObject* models = Part(root, "Boards3D", {0, -120, 0});
    screen->_scrollAnchor = engine::Ref<GameObject>(models);
    // The board models keep over their cells as the strip scrolls sideways.
    auto* follow = models->AddComponent<UI::Effects::SyncPositionHelper>();
    // The scrolling list leads and the models' holder follows. The models are not children of the
    // list, so without this link they would stay put while the cells scroll.
    follow->fromObject = engine::Ref<GameObject>(strip.list);
    follow->toObject = engine::Ref<GameObject>(models);
    screen->_overlayParent = engine::Ref<GameObject>(Part(root, "Overlays", {0, -120, 0}));

    // The panel's lines step down from y 150: name, power heading at 132, description at 118,
    // limited note at 104 and the countdown's holder at 90. A line that grows needs the ones below
    // it shifted.
    screen->_nameLabel = Text(root, "Name", {0, 150, 0});
    screen->_staticPowerupLabel = Text(root, "PowerHeading", {0, 132, 0});
    // On the heading's height and 50 to its left; UpdateUIElements shows and hides the two
    // together.
    screen->_powerIcon = Icon(root, "PowerIcon", {-50, 132, 0});
    screen->_descriptionLabel = Text(root, "Description", {0, 118, 0});
    screen->_themeLimitedLabel = Text(root, "Limited", {0, 104, 0});
    // At the same place as the name, since the two take turns: a custom theme hides the name and
    // shows this block.
    screen->_themePower = engine::Ref<GameObject>(Part(root, "ThemePower", {0, 150, 0}));
    screen->_themePowerStaticLabel = Text(*screen->_themePower, "Heading");
    screen->_themePowerLabel = Text(*screen->_themePower, "Title", {0, -14, 0});
    screen->_ribbonsContainer = engine::Ref<GameObject>(Part(root, "Ribbons", {0, 200, 0}));
    screen->_eventRibbon = engine::Ref<RibbonHelper>(Ribbon(*screen->_ribbonsContainer, "EventRibbon"));
    // Only a holder; the countdown itself is among the templates below.
    screen->_timerContainer = engine::Ref<GameObject>(Part(root, "Countdown", {0, 90, 0}));

    screen->_hoverboardThemeShifter = engine::Ref<UIHoverboardThemeShifter>(ThemeShifterTemplate(root, {0, -40, 0}));
    screen->_centerAnchor = engine::Ref<GameObject>(Part(root, "CenterAnchor", {-62, 40, 0}));

    // One holder for the four templates, so that a single switch at the end hides them.
    GameObject* templates = Part(root, "Templates");
    screen->_dummyObject = engine::Ref<GameObject>(CellTemplate(*templates, root));
    screen->_scroll2DElements = engine::Ref<GameObject>(OverlayTemplate(*templates));
    screen->_selectButtonTemplate = engine::Ref<GameObject>(SelectButtonTemplate(*templates));
    screen->_timerTemplate = engine::Ref<GameObject>(CountdownTemplate(*templates));
    // Only the holder is switched off, not the templates one by one. A copy has to be placed under
    // another parent to be seen.
    templates->SetActive(false);
}

} // namespace

std::string BoardScreen::TemplatePath() {
    return ScreenTemplatePath(UIScreens::BOARD_SCREEN);
}

// Lets callers outside reach Build, which is local to the unnamed namespace above.
void BoardScreen::BuildTemplate(engine::GameObject& root) {
    Build(root);
    // The previews it shows play a teleporting theme's menu effect.
    TeleportMenuEffects::GiveToBoards();
}

} // namespace UI::Screens

// Stands outside UI::Screens because BoardSelectButton is a global class. It hands out the same
// template the screen uses, so a button built elsewhere has the same parts and wiring.
engine::GameObject* BoardSelectButton::BuildTemplate(engine::GameObject& parent) {
    return UI::Screens::SelectButtonTemplate(parent);
}

UI::Screens::BoardScreenInternal::UIHoverboardThemeShifter*
UI::Screens::BoardScreenInternal::UIHoverboardThemeShifter::BuildTemplate(engine::GameObject& parent,
                                                                          engine::Vector3 position) {
    // The caller chooses the position, whereas the board screen places its own row at (0, -40, 0).
    return UI::Screens::ThemeShifterTemplate(parent, position);
}
