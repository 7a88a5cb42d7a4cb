// The templates of the live-event popups: the special-event popup with its
// artwork, texts, jackpot groups, one decoration per event type, the go-to-item
// and close buttons and its countdown template.
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "foundation/Event.h"
#include "startup/hooks/BundleScreens.h"
#include "ui/events/BirthdayBoardPopup.h"
#include "ui/events/CharacterNameEventPopup.h"
#include "ui/events/EventPopups.h"
#include "ui/events/LimitedBoardBundlePopup.h"
#include "ui/events/LimitedBoardPopup.h"
#include "ui/events/LimitedCharacterBundlePopup.h"
#include "ui/events/LimitedCharacterPopup.h"
#include "ui/events/OvEventsPopup.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/effects/rendering/AssignTextureAndMaterial.h"
#include "ui/framework/effects/rendering/RenderQueueModifier.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/screens/PopupTemplateTable.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/menus/boards/BoardSelectButton.h"
#include "ui/menus/boards/UIHoverboardThemeShifter.h"
#include "ui/menus/characters/CharacterSelectButton.h"
#include "ui/menus/characters/UICharacterThemeShifter.h"

#include <string>

namespace {

using engine::GameObject;
using engine::Ref;
using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;
using Action = void (*)(engine::Component&);

// The target is handed back to the action on a click, and the actions below cast it down with
// static_cast, so it must really be of the type named in its lambda. Action is a plain function
// pointer, which is why those lambdas capture nothing and reach the popup through their argument.
Sprite* Button(GameObject& parent, std::string name, engine::Vector3 position, int32_t width, int32_t height,
               engine::Component& target, Action action, std::string actionName) {
    // The 12 is the same for every button made through this helper, while labels and icons placed
    // on those buttons pass 13 in the matching position of their own calls, so the two values
    // belong together.
    return uitemplate::ButtonPart(parent, std::move(name), width, height, 12, position, target, action,
                                  std::move(actionName));
}

// Makes a countdown whose label and background are already wired to its TimerHelper. Each popup
// builder that calls this hangs the result under its own Templates object and keeps it as
// _timerPrefab, so no two popups share one.
GameObject* TimerTemplate(GameObject& parent) {
    GameObject* countdown = Part(parent, "Timer");
    auto* timer = countdown->AddComponent<UI::Generic::TimerHelper>();
    timer->_timerTime = Ref<Label>(WidgetPart<Label>(*countdown, "Time", 60, 14, 12));
    timer->_background = Ref<Sprite>(WidgetPart<Sprite>(*countdown, "Background", 70, 16, 11));
    return countdown;
}

// The component is added before the parts because they are stored in its fields as they are made
// and the buttons take it as their click target.
void BuildEventsPopup(GameObject& root) {
    auto* popup = root.AddComponent<OvEventsPopup>();
    root.AddComponent<engine::ui::Panel>();
    popup->_bgFill = WidgetPart<Sprite>(root, "BgFill", 220, OvEventsPopup::DIMENSIONS_BG_FILL_NORMAL_EVENT, 1);
    popup->_bgOutline = WidgetPart<Sprite>(root, "BgOutline", 224, OvEventsPopup::DIMENSIONS_BG_FILL_NORMAL_EVENT, 0);
    GameObject* top = Part(root, "TopAlign", {0, 90, 0});
    popup->_topSplatSprite = WidgetPart<Sprite>(*top, "TopSplat", 180, 120, 2);
    popup->_glowEffectSprite = WidgetPart<Sprite>(*top, "Glow", 200, 140, 1);
    popup->_eventTitleLine1 = WidgetPart<Label>(*top, "TitleLine1", 240, 26, 5, {0, 40, 0});
    popup->_eventTitleLine2 = WidgetPart<Label>(*top, "TitleLine2", 240, 22, 5, {0, 16, 0});
    // The stripes step down by 8 from -20, so the three land at y -20, -28 and -36 and enter the
    // list from top to bottom.
    for (int i = 0; i < 3; ++i)
        popup->_listBgStripes.push_back(
            WidgetPart<Sprite>(*top, "Stripe" + std::to_string(i), 200, 6, 1, {0, -20.0f - 8.0f * i, 0}));
    GameObject* decorations = Part(*top, "Decorations");
    // Each decoration is stored together with its event type, so it can be found by type and the
    // order of this list doesn't matter. The object's name carries the enum's number, not the
    // position in the loop. A type left out here gets no entry in _decorations.
    for (OvEventType type :
         {OvEventType::SpecialPowerBoard, OvEventType::SuperMysteryBox, OvEventType::ExpiredLimitedCharacter,
          OvEventType::BiggerJackpot, OvEventType::MysteryPowerup, OvEventType::ExpiredLimitedBoard,
          OvEventType::CharacterDay}) {
        GameObject* decoration =
            WidgetPart<Sprite>(*decorations, "Decoration" + std::to_string(static_cast<int>(type)), 160, 100, 3)
                ->gameObject();
        // All seven are made at the same place, so they start switched off; otherwise they would
        // be drawn over one another.
        decoration->SetActive(false);
        popup->_decorations.emplace_back(type, Ref<GameObject>(decoration));
    }

    GameObject* bottom = Part(root, "BottomAlign", {0, -30, 0});
    popup->_bottomDescriptionBoxSprite =
        WidgetPart<Sprite>(*bottom, "DescriptionBox", 200, OvEventsPopup::DESCRIPTION_BOX_NORMAL_HEIGHT, 3);
    // The two message labels get no position of their own, unlike the jackpot labels further down;
    // the vertical layout sits on the parent they share.
    GameObject* lines = Part(*bottom, "TwoLinesDescription");
    popup->_twoLinesDescription = lines;
    popup->_twoLinesLayout = lines->AddComponent<UI::Generic::Layout::VerticalLayout>();
    popup->_messageTitleLabel = WidgetPart<Label>(*lines, "MessageTitle", 240, 22, 5);
    popup->_messageSecondTitleLabel = WidgetPart<Label>(*lines, "MessageSecondTitle", 240, 20, 5);
    // The jackpot parts hang under two parents, this one in the top group and JackpotBottom in the
    // bottom group, so showing or hiding the jackpot means switching both. Neither is switched off
    // here, and nor are Normal and Hearts, so that choice is left to the popup.
    GameObject* jackpotTop = Part(*top, "JackpotTop");
    popup->_jackpotTopElements = jackpotTop;
    popup->_jackpotTopElementsNormal = Part(*jackpotTop, "Normal");
    popup->_jackpotTopElementsHearts = Part(*jackpotTop, "Hearts");
    GameObject* jackpotBottom = Part(*bottom, "JackpotBottom");
    popup->_jackpotBottomElements = jackpotBottom;
    popup->_jackpotsDescriptionLabel = WidgetPart<Label>(*jackpotBottom, "Description", 240, 20, 5, {0, 25, 0});
    popup->_MBJackpotLabel = WidgetPart<Label>(*jackpotBottom, "MBJackpot", 100, 22, 5, {-60, 0, 0});
    popup->_SMBJackpotLabel = WidgetPart<Label>(*jackpotBottom, "SMBJackpot", 100, 22, 5, {60, 0, 0});
    popup->_coinLeft = WidgetPart<Sprite>(*jackpotBottom, "CoinLeft", 16, 16, 6);
    popup->_coinRight = WidgetPart<Sprite>(*jackpotBottom, "CoinRight", 16, 16, 6);

    Sprite* go = Button(
        root, "GoToItemButton", {0, -110, 0}, 160, 40, *popup,
        [](engine::Component& c) { static_cast<OvEventsPopup&>(c).GoToEventItem(); }, "OvEventsPopup.GoToEventItem");
    popup->_goToItemButton = go->gameObject();
    popup->_checkItOutLabel = WidgetPart<Label>(*go->gameObject(), "Label", 150, 24, 13);
    popup->_closeButton = Button(
        root, "CloseButton", {95, 115, 0}, 30, 30, *popup,
        [](engine::Component& c) { static_cast<OvEventsPopup&>(c).ClosePopup(); }, "OvEventsPopup.ClosePopup");
    // Nothing is put into the container at build time; the countdown is made below as a template.
    popup->_timerContainer = Part(root, "TimerContainer", {0, 60, 0})->transform();

    GameObject* templates = Part(root, "Templates");
    popup->_timerPrefab = TimerTemplate(*templates);
    popup->_mysteryPowerupPrefab = Part(*templates, "MysteryPowerup");
    // Switching off the holder keeps both templates out of sight without touching their own active
    // flags, so a copy put under another parent is not left switched off by this line.
    templates->SetActive(false);
}

void BuildBirthdayBoardPopup(GameObject& root) {
    auto* popup = root.AddComponent<BirthdayBoardPopup>();
    root.AddComponent<engine::ui::Panel>();
    popup->_backgroundSprite = WidgetPart<Sprite>(root, "Background", 220, 280, 1);
    popup->_boardAnchor = Part(root, "BoardAnchor", {0, 20, 0});
    popup->_popupTitle = WidgetPart<Label>(root, "Title", 200, 26, 5, {0, 115, 0});
    popup->_popupSubTitle = WidgetPart<Label>(root, "SubTitle", 200, 20, 5, {0, 92, 0});
    GameObject* timerContainer = Part(root, "TimerContainer", {-60, 70, 0});
    popup->_timerContainer = timerContainer->transform();
    // The row is aligned to the left and its container sits at x -60, whereas the other popups
    // built here centre theirs at x 0.
    auto* timerRow = timerContainer->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    timerRow->alignment = UI::Generic::Layout::HorizontalAlignment::Left;
    popup->_timerLayout = timerRow;
    Sprite* button = Button(
        root, "VideoButton", {0, -105, 0}, 150, 40, *popup,
        [](engine::Component& c) { static_cast<BirthdayBoardPopup&>(c).OnClick(); }, "BirthdayBoardPopup.OnClick");
    // The look goes on the object that Button has just made and takes the same sprite as its fill,
    // so the sprite that is clicked is also the one the look works on.
    auto* look = button->gameObject()->AddComponent<UIButtonOverlayOff>();
    look->_fillSprite = button;
    look->buttonType = ButtonType::Primary;
    popup->_buttonOverlay = look;
    GameObject* contents = Part(*button->gameObject(), "Contents");
    popup->_horizontalLayout = contents->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    // Both icons occupy the same spot and are left on here, so the popup has to switch at least
    // one of them off through these references.
    popup->_tvIcon = WidgetPart<Sprite>(*contents, "TvIcon", 24, 20, 13, {-50, 0, 0})->gameObject();
    popup->_noConnectionIcon = WidgetPart<Sprite>(*contents, "NoConnectionIcon", 24, 20, 13, {-50, 0, 0})->gameObject();
    popup->_buttonLabel = WidgetPart<Label>(*contents, "Label", 100, 24, 13, {15, 0, 0});
    // The returned sprite is dropped, since no reference to this close button is stored; it works
    // through its click action alone.
    Button(
        root, "CloseButton", {95, 125, 0}, 30, 30, *popup,
        [](engine::Component& c) { static_cast<BirthdayBoardPopup&>(c).ClosePopup(); },
        "BirthdayBoardPopup.ClosePopup");
    GameObject* templates = Part(root, "Templates");
    popup->_timerPrefab = TimerTemplate(*templates);
    templates->SetActive(false);
}

// The character button under the strip: its look groups only; the button fills them.
GameObject* SelectButtonTemplate(GameObject& parent) {
    Sprite* fill = WidgetPart<Sprite>(parent, "CharacterSelectButton", 90, 30, 10);
    GameObject* object = fill->gameObject();
    object->AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
    auto* button = object->AddComponent<CharacterSelectButton>();
    // Button wants its target before it makes the object, but here the target is the
    // CharacterSelectButton on that very object. The collider and the click are therefore added by
    // hand, after the component exists.
    object->AddComponent<engine::ui::ClickEvent>()->Add(
        *button, [](engine::Component& c) { static_cast<CharacterSelectButton&>(c).OnClick(); },
        "CharacterSelectButton.OnClick");
    button->_buyContent = Part(*object, "Buy");
    // Reads back the reference set just above, so the Buy group has to be assigned first.
    button->_priceLabel = WidgetPart<Label>(*button->_buyContent, "Price", 80, 14, 12);
    button->_selectContent = Part(*object, "Select");
    return object;
}

void BuildCharacterNameEventPopup(GameObject& root) {
    auto* popup = root.AddComponent<CharacterNameEventPopup>();
    root.AddComponent<engine::ui::Panel>();
    WidgetPart<Sprite>(root, "Background", 220, 300, 1);
    popup->_firstTitle = WidgetPart<Label>(root, "FirstTitle", 200, 24, 5, {0, 130, 0});
    popup->_secondTitle = WidgetPart<Label>(root, "SecondTitle", 200, 20, 5, {0, 110, 0});
    popup->_timerContainer = Part(root, "TimerContainer", {0, 92, 0})->transform();
    popup->_overlayClipAnchor = Part(root, "OverlayClip");
    // The scroll anchor is a child of the clip anchor and is made through the reference just
    // stored, so these two steps can't be swapped.
    popup->_characterScrollAnchor = Part(*popup->_overlayClipAnchor, "CharacterScroll", {-76, 20, 0});
    // The model anchor, the splat and the three icons below share the position {70, 80, 0}, so the
    // emblem appears in one spot whichever kind is used. Moving it means changing all five. The
    // icons are left on here, and picking one is up to the popup.
    popup->_categoryModelAnchor = Part(root, "CategoryModel", {70, 80, 0});
    popup->_topSplatSprite = WidgetPart<Sprite>(root, "TopSplat", 60, 60, 2, {70, 80, 0});
    popup->_topSplatSprite->SetSpriteName("icon_background_normal");
    popup->_superMysteryBoxIcon = WidgetPart<Sprite>(root, "SuperMysteryBoxIcon", 30, 30, 6, {70, 80, 0})->gameObject();
    popup->_movieIcon = WidgetPart<Sprite>(root, "MovieIcon", 30, 30, 6, {70, 80, 0})->gameObject();
    popup->_danceIcon = WidgetPart<Sprite>(root, "DanceIcon", 30, 30, 6, {70, 80, 0})->gameObject();
    popup->_completeSignWidget = WidgetPart<Sprite>(root, "CompleteSign", 40, 40, 6, {0, 40, 0})->gameObject();

    // Two versions of the description box lie at the same position, this one and
    // DescriptionBoxActive. The variable's name refers to the state of the event that the box
    // describes: both objects are left switched on here.
    GameObject* inactive = Part(root, "DescriptionBox", {0, -40, 0});
    popup->_eventDescriptionBox = inactive;
    popup->_eventDescriptionBoxTitleInactive = WidgetPart<Label>(*inactive, "Title", 200, 20, 5, {0, 10, 0});
    popup->_eventDescriptionBoxName = WidgetPart<Label>(*inactive, "Name", 200, 24, 5, {0, -12, 0});
    GameObject* active = Part(root, "DescriptionBoxActive", {0, -40, 0});
    popup->_eventDescriptionBoxActive = active;
    popup->_eventDescriptionTitleActive = WidgetPart<Label>(*active, "Title", 200, 20, 5, {0, 10, 0});
    // The shadow is a second label with the same size as the name, set one unit to the right and
    // one lower: {1, -13, 0} against {0, -12, 0}. Both labels need the same text, or the shadow
    // won't match.
    popup->_eventDescriptionBoxNameActiveShadow = WidgetPart<Label>(*active, "NameShadow", 200, 24, 5, {1, -13, 0});
    popup->_eventDescriptionBoxNameActive = WidgetPart<Label>(*active, "Name", 200, 24, 6, {0, -12, 0});

    // The keys button and the ad button below have the same position and size, so just one of them
    // should be showing at a time. Their game objects are stored for that switch.
    Sprite* keys = Button(
        root, "SkipWithKeysButton", {0, -95, 0}, 120, 36, *popup,
        [](engine::Component& c) { static_cast<CharacterNameEventPopup&>(c).OnSkipClicked(); },
        "CharacterNameEventPopup.OnSkipClicked");
    popup->_skipWithKeysButtonWidget = keys->gameObject();
    popup->_skipButtonKeyAmount = WidgetPart<Label>(*keys->gameObject(), "KeyAmount", 40, 20, 13, {30, 0, 0});
    popup->_skipWithAdButtonWidget =
        Button(
            root, "SkipWithAdButton", {0, -95, 0}, 120, 36, *popup,
            [](engine::Component& c) { static_cast<CharacterNameEventPopup&>(c).OnSkipWithAdClicked(); },
            "CharacterNameEventPopup.OnSkipWithAdClicked")
            ->gameObject();
    popup->_centerAnchor = Part(root, "CenterAnchor", {0, 50, 0});
    Button(
        root, "CloseButton", {95, 135, 0}, 30, 30, *popup,
        [](engine::Component& c) { static_cast<CharacterNameEventPopup&>(c).ClosePopup(); },
        "CharacterNameEventPopup.ClosePopup");

    GameObject* templates = Part(root, "Templates");
    popup->_timerPrefab = TimerTemplate(*templates);
    popup->_selectButtonPrefab = SelectButtonTemplate(*templates);
    // The music emblem: a record model placed over the top splat and drawn in front of
    // it, wearing its label through the characters' low-cost material.
    GameObject* record = Part(*templates, "LpModel");
    // The record gets a new material of its own, so no other template in this function shares it.
    record->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());
    record->AddComponent<UI::Effects::AssignTextureAndMaterial>()->_textureName = "event_record";
    auto* order = record->AddComponent<UI::Effects::RenderQueueModifier>();
    // The order is taken relative to the top splat, so that sprite has to exist before this line;
    // it was made near the start of this function.
    order->m_target = popup->_topSplatSprite;
    order->m_type = UI::Effects::RenderQueueModifier::RenderType::FRONT;
    popup->_lpModelPrefab = record;
    templates->SetActive(false);
}

