// The character screen's template, built in code: the clipping, horizontally
// scrolling list with its grid and centring, the slot template (tap area, overlay
// with its marks, bubbles and loading container), the name labels, the outfit row
// and the select button's template, kept inactive for the screen to copy.
#include "engine/rendering/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/Grid.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/list/UIScrollClick.h"
#include "ui/framework/screens/ScreenTemplatePath.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/framework/widgets/sizing/FitSpriteToWidget.h"
#include "ui/menus/badges/BreadCrumbHelper.h"
#include "ui/menus/characters/CharacterScreen.h"
#include "ui/menus/characters/CharacterSelectButton.h"
#include "ui/menus/characters/UICharacterThemeShifter.h"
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
using namespace CharacterScreenInternal;
using namespace StripTemplate;

// A tap on a slot goes to the screen with the touch's position.
GameObject* SlotTemplate(GameObject& templates, GameObject& screen) {
    // Builds one slot: the tap cell carries the click relay and the slot component, and an overlay
    // child carries the marks. The overlay's component holds a reference to every part, and the
    // slot reaches them through its ui field.
    GameObject* object = TapCell(templates, "Slot");
    // The target is the screen's root, the same object that Build gives its CharacterScreen
    // component.
    object->AddComponent<UIScrollClick>()->target = &screen;
    auto* slot = object->AddComponent<CharacterScrollListSlot>();
    GameObject* overlayObject = Part(*object, "Overlay");
    auto* overlay = overlayObject->AddComponent<ScrollListCharacterUI>();
    // Owned and Selected share one position, so showing both at once would draw one over the
    // other.
    overlay->_ownedSprite = Flag(*overlayObject, "Owned", {-15, -40, 0});
    overlay->_selectedSprite = Flag(*overlayObject, "Selected", {-15, -40, 0});
    // The New, Limited, Gift, Event and Collect bubbles all stand at (15, 35): they are
    // alternatives for one place, and moving one means moving all five.
    overlay->_newBubble = Flag(*overlayObject, "New", {15, 35, 0});
    overlay->_limitedBubble = Flag(*overlayObject, "Limited", {15, 35, 0});
    // The icon is a child of the limited bubble, so it moves and hides with it. The bubble's
    // reference must be filled first, since this line dereferences it.
    overlay->_limitedIcon = Flag(*overlay->_limitedBubble, "Icon");
    overlay->_giftBubble = Flag(*overlayObject, "Gift", {15, 35, 0});
    overlay->_eventBubble = Flag(*overlayObject, "Event", {15, 35, 0});
    overlay->_collectBubble = Flag(*overlayObject, "Collect", {15, 35, 0});
    overlay->_loadingContainer = Flag(*overlayObject, "Loading");
    // These two parts are bare transforms without a position given here; only their transforms are
    // kept.
    overlay->_headTrack = engine::Ref<engine::Transform>(Part(*overlayObject, "HeadTrack")->transform());
    overlay->_feetTrack = engine::Ref<engine::Transform>(Part(*overlayObject, "FeetTrack")->transform());
    // Without this link the slot would have an overlay among its children but no way to it through
    // ui.
    slot->ui = engine::Ref<ScrollListCharacterUI>(overlay);
    return object;
}

