// The store popups' templates, built in code: "NotEnoughCurrencyPopup" with its
// title, artwork, the dynamic column the packs are built into and the templates
// they are made of; "PurchaseErrorPopup" with its texts and OK button; the two
// promo-code popups with the entry field, the error box and the restored rows.
#include "ui/store/popups/StorePopupTemplates.h"
#include "engine/rendering/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "ui/framework/buttons/OkButtonHelper.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/screens/PopupTemplateTable.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/buttons/ButtonColor.h"
#include "ui/framework/widgets/buttons/ButtonPressedColorChange.h"
#include "ui/framework/widgets/labels/BuyMoreInStoreLabelHelper.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/TableLayout.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/framework/widgets/sizing/GenericResolutionSwitchHelper.h"
#include "ui/menus/models/FirstPurchaseBonusBannerPreview.h"
#include "ui/rewards/celebration/RestoredContentHelper.h"
#include "ui/store/popups/BeatBotBanner.h"
#include "ui/store/popups/ConsumablesPopup.h"
#include "ui/store/popups/FirstPurchaseBonusPopup.h"
#include "ui/store/popups/NotEnoughCurrencyPopup.h"
#include "ui/store/popups/PromoCodePopup.h"
#include "ui/store/popups/PurchaseErrorPopup.h"
#include "ui/store/popups/StorePopup.h"
#include "ui/store/screen/StoreCellTemplates.h"

#include <string>

namespace {

using engine::GameObject;
using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;
namespace layout = UI::Generic::Layout;

} // namespace

// Builds the banner under the given parent and returns it switched on, without a position. Each
// caller decides what it is: BuildNotEnoughCurrency keeps it as a prefab among switched-off
// templates, while BuildStorePopup places it in the popup itself and hides it until needed.
GameObject* StorePopupTemplates::Banner(GameObject& templates) {
    Sprite* background = WidgetPart<Sprite>(templates, "BeatBotBanner", 232, 60, 8);
    GameObject* object = background->gameObject();
    auto* banner = object->AddComponent<BeatBotBanner>();
    banner->_beatBotBackground = background;
    // The three text parts are centred at x -40 and are 140 wide, so they reach from -110 to 30.
    // The character, 60 wide at x 80, starts at 50, which leaves a gap of 20 between them.
    banner->_beatBotHeader = WidgetPart<Label>(*object, "Header", 140, 16, 9, {-40, 10, 0});
    banner->_beatBotSubHeader = WidgetPart<Label>(*object, "SubHeader", 140, 12, 9, {-40, -8, 0});
    banner->_beatBotDividerLine = WidgetPart<Sprite>(*object, "Divider", 140, 2, 9, {-40, 0, 0});
    auto* texture = WidgetPart<engine::ui::TextureWidget>(*object, "Character", 60, 60, 9, {80, 0, 0});
    auto* preview = object->AddComponent<Menus::FirstPurchaseBonusBannerPreview>();
    preview->texture = texture;
    Menus::RenderTextureObject character;
    character.name = "BonusCharacter";
    // The character's prefab is made beside the banner, not inside it, so it is no child of the
    // object this method returns. Name and prefab are set before push_back because the list stores
    // a copy of the entry.
    character.prefab = Part(templates, "BonusCharacter");
    preview->renderTextureObjects.push_back(character);
    banner->_beatbotRenderTextureSetup = preview;
    return object;
}