// The limited board popup's parts; the duo-bundle variant adds its own to them.
template <class Popup>
Popup& BuildLimitedBoardParts(GameObject& root) {
    // Popup must be LimitedBoardPopup or derive from it: the fields filled here are that class's,
    // and the close action casts to it. The component added is the derived one, so the variant
    // gets its own overrides.
    auto* popup = root.AddComponent<Popup>();
    root.AddComponent<engine::ui::Panel>();
    WidgetPart<Sprite>(root, "Background", 220, 300, 1);
    popup->_modelAnchor = Part(root, "ModelAnchor", {0, 20, 0});
    popup->_nameLabel = WidgetPart<Label>(root, "Name", 200, 24, 5, {0, 130, 0});
    // The theme title takes the same place as the name label. LimitedBoardPopup::UpdateUIElements
    // shows one and hides the other, depending on whether a theme is chosen.
    popup->_themePower = Part(root, "ThemePower", {0, 130, 0});
    popup->_themePowerLabel = WidgetPart<Label>(*popup->_themePower, "Title", 200, 20, 5);
    popup->_powerIcon = WidgetPart<Sprite>(root, "PowerIcon", 16, 16, 5, {-60, 110, 0});
    popup->_staticPowerupLabel = WidgetPart<Label>(root, "PowerHeading", 160, 16, 5, {10, 110, 0});
    popup->_descriptionLabel = WidgetPart<Label>(root, "Description", 200, 16, 5, {0, 94, 0});
    popup->_themeLimitedLabel = WidgetPart<Label>(root, "Limited", 200, 16, 5, {0, 78, 0});
    // An empty widget that marks a place: LimitedBoardPopup::Init puts the countdown here, and the
    // action button goes to SelectButtonParent in the same way.
    popup->_timerParent = WidgetPart<engine::ui::Widget>(root, "TimerParent", 80, 16, 5, {0, 62, 0});
    // Unlike the timer and the select button, the theme shifter is built straight into the popup
    // and not under Templates, and Init uses it where it stands.
    popup->_hoverboardThemeShifter =
        UI::Screens::BoardScreenInternal::UIHoverboardThemeShifter::BuildTemplate(root, {0, -70, 0});
    popup->_boardSelectButtonParent =
        WidgetPart<engine::ui::Widget>(root, "SelectButtonParent", 120, 36, 9, {0, -115, 0});
    // The cast names the base class, which is valid for the bundle variant too, so both popups
    // share one close action.
    Button(
        root, "CloseButton", {95, 135, 0}, 30, 30, *popup,
        [](engine::Component& c) { static_cast<LimitedBoardPopup&>(c).ClosePopup(); }, "LimitedBoardPopup.ClosePopup");
    GameObject* templates = Part(root, "Templates");
    popup->_timerPrefab = TimerTemplate(*templates);
    popup->_boardSelectButtonPrefab = BoardSelectButton::BuildTemplate(*templates);
    templates->SetActive(false);
    return *popup;
}

