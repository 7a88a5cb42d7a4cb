// The templates of the settings, consent, withdrawal, language and age-gate popups: the house frame
// (PopupScheme) around labels and buttons whose clicks go to the popup.
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/centering/CenterOnChild.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/helpers/UILabelLimiter.h"
#include "ui/framework/list/ClippedScrollList.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/popups/PopupScheme.h"
#include "ui/framework/screens/PopupTemplateTable.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/buttons/ButtonText.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/framework/widgets/sizing/PanelDepthCorrector.h"
#include "ui/menus/badges/BreadcrumbBadge.h"
#include "ui/menus/popups/PopupTemplateParts.h"
#include "ui/menus/settings/AgeRestrictionPopup.h"
#include "ui/menus/settings/ConsentPopup.h"
#include "ui/menus/settings/LanguageSelectionPopup.h"
#include "ui/menus/settings/SettingsButton.h"
#include "ui/menus/settings/SettingsLogInFacebookButton.h"
#include "ui/menus/settings/SettingsPopup.h"
#include "ui/menus/settings/SettingsPopups.h"
#include "ui/menus/settings/WithdrawConsentPopup.h"

#include <string>

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using popuptemplate::Action;
using popuptemplate::Button;
using uitemplate::Part;
using uitemplate::WidgetPart;

// Lays the frame that four of the five popups share: a panel on the root, a 320 by 480 backdrop,
// and a fill of the given height over its outline. Returns the fill's object, so parts placed
// under it count their positions from the middle of the fill; its top edge is at half the height,
// 220 for the 440 of the consent popup.
engine::GameObject& Body(engine::GameObject& root, int32_t height) {
    root.AddComponent<engine::ui::Panel>();
    WidgetPart<Sprite>(root, "Background", 320, 480, 0);
    Sprite* fill = WidgetPart<Sprite>(root, "BGFill", 280, height, 1);
    // The outline is 4 larger than the fill each way and lies one depth below it, so only a thin
    // rim shows. A height of 440 gives 284 by 444 around 280 by 440.
    WidgetPart<Sprite>(root, "BGOutline", 284, height + 4, 0);
    return *fill->gameObject();
}

// Hands back the two parts that a popup keeps in its own fields. The pointers own nothing: both
// components live on the button's object and its child.
struct LookedButton {
    UIButtonOverlayOff* look;
    Label* label;
};

// A popup's main button: the house look over its fill, and a label that follows its touch area.
LookedButton GiveLook(Sprite& fill) {
    engine::GameObject& object = *fill.gameObject();
    auto* look = object.AddComponent<UIButtonOverlayOff>();
    look->_fillSprite = &fill;
    // These sizes are fixed rather than read from the fill. They suit the 160-wide buttons that
    // both callers pass; a narrower fill would have its overlay stick out at the sides.
    look->_overlay = WidgetPart<Sprite>(object, "Overlay", 156, 36, 7);
    Label* label = WidgetPart<Label>(object, "Label", 150, 24, 8);
    auto* text = label->gameObject()->AddComponent<UI::Generic::ButtonText>();
    text->_label = label;
    // The touch area is looked up on the fill's object, so it must be there before this runs. Both
    // callers pass a sprite that Button has just built.
    text->_collider = object.GetComponent<engine::ui::BoxCollider>();
    return {look, label};
}