namespace {

void BuildNotEnoughCurrency(GameObject& root) {
    auto* popup = root.AddComponent<NotEnoughCurrencyPopup>();
    auto* panel = root.AddComponent<engine::ui::Panel>();
    // The root panels in these templates have different depths, from 20 for the store popup to 60
    // for the purchase error, so popups that are open together have a fixed order. A new popup
    // needs a value that fits into this order.
    panel->SetDepth(40);
    popup->_popupPanel = panel;
    Sprite* outline = WidgetPart<Sprite>(root, "BGOutline", 260, 300, 1);
    popup->_bgOutline = outline;

    // The parts are added from the title down to the space below the dynamic content. The column
    // is given no positions for them; the downward layout places them, so a part added here also
    // takes part in that layout.
    GameObject* column = Part(root, "Content", {0, 130, 0});
    auto* outer = column->AddComponent<layout::VerticalLayout>();
    outer->alignment = layout::VerticalAlignment::Down;
    popup->_contentVerticalLayout = outer;
    popup->_popupTitle = WidgetPart<Label>(*column, "Title", 220, 24, 3);
    popup->_popupDescription = WidgetPart<Label>(*column, "Description", 220, 30, 3);
    // On a sharp screen the artwork shows its large picture at half scale: the same
    // size, twice the pixels.
    GameObject* artwork = Part(*column, "Artwork");
    // Makes one artwork sprite with its normal name and the name used on a sharp screen, and
    // returns the object so that the popup can switch it. Coins and keys are both left on and
    // share one spot, so the template itself makes no choice between them.
    auto artworkSprite = [&](const char* name, const char* spriteName, const char* highResName) {
        Sprite* sprite = WidgetPart<Sprite>(*artwork, name, 60, 40, 3);
        sprite->SetSpriteName(spriteName);
        sprite->gameObject()->AddComponent<UI::GenericResolutionSwitchHelper>()->highResName = highResName;
        return sprite->gameObject();
    };
    popup->_uiContentCoins = artworkSprite("Coins", "ic_coins", "icon_coin_large");
    popup->_uiContentKeys = artworkSprite("Keys", "ic_keys", "icon_key");
    GameObject* above = WidgetPart<engine::ui::Widget>(*column, "SpaceAbove", 100, 10, 0)->gameObject();
    // The space above starts switched off while the one below starts on. Both are kept as objects,
    // not widgets, so the popup can switch them as it fills the content between them.
    above->SetActive(false);
    popup->_emptySpaceAboveDynamicContent = above;
    GameObject* dynamic = Part(*column, "DynamicContent");
    auto* inner = dynamic->AddComponent<layout::VerticalLayout>();
    inner->alignment = layout::VerticalAlignment::Down;
    // The root and the layout belong to the same object: whatever is put under the root is also
    // arranged by the inner layout. The outer column holds this object as one of its parts.
    popup->_dynamicContentRoot = dynamic->transform();
    popup->_dynamicContentVerticalLayout = inner;
    popup->_emptySpaceBelowDynamicContent =
        WidgetPart<engine::ui::Widget>(*column, "SpaceBelow", 100, 10, 0)->gameObject();

    // The handler captures nothing and receives its target as an argument. The cast is valid only
    // because the component passed as the target just before it is this popup; change one and the
    // other has to follow.
    Sprite* close = StoreCellTemplates::Button(
        root, "CloseButton", 30, 30, 6, {115, 135, 0}, *popup,
        [](engine::Component& c) { static_cast<NotEnoughCurrencyPopup&>(c).OnCancelClicked(); },
        "NotEnoughCurrencyPopup.OnCancelClicked");
    popup->_closeButton = close;

    // The prefabs made here stay switched on themselves and are hidden through this parent, which
    // is switched off at the end. A copy placed under an active parent is therefore not held back
    // by the template's own state.
    GameObject* templates = Part(root, "Templates");
    popup->_smallContainerLayoutPrefab = StoreCellTemplates::CellRow(*templates);
    popup->_smallContainerPrefab = StoreCellTemplates::SmallCell(*templates);
    popup->_firstPurchaseBannerPrefab = StorePopupTemplates::Banner(*templates);

    Sprite* ok = uitemplate::TouchPart(*templates, "OkButton", 120, 30, 6);
    // The helper sits on the button object and is given the label by reference, so a copy of the
    // prefab has to bring both along. The same pattern serves the buy-more label below, where
    // helper and label share one object.
    auto* okHelper = ok->gameObject()->AddComponent<UI::ButtonHelpers::OkButtonHelper>();
    okHelper->_okButtonLabel = WidgetPart<Label>(*ok->gameObject(), "Label", 100, 20, 7);
    popup->_okButtonPrefab = ok->gameObject();

    Label* buyMore = WidgetPart<Label>(*templates, "BuyMoreInStore", 220, 20, 6);
    buyMore->gameObject()->AddComponent<UI::Helpers::BuyMoreInStoreLabelHelper>()->_buyMoreInStoreLabel = buyMore;
    popup->_buyMoreLabelPrefab = buyMore->gameObject();
    templates->SetActive(false);
}

// Closes the popup the button sits in.
class CloseActivePopupButton : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    // Declaring the copy constructor removes the implicit default constructor, so that one has to
    // be spelled out as well for the component to be created without arguments.
    CloseActivePopupButton() = default;
    CloseActivePopupButton(const CloseActivePopupButton&) = default;
    void OnClick() override {
        // The popup is looked up through the parents at the moment of the click. The button needs
        // no stored reference, so one class serves several popups here, and a button with no popup
        // above it does nothing.
        if (UIPopup* popup = gameObject()->GetComponentInParent<UIPopup>()) popup->ClosePopup();
    }
};