GameObject* SelectButtonTemplate(GameObject& templates) {
    // The click handler is given as text, so renaming the type or its method does not change it;
    // the string has to be kept in step by hand.
    auto* button =
        SelectButtonFrame<CharacterSelectButton>(templates, "CharacterSelectButton", "CharacterSelectButton.OnClick");
    GameObject* object = button->gameObject();
    // Makes a content group directly under the button. The nested groups further down are made
    // with Part instead, because they hang on another group. All the groups are built here side by
    // side, and this function chooses none of them for display.
    auto group = [&](const char* name) { return engine::Ref<GameObject>(Part(*object, name)); };
    // Each content's icons lead its texts in a row that keeps them side by side as
    // prices and texts change.
    button->_buyContent = group("Buy");
    button->_buyLayout = Row(*button->_buyContent, "Row");
    // The layout reference is a component, so its game object is the parent for the row's parts.
    // Coin and key are both built; the row has room for either beside the price.
    button->_coinSprite = Flag(*button->_buyLayout->gameObject(), "Coin");
    button->_keySprite = Flag(*button->_buyLayout->gameObject(), "Key");
    button->_priceLabel = Text(*button->_buyLayout->gameObject(), "Price");
    // Holds the plain label and three nested contents: locked theme, locked token and blocked
    // theme. Switching this group off takes all of them with it, so a nested one can show only
    // while its parent does.
    button->_selectContent = group("Select");
    button->_labelSelected = Text(*button->_selectContent, "Label");
    button->_lockedThemeContent = engine::Ref<GameObject>(Part(*button->_selectContent, "LockedTheme"));
    // The two rows stand 6 above and 6 below the group's centre, 12 apart, so that the amount and
    // the feedback text do not share a line.
    button->_lockedThemeTopLayout = Row(*button->_lockedThemeContent, "Top", {0, 6, 0});
    GameObject& top = *button->_lockedThemeTopLayout->gameObject();
    button->_lockedThemeCoinSprite = Flag(top, "Coin");
    button->_lockedThemeKeySprite = Flag(top, "Key");
    button->_lockedThemeAmountLabel = Text(top, "Amount");
    button->_lockedThemeBottomLayout = Row(*button->_lockedThemeContent, "Bottom", {0, -6, 0});
    button->_lockedThemeFeedbackLabel = Text(*button->_lockedThemeBottomLayout->gameObject(), "Feedback");
    // The progress text stays at the group's centre while the token stands 30 to its left.
    button->_lockedTokenContent = engine::Ref<GameObject>(Part(*button->_selectContent, "LockedToken"));
    button->_tokenProgressLabel = Text(*button->_lockedTokenContent, "Progress");
    button->_tokenSprite = Flag(*button->_lockedTokenContent, "Token", {-30, 0, 0});
    {
        // Token art comes in several sizes: each is fitted into the same frame.
        auto* fit = button->_tokenSprite->AddComponent<UI::Generic::FitSpriteToWidget>();
        // Needs Flag to have put a Sprite on the token object, since the sprite is looked up there
        // rather than created.
        fit->_spriteToFit = engine::Ref<Sprite>(button->_tokenSprite->GetComponent<Sprite>());
        // The frame stands at the same -30 offset as the token sprite. The two are siblings, so
        // moving one does not move the other; change both together.
        fit->SetWidgetContainer(
            WidgetPart<engine::ui::Widget>(*button->_lockedTokenContent, "TokenFrame", 12, 12, 5, {-30, 0, 0}));
    }
    button->_blockedTokenThemeContent = engine::Ref<GameObject>(Part(*button->_selectContent, "BlockedTheme"));
    // This text lives inside the Select group as well, though it has a content of its own.
    button->_unlockFirstLabel = Text(*button->_blockedTokenThemeContent, "UnlockFirst");
    button->_inappContent = group("InApp");
    button->_inappLabel = Text(*button->_inappContent, "Price");
    button->_facebookContent = group("Social");
    // Offline and Loading are two contents under one Social group, each with its own label, so the
    // waiting state can replace the offer without touching the group itself.
    button->_facebookOfflineContent = engine::Ref<GameObject>(Part(*button->_facebookContent, "Offline"));
    button->_facebookOfflineLabel = Text(*button->_facebookOfflineContent, "Label");
    button->_facebookLoadingContent = engine::Ref<GameObject>(Part(*button->_facebookContent, "Loading"));
    button->_facebookLoadingLabel = Text(*button->_facebookLoadingContent, "Label");
    button->_collectContent = group("Collect");
    button->_collectLabel = Text(*button->_collectContent, "Label");
    // A child of the Collect content, 20 above its centre, so it disappears whenever that content
    // is switched off.
    button->_firstPurchaseBonusBanner = Flag(*button->_collectContent, "Banner", {0, 20, 0});
    {
        // While the first-purchase bonus character waits to be collected.
        GameObject* part = Part(*object, "CollectSticker", {40, 14, 0});
        // This part hangs on the button itself, not on the Collect content, so switching that
        // content does not hide it. No field of the button refers to it either: the helper is told
        // its location and given its own three sprites.
        auto* sticker = part->AddComponent<BreadCrumbHelper>();
        sticker->_currentLocation = BreadCrumbHelper::BreadCrumbLocations::characterCollectButton;
        // Shadow, sticker and character icon share one centre, with sizes falling 18, 16, 10 and
        // the last number rising 12, 13, 14. Keep both sequences in order when adding a sprite.
        sticker->_stickerShadow = engine::Ref<Sprite>(WidgetPart<Sprite>(*part, "Shadow", 18, 18, 12));
        sticker->_sticker = engine::Ref<Sprite>(WidgetPart<Sprite>(*part, "Sticker", 16, 16, 13));
        sticker->_collectableCharacterIcon = engine::Ref<Sprite>(WidgetPart<Sprite>(*part, "Character", 10, 10, 14));
    }
    button->_viewContent = group("View");
    // As in the buy group, the label is placed in a row, and the row's game object is its parent.
    button->_viewLayout = Row(*button->_viewContent, "Row");
    button->_viewLabel = Text(*button->_viewLayout->gameObject(), "Label");
    button->_stickerContent = group("Sticker");
    // One background serves the three icons, event, gift and clock, which stand on the same spot.
    // They are made as sprites but kept as plain widgets, so the button has only the widget
    // interface to work with.
    button->_stickerBackground =
        engine::Ref<ui::Widget>(WidgetPart<Sprite>(*button->_stickerContent, "Bg", 16, 16, 11));
    button->_stickerEventIcon =
        engine::Ref<ui::Widget>(WidgetPart<Sprite>(*button->_stickerContent, "Event", 10, 10, 12));
    button->_stickerGiftIcon =
        engine::Ref<ui::Widget>(WidgetPart<Sprite>(*button->_stickerContent, "Gift", 10, 10, 12));
    button->_stickerClockIcon =
        engine::Ref<ui::Widget>(WidgetPart<Sprite>(*button->_stickerContent, "Clock", 10, 10, 12));
    return object;
}