// Builds the consent popup's parts and stores them in its fields. The popup component is added
// first because each click registered below names it as the target.
void BuildConsent(engine::GameObject& root) {
    auto* popup = root.AddComponent<ConsentPopup>();
    engine::GameObject& body = Body(root, 440);
    Label* details = WidgetPart<Label>(body, "ConsentDetails", 250, 200, 5, {0.0f, 90.0f, 0.0f});
    // The touch area takes the label's full 250 by 200, so a tap anywhere on the text counts. It
    // is fitted after the label has its size.
    details->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(details);
    // The handler captures nothing and reaches the popup and the label through the component it is
    // handed, so it keeps no pointer to the objects built here. If the label reference is empty,
    // the click does nothing.
    details->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(
        *popup,
        [](engine::Component& c) {
            auto& consent = static_cast<ConsentPopup&>(c);
            if (const Label* label = consent._consentLongDetails.get()) consent.PrivacyPolicyClicked(*label);
        },
        "ConsentPopup.PrivacyPolicyClicked");
    popup->_consentLongDetails = details;
    popup->_consentAffirmation = WidgetPart<Label>(body, "ConsentAffirmation", 250, 40, 5, {0.0f, -30.0f, 0.0f});

    // The box spans x from -115 to -85 and the accept label, 190 wide around 20, starts at -75.
    // They share the height -80 and leave a gap of 10, so moving one means moving the other.
    Sprite* box = Button(
        body, "CheckBox", {-100.0f, -80.0f, 0.0f}, 30, *popup,
        [](engine::Component& c) { static_cast<ConsentPopup&>(c).CheckboxClicked(); }, "ConsentPopup.CheckboxClicked",
        30);
    popup->_acceptButtonFill = box;
    // The overlay and the check mark are children of the box, so they follow it when it moves.
    // Depths 7 and 8 put the mark above the overlay.
    popup->_acceptButtonOverlay = WidgetPart<Sprite>(*box->gameObject(), "Overlay", 26, 26, 7);
    popup->_checkMarkSprite = WidgetPart<Sprite>(*box->gameObject(), "CheckMark", 24, 24, 8);
    popup->_acceptLabel = WidgetPart<Label>(body, "AcceptLabel", 190, 30, 5, {20.0f, -80.0f, 0.0f});

    Sprite* ok = Button(
        body, "AllowButton", {0.0f, -130.0f, 0.0f}, 160, *popup,
        [](engine::Component& c) { static_cast<ConsentPopup&>(c).AllowClicked(); }, "ConsentPopup.AllowClicked");
    const LookedButton okParts = GiveLook(*ok);
    popup->_okButton = okParts.look;
    popup->_okLabel = okParts.label;

    // The name is used twice: as the button's object name and, after "ConsentPopup.", as the name
    // of its click, such as "ConsentPopup.French".
    struct Language {
        const char* name;
        Action action;
    };
    const Language languages[] = {
        {"English", [](engine::Component& c) { static_cast<ConsentPopup&>(c).English(); }},
        {"French", [](engine::Component& c) { static_cast<ConsentPopup&>(c).French(); }},
        {"Italian", [](engine::Component& c) { static_cast<ConsentPopup&>(c).Italian(); }},
        {"German", [](engine::Component& c) { static_cast<ConsentPopup&>(c).German(); }},
        {"Spanish", [](engine::Component& c) { static_cast<ConsentPopup&>(c).Spanish(); }},
        {"Portuguese", [](engine::Component& c) { static_cast<ConsentPopup&>(c).Portuguese(); }},
    };
    engine::GameObject* row = Part(body, "Languages", {0.0f, 195.0f, 0.0f});
    // Six buttons at steps of 42 run from -105 to 105 and so sit centred; at 36 wide they leave
    // gaps of 6. A seventh would need the row to start at -126 to stay centred.
    float x = -105.0f;
    for (const Language& language : languages) {
        Button(*row, language.name, {x, 0.0f, 0.0f}, 36, *popup, language.action,
               std::string("ConsentPopup.") + language.name, 24);
        x += 42.0f;
    }
}

// Builds the withdrawal popup with its labels still blank: WithdrawConsentPopup::Init writes the
// legal texts into the six label fields filled here. A label left out of these fields would simply
// be passed over there.
void BuildWithdraw(engine::GameObject& root) {
    auto* popup = root.AddComponent<WithdrawConsentPopup>();
    engine::GameObject& body = Body(root, 360);
    popup->_header = WidgetPart<Label>(body, "Header", 240, 28, 5, {0.0f, 150.0f, 0.0f});
    // The text slots are fixed and stack closely. The body covers y from 120 to 20, the
    // requirement 15 to -25 and the verification -35 to -75, so making one taller means shifting
    // those below it.
    popup->_bodyText = WidgetPart<Label>(body, "Body", 240, 100, 5, {0.0f, 70.0f, 0.0f});
    popup->_requirement = WidgetPart<Label>(body, "Requirement", 240, 40, 5, {0.0f, -5.0f, 0.0f});
    popup->_verification = WidgetPart<Label>(body, "Verification", 240, 40, 5, {0.0f, -55.0f, 0.0f});
    // The two answers are 110 wide around -60 and 60, which leaves 10 between them and keeps both
    // within the 280 of the fill.
    Sprite* yes = Button(
        body, "WithdrawButton", {-60.0f, -140.0f, 0.0f}, 110, *popup,
        [](engine::Component& c) { static_cast<WithdrawConsentPopup&>(c).WithdrawClicked(); },
        "WithdrawConsentPopup.WithdrawClicked");
    // These two buttons get a plain label and no overlay look, so the popup keeps only the label
    // of each, not the button.
    popup->_okLabel = WidgetPart<Label>(*yes->gameObject(), "Label", 100, 24, 7);
    Sprite* no = Button(
        body, "NoButton", {60.0f, -140.0f, 0.0f}, 110, *popup,
        [](engine::Component& c) { static_cast<WithdrawConsentPopup&>(c).OnNoClicked(); },
        "WithdrawConsentPopup.OnNoClicked");
    popup->_cancelLabel = WidgetPart<Label>(*no->gameObject(), "Label", 100, 24, 7);
    // The cross is wired by hand to OnClose, which logs "Cancel" before closing. At 30 wide, its
    // centre lies 15 in from the right and top edges of the 280 by 360 fill, so it sits flush in
    // the corner.
    Button(
        root, "CloseButton", {125.0f, 165.0f, 0.0f}, 30, *popup,
        [](engine::Component& c) { static_cast<WithdrawConsentPopup&>(c).OnClose(); }, "WithdrawConsentPopup.OnClose",
        30);
}