void BuildPurchaseError(GameObject& root) {
    auto* popup = root.AddComponent<PurchaseErrorPopup>();
    // The highest root depth among these templates, so the error is placed over whichever of the
    // other popups led to it.
    root.AddComponent<engine::ui::Panel>()->SetDepth(60);
    WidgetPart<Sprite>(root, "BGFill", 260, 200, 1);
    popup->_title = WidgetPart<Label>(root, "Title", 220, 24, 3, {0, 60, 0});
    popup->_description = WidgetPart<Label>(root, "Description", 220, 60, 3, {0, 10, 0});
    Sprite* ok = uitemplate::TouchPart(root, "OkButton", 120, 30, 6, {0, -60, 0});
    ok->gameObject()->AddComponent<CloseActivePopupButton>();
    popup->_okButtonLabel = WidgetPart<Label>(*ok->gameObject(), "Label", 100, 20, 7);
}

void BuildPromoCode(GameObject& root) {
    auto* popup = root.AddComponent<PromoCodePopup>();
    root.AddComponent<engine::ui::Panel>()->SetDepth(50);
    Sprite* background = WidgetPart<Sprite>(root, "BGFill", 260, 260, 1);
    popup->_titleLabel = WidgetPart<Label>(root, "Description", 220, 40, 3, {0, 80, 0});
    // The characters' artwork fills the room between the top bar and the popup's body.
    auto* screenArea = WidgetPart<engine::ui::Widget>(root, "ScreenArea", 480, 960, 0);
    auto* guide = WidgetPart<engine::ui::Widget>(root, "CharactersGuide", 240, 350, 2, {0, 305, 0});
    // The side offsets of 10 and -10 narrow the 260 units of the background to 240. The bottom is
    // then tied to the background's upper edge at 130 and the top to the screen area's at 480.
    // That makes 350 units centred at 305, the same numbers the guide and the artwork are created
    // with, so nothing jumps when the anchors first apply.
    guide->SetAnchor(background->transform(), 10, 0, -10, 0);
    guide->bottomAnchor.relative = 1.0f;
    guide->topAnchor.Set(screenArea->transform(), 1.0f, 0.0f);
    popup->_charactersGuide = guide;
    auto* artwork = WidgetPart<engine::ui::TextureWidget>(root, "CharactersArtwork", 240, 350, 2, {0, 305, 0});
    artwork->SetMainTexture(std::make_shared<engine::Texture2D>(700, 320));
    popup->_charactersTexture = artwork;

    Sprite* field = WidgetPart<Sprite>(root, "EntryField", 200, 30, 3, {0, 20, 0});
    GameObject* fieldObject = field->gameObject();
    fieldObject->AddComponent<engine::ui::BoxCollider>()->FitToWidget(field);
    Label* code = WidgetPart<Label>(*fieldObject, "Code", 180, 20, 4, {-90, 0, 0});
    // The left pivot keeps the start of the code in place while it grows to the right; with a
    // centred one the first character would shift with every new one.
    code->SetPivot(engine::ui::Pivot::Left);
    popup->_codeInputLabel = code;
    auto* input = fieldObject->AddComponent<engine::ui::TextField>();
    // The text field writes into the same label that the popup holds as its code label, so both
    // have to be given the same object.
    input->label = code;
    popup->_input = input;
    // The field carries its own text input and, beside it, a click handler that tells the popup
    // about the tap. Both depend on the collider fitted above to receive touches.
    fieldObject->AddComponent<engine::ui::ClickEvent>()->Add(
        *popup, [](engine::Component& c) { static_cast<PromoCodePopup&>(c).EntryFieldClicked(); },
        "PromoCodePopup.EntryFieldClicked");
    Sprite* caret = WidgetPart<Sprite>(*fieldObject, "Caret", 2, 18, 5, {-88, 0, 0});
    // Starts hidden, as nothing is being typed yet; the popup keeps the sprite to show it later.
    caret->gameObject()->SetActive(false);
    popup->_codeInputLabelIndicator = caret;

    Sprite* box = WidgetPart<Sprite>(root, "ErrorBox", 220, 30, 3, {0, -20, 0});
    // The popup holds the box as an object for switching and as a sprite for its looks. The label
    // is a child of the box, so hiding the object hides the text with it.
    popup->_errorBoxObject = box->gameObject();
    popup->_errorBoxSprite = box;
    popup->_errorBoxLabel = WidgetPart<Label>(*box->gameObject(), "ErrorText", 200, 24, 4);
    box->gameObject()->SetActive(false);

    Sprite* ok = uitemplate::ButtonPart(
        root, "OkButton", 120, 34, 6, {0, -80, 0}, *popup,
        [](engine::Component& c) { static_cast<PromoCodePopup&>(c).OnFindPromoCodeClicked(); },
        "PromoCodePopup.OnFindPromoCodeClicked");
    GameObject* okObject = ok->gameObject();
    auto* colors = okObject->AddComponent<UI::Generic::ButtonPressedColorChange>();
    // The fill sprite has two users: the colour changer tints it and the popup holds it as the
    // button's fill. A colour set by one can be overwritten by the other.
    colors->_widget = ok;
    popup->_buttonColorChanger = colors;
    popup->_okButtonFillSprite = ok;
    // The overlay is 4 units smaller than the 120 by 34 fill in both directions, so a rim of 2
    // units of the fill stays visible all round.
    popup->_okButtonOverlaySprite = WidgetPart<Sprite>(*okObject, "Overlay", 116, 30, 7);
    popup->_okButtonCheckmark = WidgetPart<Sprite>(*okObject, "Checkmark", 20, 20, 8)->gameObject();
    GameObject* spinner = WidgetPart<Sprite>(*okObject, "Spinner", 20, 20, 8)->gameObject();
    // Checkmark and spinner share the same spot, size and depth. Only the checkmark starts
    // switched on, and they have to be switched in turn or one would cover the other.
    spinner->SetActive(false);
    popup->_okButtonSpinner = spinner;

    Sprite* close = WidgetPart<Sprite>(root, "CloseButton", 30, 30, 6, {115, 115, 0});
    close->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(close);
    close->gameObject()->AddComponent<CloseActivePopupButton>();
}

