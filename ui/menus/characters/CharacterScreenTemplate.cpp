// The character screen's template, built in code: the clipping, horizontally
// scrolling list with its grid and centring, the slot template (tap area, overlay
// with its marks, bubbles and loading container), the name labels, the outfit row
// and the select button's template, kept inactive for the screen to copy.
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/controls/Grid.h"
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
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/characters/CharacterScreen.h"
#include "ui/menus/characters/CharacterSelectButton.h"
#include "ui/menus/characters/UICharacterThemeShifter.h"

#include <string>

namespace UI::Screens {

namespace {

using engine::GameObject;
using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;
namespace ui = engine::ui;
using namespace CharacterScreenInternal;

// The list's taps are mapped for a 320-wide layout whose clip leaves 16 on each side.
constexpr int32_t kWidth = 320;
constexpr int32_t kClipWidth = kWidth - 32;
constexpr float kCell = 60;

engine::Ref<GameObject> Flag(GameObject& parent, const std::string& name, engine::Vector3 at = {}) {
    return engine::Ref<GameObject>(WidgetPart<Sprite>(parent, name, 12, 12, 6, at)->gameObject());
}

GameObject* SlotTemplate(GameObject& templates) {
    ui::Widget* area = WidgetPart<ui::Widget>(templates, "Slot", 50, 90, 2);
    GameObject* object = area->gameObject();
    object->AddComponent<ui::BoxCollider>()->FitToWidget();
    object->AddComponent<ui::DragScrollView>();
    object->AddComponent<CharacterSlotTap>();
    auto* slot = object->AddComponent<CharacterScrollListSlot>();
    GameObject* overlayObject = Part(*object, "Overlay");
    auto* overlay = overlayObject->AddComponent<ScrollListCharacterUI>();
    overlay->_ownedSprite = Flag(*overlayObject, "Owned", {-15, -40, 0});
    overlay->_selectedSprite = Flag(*overlayObject, "Selected", {-15, -40, 0});
    overlay->_newBubble = Flag(*overlayObject, "New", {15, 35, 0});
    overlay->_limitedBubble = Flag(*overlayObject, "Limited", {15, 35, 0});
    overlay->_giftBubble = Flag(*overlayObject, "Gift", {15, 35, 0});
    overlay->_eventBubble = Flag(*overlayObject, "Event", {15, 35, 0});
    overlay->_collectBubble = Flag(*overlayObject, "Collect", {15, 35, 0});
    overlay->_loadingContainer = Flag(*overlayObject, "Loading");
    slot->ui = engine::Ref<ScrollListCharacterUI>(overlay);
    return object;
}

engine::Ref<Label> Text(GameObject& parent, const std::string& name, engine::Vector3 at = {}) {
    return engine::Ref<Label>(WidgetPart<Label>(parent, name, 80, 14, 12, at));
}

GameObject* SelectButtonTemplate(GameObject& templates) {
    Sprite* fill = WidgetPart<Sprite>(templates, "CharacterSelectButton", 90, 30, 10);
    GameObject* object = fill->gameObject();
    auto* look = object->AddComponent<UIButtonOverlayOff>();
    look->_fillSprite = fill;
    object->AddComponent<ui::BoxCollider>()->FitToWidget(fill);
    auto* button = object->AddComponent<CharacterSelectButton>();
    object->AddComponent<ui::ClickEvent>()->Add(
        *button, [](engine::Component& c) { static_cast<CharacterSelectButton&>(c).OnClick(); },
        "CharacterSelectButton.OnClick");
    auto group = [&](const char* name) { return engine::Ref<GameObject>(Part(*object, name)); };
    button->_buyContent = group("Buy");
    button->_priceLabel = Text(*button->_buyContent, "Price");
    button->_coinSprite = Flag(*button->_buyContent, "Coin", {-30, 0, 0});
    button->_keySprite = Flag(*button->_buyContent, "Key", {-30, 0, 0});
    button->_selectContent = group("Select");
    button->_labelSelected = Text(*button->_selectContent, "Label");
    button->_lockedThemeContent = engine::Ref<GameObject>(Part(*button->_selectContent, "LockedTheme"));
    button->_lockedThemeAmountLabel = Text(*button->_lockedThemeContent, "Amount", {0, 6, 0});
    button->_lockedThemeFeedbackLabel = Text(*button->_lockedThemeContent, "Feedback", {0, -6, 0});
    button->_lockedThemeCoinSprite = Flag(*button->_lockedThemeContent, "Coin", {-30, 6, 0});
    button->_lockedThemeKeySprite = Flag(*button->_lockedThemeContent, "Key", {-30, 6, 0});
    button->_lockedTokenContent = engine::Ref<GameObject>(Part(*button->_selectContent, "LockedToken"));
    button->_tokenProgressLabel = Text(*button->_lockedTokenContent, "Progress");
    button->_tokenSprite = Flag(*button->_lockedTokenContent, "Token", {-30, 0, 0});
    button->_blockedTokenThemeContent = engine::Ref<GameObject>(Part(*button->_selectContent, "BlockedTheme"));
    button->_unlockFirstLabel = Text(*button->_blockedTokenThemeContent, "UnlockFirst");
    button->_inappContent = group("InApp");
    button->_inappLabel = Text(*button->_inappContent, "Price");
    button->_facebookContent = group("Social");
    button->_facebookOfflineContent = engine::Ref<GameObject>(Part(*button->_facebookContent, "Offline"));
    button->_facebookOfflineLabel = Text(*button->_facebookOfflineContent, "Label");
    button->_facebookLoadingContent = engine::Ref<GameObject>(Part(*button->_facebookContent, "Loading"));
    button->_facebookLoadingLabel = Text(*button->_facebookLoadingContent, "Label");
    button->_collectContent = group("Collect");
    button->_collectLabel = Text(*button->_collectContent, "Label");
    button->_firstPurchaseBonusBanner = Flag(*button->_collectContent, "Banner", {0, 20, 0});
    button->_viewContent = group("View");
    button->_viewLabel = Text(*button->_viewContent, "Label");
    button->_stickerContent = group("Sticker");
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

GameObject* OutfitButton(GameObject& parent, const std::string& name, float x) {
    Sprite* background = WidgetPart<Sprite>(parent, name, 24, 24, 8, {x, 0, 0});
    GameObject* object = background->gameObject();
    object->AddComponent<ui::BoxCollider>()->FitToWidget(background);
    auto* button = object->AddComponent<CharacterThemeButton>();
    button->_background = engine::Ref<ui::Widget>(background);
    button->_icon = engine::Ref<ui::Widget>(WidgetPart<Sprite>(*object, "Icon", 16, 16, 9));
    button->_lockIcon = Flag(*object, "Lock", {8, -8, 0});
    button->_newBubble = Flag(*object, "New", {8, 8, 0});
    button->_giftBubble = Flag(*object, "Gift", {8, 8, 0});
    return object;
}

UICharacterThemeShifter* ThemeShifterTemplate(GameObject& parent, engine::Vector3 position) {
    GameObject* outfits = Part(parent, "Outfits", position);
    auto* shifter = outfits->AddComponent<UICharacterThemeShifter>();
    shifter->_defaultCharacterThemeButton = engine::Ref<GameObject>(OutfitButton(*outfits, "Default", -60));
    shifter->_customCharacterThemeButton = engine::Ref<GameObject>(OutfitButton(*outfits, "Custom", -30));
    shifter->_selectedMarker = engine::Ref<engine::Transform>(Part(*outfits, "Marker", {-60, -16, 0})->transform());
    return shifter;
}

void Build(GameObject& root) {
    auto* screen = root.AddComponent<CharacterScreen>();
    root.AddComponent<ui::Panel>();
    root.AddComponent<ui::Widget>()->SetDimensions(kWidth, 480);
    GameObject* list = Part(root, "ScrollList", {0, -120, 0});
    auto* panel = list->AddComponent<ui::Panel>();
    panel->SetClipping(ui::Clipping::Clip);
    panel->SetBaseClipRegion({0, 0, static_cast<float>(kClipWidth), 100});
    panel->SetDepth(1);
    auto* scroll = list->AddComponent<ui::ScrollView>();
    scroll->movement = ui::Movement::Horizontal;
    scroll->restrictWithinPanel = false;
    screen->_scrollPanel = engine::Ref<GameObject>(list);
    GameObject* gridObject = Part(*list, "Grid");
    auto* grid = gridObject->AddComponent<ui::Grid>();
    grid->cellWidth = kCell;
    grid->cellHeight = 100;
    grid->pivot = ui::Pivot::TopLeft;
    gridObject->AddComponent<UI::CenterOnChild>();
    screen->_characterGrid = engine::Ref<ui::Grid>(grid);
    screen->_nameTitle = Text(root, "Name", {0, 150, 0});
    screen->_nameSubtitle = Text(root, "Subtitle", {0, 132, 0});
    screen->_characterThemeShifter = engine::Ref<UICharacterThemeShifter>(ThemeShifterTemplate(root, {0, -40, 0}));
    screen->_centerAnchor = engine::Ref<GameObject>(Part(root, "CenterAnchor", {-62, 40, 0}));
    GameObject* templates = Part(root, "Templates");
    screen->_slotTemplate = engine::Ref<GameObject>(SlotTemplate(*templates));
    screen->_selectButtonTemplate = engine::Ref<GameObject>(SelectButtonTemplate(*templates));
    templates->SetActive(false);
}

std::string Path() {
    return std::string(UIScreenController::SCREEN_RESOURCE_PATH) + std::string(UIScreens::CHARACTER_SCREEN);
}

} // namespace

void CharacterScreen::RegisterTemplate() {
    engine::Resources::RegisterTemplate(Path(), Build);
}

void CharacterScreen::UnregisterTemplate() {
    engine::Resources::UnregisterTemplate(Path());
}

} // namespace UI::Screens

UI::Screens::CharacterScreenInternal::UICharacterThemeShifter*
UI::Screens::CharacterScreenInternal::UICharacterThemeShifter::BuildTemplate(engine::GameObject& parent,
                                                                             engine::Vector3 position) {
    return UI::Screens::ThemeShifterTemplate(parent, position);
}

engine::GameObject* CharacterSelectButton::BuildTemplate(engine::GameObject& parent) {
    return UI::Screens::SelectButtonTemplate(parent);
}