// The list is exactly seven rows high: 7 times 40 is 280. Changing one value without the other
// leaves a row cut at the edge.
constexpr int32_t kLanguageRowHeight = 40;
constexpr int32_t kLanguageListHeight = 280;

// Builds the row that the language list is filled from. It is created as an asset of its own and
// not placed under the popup, which reaches it through _languageCell.
engine::GameObject* LanguageCellTemplate() {
    using UI::Popups::LanguageSelectionPopupInternal::LanguageCellController;
    engine::GameObject* row = engine::GameObject::CreateAsset("LanguageCell");
    auto* area = row->AddComponent<engine::ui::Widget>();
    area->SetDimensions(240, kLanguageRowHeight);
    area->SetDepth(5);
    // Fitting comes after SetDimensions, so that the touch area gets the full 240 by 40 of the
    // row.
    row->AddComponent<engine::ui::BoxCollider>()->FitToWidget(area);
    // The row's collider takes the touch, so a drag that begins on a row has to be passed on to
    // the scroll view. Without this the list could not be dragged by its rows.
    row->AddComponent<engine::ui::DragScrollView>();
    auto* cell = row->AddComponent<LanguageCellController>();
    // The label spans x from -110 to 70 and the status mark 88 to 112, so a long language name has
    // 18 to spare before it meets the mark.
    cell->_languageLabel = WidgetPart<Label>(*row, "Label", 180, 26, 6, {-20.0f, 0.0f, 0.0f});
    cell->_statusSprite = WidgetPart<Sprite>(*row, "Status", 24, 24, 6, {100.0f, 0.0f, 0.0f});
    // The click goes to the cell and not to the popup, so each row answers for the language it
    // shows.
    row->AddComponent<engine::ui::ClickEvent>()->Add(
        *cell, [](engine::Component& c) { static_cast<LanguageCellController&>(c).OnClick(); },
        "LanguageSelectionPopup.OnClickContainer");
    return row;
}

// Builds the language popup around an empty clipped list. The rows are not made here: the popup
// gets the list view and the row template separately.
void BuildLanguages(engine::GameObject& root) {
    auto* popup = root.AddComponent<LanguageSelectionPopup>();
    engine::GameObject& body = Body(root, 400);
    popup->_popupTitle = WidgetPart<Label>(body, "Title", 240, 28, 5, {0.0f, 175.0f, 0.0f});
    popup->_popupSubtitle = WidgetPart<Label>(body, "Subtitle", 240, 22, 5, {0.0f, 148.0f, 0.0f});
    // The list is 280 high around -20, so it reaches from 120 down to -160. That clears the
    // subtitle, which ends at 137, and stays above the fill's lower edge at -200.
    engine::GameObject* list = Part(body, "List", {0.0f, -20.0f, 0.0f});
    const uitemplate::ScrollListParts parts = uitemplate::ClippedScrollList(*list, 240, kLanguageListHeight);
    popup->_languageListView = parts.view;
    popup->_languageCell = LanguageCellTemplate();
    uitemplate::CloseButtonPart(root, 30, 30, 7, {125.0f, 185.0f, 0.0f}, *popup);
}