// One row with an icon and a text, both reachable through the helper on the row object, so whoever
// copies the row can fill it without searching its children by name. The caller hides it through
// its parent.
GameObject* RestoredRowTemplate(GameObject& templates) {
    GameObject* row = Part(templates, "RestoredContent");
    auto* helper = row->AddComponent<RestoredContentHelper>();
    helper->_objSprite = WidgetPart<Sprite>(*row, "Icon", 24, 24, 5);
    Label* text = WidgetPart<Label>(*row, "Text", 150, 20, 5, {30, 0, 0});
    helper->_objLabel = text;
    return row;
}

void BuildPromoCodeRestored(GameObject& root) {
    auto* popup = root.AddComponent<PromoCodeRestoredPopup>();
    root.AddComponent<engine::ui::Panel>()->SetDepth(55);
    popup->_blueBGSprite = WidgetPart<Sprite>(root, "BGFill", 260, 260, 1);
    // Two ray sprites of the same size in the same place, named Rays0 and Rays1. The popup keeps
    // them as a list, so their order there is the order in which they are made.
    for (int i = 0; i < 2; ++i)
        popup->_raySprites.emplace_back(WidgetPart<Sprite>(root, "Rays" + std::to_string(i), 200, 200, 2));
    popup->_headerLabel = WidgetPart<Label>(root, "Header", 220, 24, 3, {0, 100, 0});
    GameObject* content = Part(root, "Content", {0, 60, 0});
    auto* column = content->AddComponent<layout::VerticalLayout>();
    column->alignment = layout::VerticalAlignment::Down;
    // Set only for this column; the other layouts in these templates keep their default.
    column->adjustWidgetPosition = false;
    popup->_contentLayout = column;
    // The same object as the one carrying the layout: rows put under it are arranged by the
    // column, and switching it off hides all of them together.
    popup->_payloadContentObj = content;
    Sprite* ok = WidgetPart<Sprite>(root, "OkButton", 120, 34, 6, {0, -90, 0});
    GameObject* okObject = ok->gameObject();
    // The collider is fitted after the sprite has its size of 120 by 34, so the touch area matches
    // what is drawn.
    okObject->AddComponent<engine::ui::BoxCollider>()->FitToWidget(ok);
    okObject->AddComponent<engine::ui::ClickEvent>()->Add(
        *popup, [](engine::Component& c) { static_cast<PromoCodeRestoredPopup&>(c).ClosePopupClicked(); },
        "PromoCodeRestoredPopup.ClosePopupClicked");
    // The fill takes the pressed colour under the finger.
    auto* buttonColor = okObject->AddComponent<UI::Generic::ButtonColor>();
    buttonColor->_widget = ok;
    popup->_buttonColor = buttonColor;
    popup->_buttonFillSprite = ok;
    // Glint and label are children of the fill with depths 7 and 8 over its 6, so the text stays
    // readable over the glint.
    popup->_buttonGlintSprite = WidgetPart<Sprite>(*okObject, "Glint", 100, 10, 7, {0, 10, 0});
    popup->_okButtonLabel = WidgetPart<Label>(*okObject, "Label", 100, 20, 8);
    GameObject* templates = Part(root, "Templates");
    popup->_restoredContentPrefab = RestoredRowTemplate(*templates);
    templates->SetActive(false);
}