// The default look's button is never locked and never carries a bubble.
GameObject* OutfitButton(GameObject& parent, const std::string& name, float x, bool custom) {
    // Builds one outfit button on the frame's background object, which thus becomes the object
    // returned and copied. The custom flag decides whether the lock and the bubbles are wired up.
    const ThemeButtonParts parts = ThemeButtonFrame(parent, name, x);
    GameObject* object = parts.background->gameObject();
    auto* button = object->AddComponent<CharacterThemeButton>();
    button->_background = engine::Ref<ui::Widget>(parts.background);
    button->_icon = engine::Ref<ui::Widget>(parts.icon);
    if (!custom) {
        // The frame comes with a lock, so the default look has to switch it off. Returning here
        // leaves _lockIcon and the bubble references empty, so code that handles both kinds of
        // button must test them before use.
        parts.lock->SetActive(false);
        return object;
    }
    button->_lockIcon = parts.lock;
    // New, Gift and LimitedGift share the position (8, 8), so they too are alternatives for one
    // place.
    button->_newBubble = Flag(*object, "New", {8, 8, 0});
    button->_giftBubble = Flag(*object, "Gift", {8, 8, 0});
    // A limited character's free outfit: the discount sticker's colours, which the button sets.
    button->_limitedGiftBubble = engine::Ref<ui::Widget>(Icon(*object, "LimitedGift", {8, 8, 0}).get());
    // The icon is a child of its bubble and is kept separately, so the two can be coloured
    // independently. The bubble has to exist before this line.
    button->_limitedGiftIcon = engine::Ref<ui::Widget>(Icon(*button->_limitedGiftBubble->gameObject(), "Icon").get());
    return object;
}

// Builds the outfit row for the character screen and, through
// UICharacterThemeShifter::BuildTemplate, for other callers. The position applies to the row's
// parent object, and the offsets inside are measured from it, so a caller can move the whole row
// with one vector.
UICharacterThemeShifter* ThemeShifterTemplate(GameObject& parent, engine::Vector3 position) {
    GameObject* outfits = Part(parent, "Outfits", position);
    auto* shifter = outfits->AddComponent<UICharacterThemeShifter>();
    // The buttons start 30 apart, at -60 and -30. A single custom button is built, however many
    // outfits a character has.
    shifter->_defaultCharacterThemeButton = engine::Ref<GameObject>(OutfitButton(*outfits, "Default", -60, false));
    shifter->_customCharacterThemeButton = engine::Ref<GameObject>(OutfitButton(*outfits, "Custom", -30, true));
    // The marker starts at -60, the default button's place. If that button's offset changes, this
    // one has to follow.
    shifter->_selectedMarker =
        engine::Ref<engine::Transform>(WidgetPart<Sprite>(*outfits, "Marker", 28, 28, 7, {-60, 0, 0})->transform());
    return shifter;
}