// A wheel of 200 shows five cells of 40. The odd number lets one cell sit in the middle with two
// above and two below it.
constexpr int32_t kWheelWidth = 100;
constexpr int32_t kWheelHeight = 200;
constexpr int32_t kWheelCellHeight = 40;

// Builds the one cell that serves both the month and the year wheel; this works because both
// wheels have the same width.
engine::GameObject* AgeCellTemplate() {
    using UI::Popups::AgeRestrictionPopupInternal::ListElementHelper;
    engine::GameObject* cell = engine::GameObject::CreateAsset("AgeCell");
    auto* area = cell->AddComponent<engine::ui::Widget>();
    // The cell is 10 narrower than the wheel, which leaves 5 free on each side of the clipped
    // area.
    area->SetDimensions(kWheelWidth - 10, kWheelCellHeight);
    area->SetDepth(5);
    cell->AddComponent<engine::ui::BoxCollider>()->FitToWidget(area);
    cell->AddComponent<engine::ui::DragScrollView>();
    auto* helper = cell->AddComponent<ListElementHelper>();
    // The helper holds the label and both of its colours, so a cell can change its look without
    // asking the popup for them.
    helper->_label = WidgetPart<Label>(*cell, "Label", kWheelWidth - 16, 26, 6);
    helper->_defaultColor = engine::Color(0.55f, 0.6f, 0.7f);
    helper->_selectedColor = engine::Color(0.1f, 0.15f, 0.3f);
    cell->AddComponent<engine::ui::ClickEvent>()->Add(
        *helper, [](engine::Component& c) { static_cast<ListElementHelper&>(c).OnClick(); },
        "ListElementHelper.OnClick");
    return cell;
}

// A wheel: a clipped recycling list that centres on an entry, with its two arrows.
UI::TScrollView::ScrollView* Wheel(engine::GameObject& body, const char* name, float x, bool endless,
                                   AgeRestrictionPopup& popup, Action up, Action down) {
    // The list view keeps its own object at its parent's origin as it scrolls: the
    // holder gives each wheel its place beside the other.
    engine::GameObject* holder = Part(body, std::string(name) + "Wheel", {x, 10.0f, 0.0f});
    // The list sits at the holder's origin. Placing it at x directly would not last, since the
    // view resets that position while scrolling, and both wheels would end up in the same place.
    engine::GameObject* list = Part(*holder, name);
    const uitemplate::ScrollListParts parts = uitemplate::ClippedScrollList(*list, kWheelWidth, kWheelHeight);
    auto* view = parts.view;
    view->_infinite =
        endless ? UI::TScrollView::ScrollView::Infinite::BothWays : UI::TScrollView::ScrollView::Infinite::None;
    // Makes the list settle with a cell in the middle instead of stopping between two.
    list->AddComponent<UI::CenterOnChild>();
    // The prefix names the arrow objects and their clicks: "Month" gives "MonthArrowUp" and
    // "AgeRestrictionPopup.MonthArrowUpClicked".
    const std::string prefix(name);
    // The arrows hang from the body, not from the holder, so they repeat its x and its height of
    // 10. The upper one lands at 10 + 100 + 22 = 132 and the lower at 10 - 100 - 22 = -112. Moving
    // the holder means changing these too.
    Button(body, prefix + "ArrowUp", {x, 10.0f + kWheelHeight / 2.0f + 22.0f, 0.0f}, 60, popup, up,
           "AgeRestrictionPopup." + prefix + "ArrowUpClicked", 30);
    Button(body, prefix + "ArrowDown", {x, 10.0f - kWheelHeight / 2.0f - 22.0f, 0.0f}, 60, popup, down,
           "AgeRestrictionPopup." + prefix + "ArrowDownClicked", 30);
    return view;
}