// A row of cells that fills from its top-left corner.
layout::TableLayout* CellTable(GameObject& parent, std::string name) {
    // The name is taken by value and moved on, which is why it must not be read after this line.
    auto* widget = WidgetPart<engine::ui::Widget>(parent, std::move(name), 232, 100, 0);
    widget->SetPivot(engine::ui::Pivot::TopLeft);
    auto* table = widget->gameObject()->AddComponent<layout::TableLayout>();
    table->_horizontalPadding = 4.0f;
    table->_verticalPadding = 4.0f;
    return table;
}

void BuildStorePopup(GameObject& root) {
    auto* popup = root.AddComponent<StorePopup>();
    auto* base = root.AddComponent<engine::ui::Panel>();
    base->SetDepth(20);
    popup->_basePanel = base;
    WidgetPart<Sprite>(root, "BGFill", 250, 400, 0);
    popup->_header = WidgetPart<Label>(root, "Title", 200, 24, 3, {0, 180, 0});
    GameObject* scroll = Part(root, "ScrollView", {0, -10, 0});
    // Panel, widget and scroll view have to share this one object. StorePopup finds the list's
    // widget by asking the panel's object for it, and a widget placed on a child would leave the
    // list without room for the banner.
    auto* panel = scroll->AddComponent<engine::ui::Panel>();
    panel->SetClipping(engine::ui::Clipping::Clip);
    panel->SetBaseClipRegion({0, 0, 240, 320});
    // Lower than the base panel's 20 on purpose of the order inside the popup only:
    // StorePopup::Init lifts every panel that lies below the base, so this value counts as an
    // offset to it.
    panel->SetDepth(1);
    scroll->AddComponent<engine::ui::Widget>()->SetDimensions(240, 320);
    popup->_scrollViewPanel = panel;
    auto* view = scroll->AddComponent<engine::ui::ScrollView>();
    view->movement = engine::ui::Movement::Vertical;
    view->dragEffect = engine::ui::DragEffect::MomentumAndSpring;
    popup->_scrollView = view;
    // The origin lies half of a table's 232 units left of the centre. Tables that start there and
    // run right end at 116, which leaves 4 units to each side of the 240 wide clip region. At y
    // 150 the first row begins 10 units below the region's upper edge.
    GameObject* content = Part(*scroll, "Content", {-116, 150, 0});
    auto* column = content->AddComponent<layout::VerticalLayout>();
    column->alignment = layout::VerticalAlignment::Down;
    column->padding = 8;
    popup->_containerLayout = column;
    // Coins are added before keys, and both tables hang in the same column. They start empty:
    // StorePopup fills them with copies of the small cell and empties them again before each
    // rebuild.
    popup->_contentLayoutCoins = CellTable(*content, "Coins");
    popup->_contentLayoutKeys = CellTable(*content, "Keys");

    GameObject* templates = Part(root, "Templates");
    popup->_storeContainerSmallPrefab = StoreCellTemplates::SmallCell(*templates);
    templates->SetActive(false);
    // Built under the root and not among the templates, because this banner is shown itself and
    // never copied; under the switched-off parent it could not appear.
    GameObject* banner = StorePopupTemplates::Banner(root);
    // At 60 units high the banner covers y -190 to -130. The list, 320 high around -10, reaches
    // down to -170, so the two overlap unless the list is made to end higher while the banner is
    // shown.
    banner->transform()->SetLocalPosition({0, -160, 0});
    banner->SetActive(false);
    popup->_beatbotBanner = banner->GetComponent<BeatBotBanner>();

    Sprite* close = WidgetPart<Sprite>(root, "CloseButton", 30, 30, 6, {110, 185, 0});
    close->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(close);
    close->gameObject()->AddComponent<CloseActivePopupButton>();
}