// Gives the table a plain function of the same shape as the other builders and drops the returned
// popup, which just the bundle variant needs.
void BuildLimitedBoardPopup(GameObject& root) {
    BuildLimitedBoardParts<LimitedBoardPopup>(root);
}

template <class Popup>
Popup& BuildLimitedCharacterParts(GameObject& root) {
    // The same rule holds as for the board parts: Popup has to be LimitedCharacterPopup or derive
    // from it, because the close action below casts to that class.
    auto* popup = root.AddComponent<Popup>();
    root.AddComponent<engine::ui::Panel>();
    WidgetPart<Sprite>(root, "Background", 220, 300, 1);
    popup->_characterAnchor = Part(root, "CharacterAnchor", {0, 20, 0});
    popup->_nameTitle = WidgetPart<Label>(root, "Name", 200, 24, 5, {0, 130, 0});
    popup->_nameSubTitle = WidgetPart<Label>(root, "SubTitle", 200, 18, 5, {0, 108, 0});
    popup->_timerParent = WidgetPart<engine::ui::Widget>(root, "TimerParent", 80, 16, 5, {0, 88, 0});
    popup->_characterThemeShifter =
        UI::Screens::CharacterScreenInternal::UICharacterThemeShifter::BuildTemplate(root, {0, -70, 0});
    popup->_characterSelectButtonParent =
        WidgetPart<engine::ui::Widget>(root, "SelectButtonParent", 120, 36, 9, {0, -115, 0});
    Button(
        root, "CloseButton", {95, 135, 0}, 30, 30, *popup,
        [](engine::Component& c) { static_cast<LimitedCharacterPopup&>(c).ClosePopup(); },
        "LimitedCharacterPopup.ClosePopup");
    GameObject* templates = Part(root, "Templates");
    popup->_timerPrefab = TimerTemplate(*templates);
    popup->_characterSelectButtonPrefab = CharacterSelectButton::BuildTemplate(*templates);
    templates->SetActive(false);
    return *popup;
}