// Builds the age gate: a title, two wheels side by side, the accept button and a place for the
// character model. The wheels start without entries; the popup gets their views and the shared
// cell template.
void BuildAgeRestriction(engine::GameObject& root) {
    auto* popup = root.AddComponent<AgeRestrictionPopup>();
    engine::GameObject& body = Body(root, 460);
    popup->_title = WidgetPart<Label>(body, "Title", 240, 40, 5, {0.0f, 195.0f, 0.0f});
    popup->_ageCellPrefab = AgeCellTemplate();
    // The month wheel runs on in both directions, while the year wheel below ends at its first and
    // last entry. At 100 wide around -60 and 60, the two leave 20 between them.
    popup->_listViewMonth = Wheel(
        body, "Month", -60.0f, true, *popup,
        [](engine::Component& c) { static_cast<AgeRestrictionPopup&>(c).MonthArrowUpClicked(); },
        [](engine::Component& c) { static_cast<AgeRestrictionPopup&>(c).MonthArrowDownClicked(); });
    popup->_listViewYear = Wheel(
        body, "Year", 60.0f, false, *popup,
        [](engine::Component& c) { static_cast<AgeRestrictionPopup&>(c).YearArrowUpClicked(); },
        [](engine::Component& c) { static_cast<AgeRestrictionPopup&>(c).YearArrowDownClicked(); });

    Sprite* ok = Button(
        body, "AcceptButton", {0.0f, -185.0f, 0.0f}, 160, *popup,
        [](engine::Component& c) { static_cast<AgeRestrictionPopup&>(c).AcceptClicked(); },
        "AgeRestrictionPopup.AcceptClicked");
    const LookedButton okParts = GiveLook(*ok);
    popup->_acceptButton = okParts.look;
    popup->_okLabel = okParts.label;
    // A bare widget that draws nothing and only marks an area of 80 by 160. It spans x from -190
    // to -110, so most of it lies outside the fill, whose left edge is at -140.
    popup->_characterModelGuideWidget = engine::Ref<engine::GameObject>(
        WidgetPart<engine::ui::Widget>(body, "CharacterGuide", 80, 160, 2, {-150.0f, 0.0f, 0.0f})->gameObject());
}

// Six rows of 50 with gaps of 2 take 310 of the list's 330. A seventh would bring it to 362, past
// the visible area, even before any divider is counted.
constexpr int32_t kSettingsRowWidth = 240;
constexpr int32_t kSettingsRowHeight = 50;
constexpr int32_t kSettingsListHeight = 330;

// A row's touch area: its taps go to the behaviour, its drags to the list.
engine::GameObject* RowBase(const char* name, int32_t height) {
    // The row is an asset outside the popup's tree. Its behaviour and click are not set here: each
    // caller adds its own component and then points the click at it.
    engine::GameObject* row = engine::GameObject::CreateAsset(name);
    auto* area = row->AddComponent<engine::ui::Widget>();
    area->SetDimensions(kSettingsRowWidth, height);
    area->SetDepth(5);
    row->AddComponent<engine::ui::BoxCollider>()->FitToWidget(area);
    row->AddComponent<engine::ui::DragScrollView>();
    return row;
}

// Adds the title and description and returns the column that stacks them. The two pointers are
// outputs, overwritten whatever they held. The column's centre is at x 15, so its 180-wide labels
// start at -75, just clear of the icon, which ends at -79.
UI::Generic::Layout::VerticalLayout* Texts(engine::GameObject& row, Label*& title, Label*& description) {
    engine::GameObject* texts = Part(row, "Texts", {15.0f, 0.0f, 0.0f});
    auto* column = texts->AddComponent<UI::Generic::Layout::VerticalLayout>();
    // Neither label is given a position, so both start at the same spot and it is the layout that
    // separates them.
    title = WidgetPart<Label>(*texts, "Title", 180, 22, 7);
    description = WidgetPart<Label>(*texts, "Description", 180, 18, 7);
    return column;
}

// Builds the ordinary settings row. Depths rise from the icon at 6, through the off mark and texts
// at 7 and the badge at 8, to the disabling cover at 9.
engine::GameObject* SettingsRowTemplate() {
    engine::GameObject* row = RowBase("SettingsButton", kSettingsRowHeight);
    auto* button = row->AddComponent<SettingsButton>();
    button->_icon = WidgetPart<Sprite>(*row, "Icon", 32, 32, 6, {-95.0f, 0.0f, 0.0f});
    // The off mark has the icon's exact place and size, one depth higher, so it covers the icon
    // when switched on. It starts inactive, and a new row therefore shows the plain icon.
    Sprite* off = WidgetPart<Sprite>(*row, "OffIndicator", 32, 32, 7, {-95.0f, 0.0f, 0.0f});
    off->gameObject()->SetActive(false);
    button->_offIndicatorIcon = off;
    Label* title = nullptr;
    Label* description = nullptr;
    button->_layout = Texts(*row, title, description);
    button->_title = title;
    button->_description = description;
    // The cover spans the whole row above everything else in it. It starts inactive, otherwise a
    // new row would look disabled.
    Sprite* overlay = WidgetPart<Sprite>(*row, "DisableOverlay", kSettingsRowWidth, kSettingsRowHeight, 9);
    overlay->gameObject()->SetActive(false);
    button->_disableOverlay = overlay;
    // RowBase has already added this collider, so the lookup finds the same area that takes the
    // row's taps.
    button->_buttonCollider = row->GetComponent<engine::ui::BoxCollider>();
    button->_breadcrumb = BreadcrumbBadge::AddToTemplate(*row, {-80.0f, 12.0f, 0.0f}, 8);
    row->AddComponent<engine::ui::ClickEvent>()->Add(
        *button, [](engine::Component& c) { static_cast<SettingsButton&>(c).OnClick(); }, "SettingsButton.OnClick");
    return row;
}