void BuildFirstPurchaseBonus(GameObject& root) {
    auto* popup = root.AddComponent<FirstPurchaseBonusPopup>();
    root.AddComponent<engine::ui::Panel>()->SetDepth(45);
    WidgetPart<Sprite>(root, "BGFill", 260, 320, 1);
    popup->_title = WidgetPart<Label>(root, "Title", 220, 24, 3, {0, 130, 0});
    popup->_subTitle = WidgetPart<Label>(root, "SubTitle", 220, 20, 3, {0, 100, 0});
    // Both buttons call methods of the popup, so it can react to the choice. Only the first is
    // kept in a variable, because its label is still to be hung under it.
    Sprite* getNow = StoreCellTemplates::Button(
        root, "GetNowButton", 140, 34, 6, {0, -120, 0}, *popup,
        [](engine::Component& c) { static_cast<FirstPurchaseBonusPopup&>(c).OnGetNowButtonClick(); },
        "FirstPurchaseBonusPopup.OnGetNowButtonClick");
    popup->_getNowButtonLabel = WidgetPart<Label>(*getNow->gameObject(), "Label", 120, 20, 7);
    StoreCellTemplates::Button(
        root, "CloseButton", 30, 30, 6, {115, 145, 0}, *popup,
        [](engine::Component& c) { static_cast<FirstPurchaseBonusPopup&>(c).OnClosePopup(); },
        "FirstPurchaseBonusPopup.OnClosePopup");
}