// Assembles the whole screen under the given root. The component is added first because every
// later step stores its result in it; the templates come last and are switched off together.
void Build(GameObject& root) {
    auto* screen = root.AddComponent<CharacterScreen>();
    MenuFooters::Attach(*screen, MenuFooters::ME_FOOTER, 1);
    ScreenFrame(root);
    // The strip's own position is its scroll (the screen resets it): its place on the
    // screen is its parent's, below the select button.
    GameObject* horizontal = Part(root, "Horizontal", {0, -120, 0});
    screen->_scrollListParent = engine::Ref<GameObject>(horizontal);
    // AddStrip builds the list and the grid in one go and returns both, so the two references
    // below belong to the same strip.
    const Strip strip = AddStrip(*horizontal);
    screen->_scrollPanel = engine::Ref<GameObject>(strip.list);
    screen->_characterGrid = engine::Ref<ui::Grid>(strip.grid);
    screen->_nameTitle = Text(root, "Name", {0, 150, 0});
    screen->_nameSubtitle = Text(root, "Subtitle", {0, 132, 0});
    screen->_characterThemeShifter = engine::Ref<UICharacterThemeShifter>(ThemeShifterTemplate(root, {0, -40, 0}));
    screen->_centerAnchor = engine::Ref<GameObject>(Part(root, "CenterAnchor", {-62, 40, 0}));
    // The container must be set before the first call of the lambda below, which dereferences it.
    // Ribbon heights count from here: 0 lands at 200 and -30 at 170 above the root.
    screen->_ribbonsContainer = engine::Ref<GameObject>(Part(root, "Ribbons", {0, 200, 0}));
    auto ribbon = [&](const char* name, float y, bool countdown) {
        return engine::Ref<RibbonHelper>(Ribbon(*screen->_ribbonsContainer, name, {0, y, 0}, countdown));
    };
    screen->_comebackRibbon = ribbon("ComebackRibbon", 0, false);
    // The multiplier lasts as long as its promotion or character day: it counts down.
    screen->_multiplierRibbon = ribbon("MultiplierRibbon", -30, true);
    screen->_timerContainer = engine::Ref<GameObject>(Part(root, "Countdown", {0, 90, 0}));
    GameObject* particles = Part(root, "CharacterDayParticles", {0, 20, 0});
    // The effect is complete but starts switched off; the reference kept below is how the screen
    // can reach it while it is inactive.
    particles->AddComponent<engine::ParticleSystem>();
    particles->SetActive(false);
    screen->_characterDayParticleSystem = engine::Ref<GameObject>(particles);
    screen->_characterDayMultiplierSprite = Flag(root, "MultiplierMark", {40, 60, 0});
    // Starts hidden like the particles, so a screen outside a character day shows neither until
    // something turns them on.
    screen->_characterDayMultiplierSprite->SetActive(false);
    GameObject* templates = Part(root, "Templates");
    // The root is passed along as the receiver of the slot's taps; the other two templates need
    // only their parent.
    screen->_slotTemplate = engine::Ref<GameObject>(SlotTemplate(*templates, root));
    screen->_selectButtonTemplate = engine::Ref<GameObject>(SelectButtonTemplate(*templates));
    screen->_timerTemplate = engine::Ref<GameObject>(CountdownTemplate(*templates));
    // One switch on the parent covers the three templates. Anything else added under this object
    // is hidden with them, so visible parts belong under the root.
    templates->SetActive(false);
}

} // namespace

std::string CharacterScreen::TemplatePath() {
    // The path is derived from the screen's id, so it follows the id and is not spelled out here.
    return ScreenTemplatePath(UIScreens::CHARACTER_SCREEN);
}

void CharacterScreen::BuildTemplate(engine::GameObject& root) {
    // Nothing is returned: the result is the CharacterScreen component on the root, with its
    // references filled in.
    Build(root);
}

} // namespace UI::Screens

// Defined here because ThemeShifterTemplate sits in an unnamed namespace and can be reached from
// this source file only. The same function builds the screen's own row, so a change to it shows in
// both places.
UI::Screens::CharacterScreenInternal::UICharacterThemeShifter*
UI::Screens::CharacterScreenInternal::UICharacterThemeShifter::BuildTemplate(engine::GameObject& parent,
                                                                             engine::Vector3 position) {
    return UI::Screens::ThemeShifterTemplate(parent, position);
}

// Gives other callers the same select button that the screen copies. The new object hangs on the
// parent passed in and is not switched off here; whether it shows is up to that parent and the
// caller.
engine::GameObject* CharacterSelectButton::BuildTemplate(engine::GameObject& parent) {
    return UI::Screens::SelectButtonTemplate(parent);
}