// Builds the login row on the same base and text column as the ordinary one, but with a fill and
// an overlay of its own in place of the badge and the disabling cover.
engine::GameObject* LoginRowTemplate() {
    engine::GameObject* row = RowBase("SettingsLogInFacebookButton", kSettingsRowHeight);
    auto* button = row->AddComponent<SettingsLogInFacebookButton>();
    button->_fill = WidgetPart<Sprite>(*row, "Fill", kSettingsRowWidth, kSettingsRowHeight, 5);
    // The overlay is 236 by 46 inside the 240 by 50 fill, leaving 2 of the fill visible all round.
    // The popup row keeps its object rather than the sprite.
    button->_overlay =
        WidgetPart<Sprite>(*row, "Overlay", kSettingsRowWidth - 4, kSettingsRowHeight - 4, 6)->gameObject();
    button->_fbIcon = WidgetPart<Sprite>(*row, "FacebookIcon", 32, 32, 7, {-95.0f, 0.0f, 0.0f});
    // The spinner has the same place, size and depth as the icon, so the two are to be shown in
    // turn: with both active, neither has a fixed place in front. It starts inactive.
    Sprite* spinner = WidgetPart<Sprite>(*row, "Spinner", 32, 32, 7, {-95.0f, 0.0f, 0.0f});
    spinner->gameObject()->SetActive(false);
    button->_spinner = spinner;
    Label* title = nullptr;
    Label* description = nullptr;
    button->_layout = Texts(*row, title, description);
    button->_title = title;
    button->_description = description;
    row->AddComponent<engine::ui::ClickEvent>()->Add(
        *button, [](engine::Component& c) { static_cast<SettingsLogInFacebookButton&>(c).OnClick(); },
        "SettingsLogInFacebookButton.OnClick");
    return row;
}

// The line is a sprite directly on the template's root. It has no collider, so it takes no taps
// and starts no drags.
engine::GameObject* DividerTemplate() {
    engine::GameObject* divider = engine::GameObject::CreateAsset("Divider");
    auto* line = divider->AddComponent<Sprite>();
    line->SetDimensions(kSettingsRowWidth, 2);
    line->SetDepth(5);
    return divider;
}