void BuildConsumables(GameObject& root) {
    auto* popup = root.AddComponent<ConsumablesPopup>();
    root.AddComponent<engine::ui::Panel>()->SetDepth(35);
    // The whole screen behind the popup: a tap there closes it in the menu.
    Sprite* behind = WidgetPart<Sprite>(root, "Background", 480, 960, 0);
    behind->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(behind);
    behind->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(
        *popup, [](engine::Component& c) { static_cast<ConsumablesPopup&>(c).BackgroundClicked(); },
        "ConsumablesPopup.BackgroundClicked");
    Sprite* fill = WidgetPart<Sprite>(root, "BGFill", 260, 283, 1);
    popup->_bgFill = fill;
    GameObject& body = *fill->gameObject();
    // The body has its own collider at a higher depth than the background, so a tap on the popup
    // itself is not taken for a tap beside it.
    body.AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
    auto* content = WidgetPart<engine::ui::Widget>(body, "Content", 240, 250, 2);
    popup->_contentPanel = content;
    popup->_consumableTitle = WidgetPart<Label>(*content->gameObject(), "Title", 220, 24, 3, {0, 110, 0});
    popup->_consumableCount = WidgetPart<Label>(*content->gameObject(), "Count", 120, 16, 3, {0, 85, 0});
    popup->_consumableDescription = WidgetPart<Label>(*content->gameObject(), "Description", 220, 40, 3, {0, -20, 0});
    // The model stands over its guide, the glow and the effect backdrop behind it.
    popup->_effectBG = WidgetPart<Sprite>(*content->gameObject(), "EffectBG", 220, 80, 2, {0, 35, 0});
    // The three parts share the centre at y 35 and are told apart by depth: backdrop 2, glow 3,
    // guide 4. At an alpha of 0.6 the glow lets the backdrop show through.
    Sprite* glow = WidgetPart<Sprite>(*content->gameObject(), "Glow", 120, 80, 3, {0, 35, 0});
    glow->SetAlpha(0.6f);
    popup->_glowSprite = glow;
    popup->_modelGuideWidget =
        WidgetPart<engine::ui::Widget>(*content->gameObject(), "ModelGuide", 80, 60, 4, {0, 35, 0});
    // Three bare objects that stand for the models the popup can show. They are hidden through
    // their parent, which also takes in the TV icon further down.
    GameObject* models = Part(root, "ModelTemplates");
    popup->_hoverboardModelPrefab = Part(*models, "HoverboardModel");
    popup->_headstartModelPrefab = Part(*models, "HeadstartModel");
    popup->_scoreboosterModelPrefab = Part(*models, "ScoreboosterModel");
    models->SetActive(false);
    // Rises from 0 to 1 at half time and falls back to 0 at the end, so whatever is scaled by it
    // returns to where it started.
    popup->_animCurve = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    GameObject* buttons = Part(body, "Buttons", {0, -100, 0});
    auto* row = buttons->AddComponent<layout::HorizontalLayout>();
    // Two buttons of 90 with 10 between them take 190 units, well inside the 260 of the body. With
    // one button switched off there is room to spare.
    row->padding = 10;
    popup->_buttonLayout = row;
    Sprite* coins = StoreCellTemplates::Button(
        *buttons, "CoinsButton", 90, 36, 6, {}, *popup,
        [](engine::Component& c) { static_cast<ConsumablesPopup&>(c).OnCoinsButtonClicked(); },
        "ConsumablesPopup.OnCoinsButtonClicked");
    popup->_consumablePrice = WidgetPart<Label>(*coins->gameObject(), "Price", 60, 20, 7);
    Sprite* video = StoreCellTemplates::Button(
        *buttons, "VideoButton", 90, 36, 6, {}, *popup,
        [](engine::Component& c) { static_cast<ConsumablesPopup&>(c).OnVideoButtonClicked(); },
        "ConsumablesPopup.OnVideoButtonClicked");
    popup->_watchVideoButton = video->gameObject();
    auto* overlay = video->gameObject()->AddComponent<UIButtonOverlayOff>();
    overlay->_fillSprite = video;
    // At 18 units high and raised by 9, the overlay covers exactly the upper half of the 36 high
    // button, from its middle to its top edge.
    overlay->_overlay = WidgetPart<Sprite>(*video->gameObject(), "Overlay", 90, 18, 7, {0, 9, 0});
    popup->_videoButtonOverlay = overlay;
    // The free text and the TV icon side by side.
    GameObject* normal = Part(*video->gameObject(), "NormalState");
    auto* normalRow = normal->AddComponent<layout::HorizontalLayout>();
    normalRow->padding = 4;
    // Text and icon are grouped under one object so the popup can switch them together. In the row
    // they take 60 + 4 + 20 = 84 units of the button's 90.
    popup->_videoButtonNormalState = normal;
    popup->_videoButtonFreeLabel = WidgetPart<Label>(*normal, "FreeLabel", 60, 20, 8);
    popup->_videoTvIconContainer = WidgetPart<engine::ui::Widget>(*normal, "TvIconContainer", 20, 16, 8);
    // Made under the models' parent, which is already switched off, so the icon itself never shows
    // there. The popup gets it as a prefab next to the container meant to hold it.
    Sprite* tv = WidgetPart<Sprite>(*models, "TvIcon", 24, 18, 9);
    popup->_videoTvIconPrefab = tv->gameObject();
}

} // namespace