void BuildLimitedCharacterPopup(GameObject& root) {
    BuildLimitedCharacterParts<LimitedCharacterPopup>(root);
}

// Looks through the direct children alone, not deeper, and stops at the first with this name. It
// returns null when no child matches.
Sprite* NamedChild(GameObject& root, std::string_view name) {
    for (int32_t i = 0; i < root.transform()->childCount(); ++i)
        if (GameObject* child = root.transform()->GetChild(i)->gameObject(); child->name() == name)
            return child->GetComponent<Sprite>();
    return nullptr;
}

// The duo render over the preview, the ribbon, and the view button under the popup.
template <class Popup>
void AddDuoParts(GameObject& root, Popup& popup) {
    // Works on a root that already holds the base popup's parts, because the close button is
    // looked up among its children.
    DuoBundleParts& bundle = popup.bundle;
    bundle._renderTexture = WidgetPart<engine::ui::TextureWidget>(root, "DuoRender", 200, 120, 4, {0, 20, 0});
    bundle._ribbonLabel = WidgetPart<Label>(root, "Ribbon", 160, 18, 6, {0, 152, 0});
    // Here the cast has to name the concrete variant, since OnViewBundleClicked is declared there
    // and not in the base popup.
    Sprite* view = Button(
        root, "ViewBundleButton", {0, -175, 0}, 100, 30, popup,
        [](engine::Component& c) { static_cast<Popup&>(c).OnViewBundleClicked(); }, "OnViewBundleClicked");
    bundle._viewLabel = WidgetPart<Label>(*view->gameObject(), "Label", 90, 20, 13);
    // The lookup goes by name, so this string must match the one used for the close button in the
    // base builders. After a rename on one side the reference would be empty, with no compile
    // error.
    bundle._closeButton = NamedChild(root, "CloseButton");
    bundle._bundlePopup = std::string(UIScreens::DUO_BUNDLE_POPUP);
    bundle._buttonOffset = {0, -4, 0};
    // The two pairs mirror each other across the middle. The x positions are -50 and 50, and the
    // turns about y add up to 360: 125 and 235 for the characters, 115 and 245 for the boards. A
    // change to one side needs its counterpart on the other.
    bundle._character1Position = {-50, -10, -35};
    bundle._character1Rotation = {10, 125, -80};
    bundle._character1Scale = {12, 12, 12};
    bundle._character2Position = {50, -10, -35};
    bundle._character2Rotation = {10, 235, -80};
    bundle._character2Scale = {12, 12, 12};
    bundle._board1Position = {-50, -40, -30};
    bundle._board1rotation = {10, 115, -80};
    bundle._board2Position = {50, -40, -30};
    bundle._board2rotation = {10, 245, -80};
}