// Builds the settings popup. It lays the frame itself instead of calling Body, because the popup
// keeps both the fill and the outline sprite and Body returns only the fill's object.
void BuildSettings(engine::GameObject& root) {
    auto* popup = root.AddComponent<SettingsPopup>();
    root.AddComponent<engine::ui::Panel>();
    WidgetPart<Sprite>(root, "Background", 320, 480, 0);
    Sprite* fill = WidgetPart<Sprite>(root, "BGFill", 280, SettingsPopup::BACKGROUND_FILL_HEIGHT_NORMAL, 1);
    popup->_fill = fill;
    // The outline has to stay 4 higher than the fill for the rim to show, so code that changes one
    // height must change the other.
    popup->_outline = WidgetPart<Sprite>(root, "BGOutline", 284, SettingsPopup::BACKGROUND_FILL_HEIGHT_NORMAL + 4, 0);
    engine::GameObject& body = *fill->gameObject();
    popup->_titleLabel = WidgetPart<Label>(body, "Title", 240, 28, 5, {0.0f, 195.0f, 0.0f});

    engine::GameObject* area = Part(body, "ScrollArea", {0.0f, 5.0f, 0.0f});
    area->AddComponent<engine::ui::Widget>()->SetDimensions(kSettingsRowWidth, kSettingsListHeight);
    // The list gets a panel of its own because clipping applies to a whole panel: on the root's
    // panel it would cut off the title and the footer as well.
    auto* clip = area->AddComponent<engine::ui::Panel>();
    clip->SetDepth(2);
    clip->SetClipping(engine::ui::Clipping::Clip);
    // The region is centred on the area and has the same 240 by 330 as its widget; the two must
    // agree, or rows would be cut too early or spill over.
    clip->SetBaseClipRegion({0, 0, static_cast<float>(kSettingsRowWidth), static_cast<float>(kSettingsListHeight)});
    auto* scroll = area->AddComponent<engine::ui::ScrollView>();
    scroll->movement = engine::ui::Movement::Vertical;
    // When the rows fit in the area, dragging is switched off, so a short list stays still.
    scroll->disableDragIfFits = true;
    popup->_scrollView = scroll;
    popup->_panel = clip;
    // The list draws just above the popup, whatever depth the popup is lifted to.
    auto* depth = area->AddComponent<UI::Generic::PanelDepthCorrector>();
    depth->_targetPanel = clip;
    depth->_execute = UI::Generic::PanelDepthCorrector::Execute::OnEnable;
    // The column starts at the top edge of the area, 165 above its middle, and stacks downwards.
    // New rows therefore extend the list at the bottom and leave the first one where it is.
    engine::GameObject* list = Part(*area, "List", {0.0f, kSettingsListHeight / 2.0f, 0.0f});
    auto* column = list->AddComponent<UI::Generic::Layout::VerticalLayout>();
    column->alignment = UI::Generic::Layout::VerticalAlignment::Down;
    column->padding = 2;
    popup->_layout = column;

    // The version and the contact line share the bottom row: the first spans x from -120 to -20
    // and the second -10 to 130.
    popup->_version = WidgetPart<Label>(body, "Version", 100, 16, 5, {-70.0f, -195.0f, 0.0f});
    popup->_contactInfo = WidgetPart<Label>(body, "ContactInfo", 140, 16, 5, {60.0f, -195.0f, 0.0f});
    // A support address longer than its line ends in an ellipsis rather than being cut;
    // 12 is the size whose line fits the label's height.
    popup->_contactInfo->SetFontSize(12);
    // Clamping holds the text to the 140 by 16 box, and the cap of one line stops a long address
    // from wrapping into a second, for which there is no height.
    popup->_contactInfo->SetOverflowMethod(engine::ui::Overflow::ClampContent);
    popup->_contactInfo->SetMaxLineCount(1);
    popup->_contactInfo->gameObject()->AddComponent<UILabelLimiter>();
    popup->_debugButton = Part(body, "DebugButton", {-120.0f, 195.0f, 0.0f});
    // The three templates stay apart from the list, which is left empty here; the popup holds them
    // to fill the column with rows and dividers.
    popup->_settingsButtonTemplate = SettingsRowTemplate();
    popup->_loginButtonTemplate = LoginRowTemplate();
    popup->_dividerTemplate = DividerTemplate();
    uitemplate::CloseButtonPart(root, 30, 30, 7, {125.0f, 205.0f, 0.0f}, *popup);
}

using Entry = PopupTemplateTable::Entry;

// Pairs each screen name with the function that builds its template. Listing, registering and
// unregistering all read this table, so a new popup needs just one more entry here.
constexpr Entry kTemplates[] = {
    {UIScreens::CONSENT_POPUP, BuildConsent},           {UIScreens::AGE_RESTRICTION_POPUP, BuildAgeRestriction},
    {UIScreens::WITHDRAW_CONSENT_POPUP, BuildWithdraw}, {UIScreens::LANGUAGE_SELECTION_POPUP, BuildLanguages},
    {UIScreens::SETTINGS_POPUP, BuildSettings},
};

} // namespace

// Takes the paths from the same table that Register uses, so the list cannot drift from what is
// registered.
std::vector<std::string> SettingsPopups::TemplatePaths() {
    return PopupTemplateTable::Paths(kTemplates);
}

// Registers all the builders under the framed scheme.
void SettingsPopups::Register() {
    PopupTemplateTable::Register(kTemplates, PopupScheme::Framed);
}

// Passes the same table as Register, so what is removed matches what was added.
void SettingsPopups::Unregister() {
    PopupTemplateTable::Unregister(kTemplates);
}