// From here on each popup class gets its path and its builder as a pair. The path comes from the
// table under the popup's screen constant, so the constant and the builder called below it have to
// belong to the same popup.
std::string ConsumablesPopup::TemplatePath() {
    return PopupTemplateTable::PathOf(UIScreens::CONSUMABLES_POPUP);
}

void ConsumablesPopup::BuildTemplate(engine::GameObject& root) {
    BuildConsumables(root);
}

std::string StorePopup::TemplatePath() {
    return PopupTemplateTable::PathOf(UIScreens::STORE_POPUP);
}

// The builder adds the popup component to the root itself, so the root has to come without one; a
// second call on the same root would add a second component and a second set of parts.
void StorePopup::BuildTemplate(engine::GameObject& root) {
    BuildStorePopup(root);
}

std::string FirstPurchaseBonusPopup::TemplatePath() {
    return PopupTemplateTable::PathOf(UIScreens::FIRST_PURCHASE_BONUS_POPUP);
}

void FirstPurchaseBonusPopup::BuildTemplate(engine::GameObject& root) {
    BuildFirstPurchaseBonus(root);
}

std::string PromoCodePopup::TemplatePath() {
    return PopupTemplateTable::PathOf(UIScreens::PROMO_CODE_POPUP);
}

void PromoCodePopup::BuildTemplate(engine::GameObject& root) {
    BuildPromoCode(root);
}

std::string PromoCodeRestoredPopup::TemplatePath() {
    return PopupTemplateTable::PathOf(UIScreens::PROMO_CODE_RESTORED_POPUP);
}

// The restored popup is a screen of its own with its own path, although it belongs to the
// promo-code flow, and shares no parts with the entry popup.
void PromoCodeRestoredPopup::BuildTemplate(engine::GameObject& root) {
    BuildPromoCodeRestored(root);
}

std::string NotEnoughCurrencyPopup::TemplatePath() {
    return PopupTemplateTable::PathOf(UIScreens::NOT_ENOUGH_CURRENCY_POPUP);
}

void NotEnoughCurrencyPopup::BuildTemplate(engine::GameObject& root) {
    BuildNotEnoughCurrency(root);
}

std::string PurchaseErrorPopup::TemplatePath() {
    return PopupTemplateTable::PathOf(UIScreens::PURCHASE_ERROR_POPUP);
}

// The builders are local to this source, so these static members are the way to reach them from
// outside.
void PurchaseErrorPopup::BuildTemplate(engine::GameObject& root) {
    BuildPurchaseError(root);
}