void BuildLimitedBoardBundlePopup(GameObject& root) {
    // The inner call is an argument, so it finishes before AddDuoParts starts; that is what puts
    // the close button in place for the lookup by name.
    AddDuoParts(root, BuildLimitedBoardParts<LimitedBoardBundlePopup>(root));
}

void BuildLimitedCharacterBundlePopup(GameObject& root) {
    AddDuoParts(root, BuildLimitedCharacterParts<LimitedCharacterBundlePopup>(root));
}

using Entry = PopupTemplateTable::Entry;

// Pairs each popup name with the function that builds it. Registering, unregistering and listing
// the paths all read this one table, so a new popup needs just one more row to take part in all
// three.
constexpr Entry kTemplates[] = {
    {UIScreens::EVENTS_POPUP, BuildEventsPopup},
    {UIScreens::BIRTHDAY_BOARD_POPUP, BuildBirthdayBoardPopup},
    {UIScreens::CHARACTER_NAME_EVENT_POPUP, BuildCharacterNameEventPopup},
    {UIScreens::LIMITED_BOARD_POPUP, BuildLimitedBoardPopup},
    {UIScreens::LIMITED_CHARACTER_POPUP, BuildLimitedCharacterPopup},
    {UIScreens::LIMITED_BOARD_BUNDLE_POPUP, BuildLimitedBoardBundlePopup},
    {UIScreens::LIMITED_CHARACTER_BUNDLE_POPUP, BuildLimitedCharacterBundlePopup},
};

// Holds the front-screen subscription between Register and Unregister. As a static inside the
// function it is created on first use, so it doesn't depend on the start-up order of other
// globals.
engine::Connection& FrontScreenRule() {
    static engine::Connection connection;
    return connection;
}

} // namespace

std::vector<std::string> EventPopups::TemplatePaths() {
    return PopupTemplateTable::Paths(kTemplates);
}

void EventPopups::Register() {
    PopupTemplateTable::Register(kTemplates);
    // Subscribing comes after the templates are registered, so the events popup is known by the
    // time a showing of the front screen can ask for it.
    FrontScreenRule() = BundleScreens::frontScreenShown.Subscribe([] { OvEventsPopup::ShowIfNeeded(); });
}

void EventPopups::Unregister() {
    // Undoes Register in reverse: the rule goes first, so the front screen can't ask for a popup
    // whose template has just been removed.
    FrontScreenRule() = {};
    PopupTemplateTable::Unregister(kTemplates);
}
