// The revive offer's templates, built in code: "SaveMePopup" with its background,
// draining clock, cancel button and the column of the video and keys buttons, and
// "SaveMeVideoPopup" with its title, video button and close button.
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/AnimatedTVIcon.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/screens/PopupTemplateTable.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/ingame/revive/SaveMePopup.h"
#include "ui/ingame/revive/SaveMeVideoPopup.h"
#include "ui/rewards/videobutton/RewardForVideoButton.h"
#include "ui/rewards/videobutton/VideoButtonLooks.h"

#include <memory>
#include <string>

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

// The popup component is created first, because the cancel button and both button handlers need it
// and the parts below are stored in its references. The background starts at the height that
// UpdateButtonStates uses when both buttons show.
void BuildSaveMe(engine::GameObject& root) {
    auto* popup = root.AddComponent<SaveMePopup>();
    root.AddComponent<engine::ui::Panel>();
    Sprite* fill = WidgetPart<Sprite>(root, "BGFill", 280, SaveMePopup::BACKGROUND_DEFAULT_HEIGHT, 1);
    popup->_bgFill = fill;

    Sprite* clockFace = WidgetPart<Sprite>(root, "Clock", 90, 90, 3, {0.0f, 150.0f, 0.0f});
    // Filled, since SaveMeAnimateClock drains this sprite through its fill amount.
    clockFace->SetType(engine::ui::SpriteType::Filled);
    auto* clock = clockFace->gameObject()->AddComponent<SaveMeAnimateClock>();
    clock->clockSprite = clockFace;
    popup->_saveMeAnimateClock = clock;

    Sprite* cancel = uitemplate::TouchPart(root, "CancelButton", 40, 40, 5, {120.0f, 100.0f, 0.0f});
    // The cancel button reads animTimeLeft and restarts the countdown through this reference.
    // Without it, OnClick returns at once.
    cancel->gameObject()->AddComponent<SaveMeCancelButton>()->_saveMePopup = popup;

    // Both offer buttons sit in one column, so that UpdateButtonStates can hide either and let the
    // layout close the gap.
    engine::GameObject* column = Part(root, "Buttons", {0.0f, 70.0f, 0.0f});
    auto* layout = column->AddComponent<UI::Generic::Layout::VerticalLayout>();
    layout->alignment = UI::Generic::Layout::VerticalAlignment::Down;
    // The padding is part of the popup's height constants: the video button is 64 high, and 64 +
    // 12 gives VIDEO_BUTTON_HEIGHT of 76, while the keys button gives 50 + 12 = 62 for
    // KEY_BUTTON_HEIGHT. A change to the padding or to a button's height needs the matching
    // constant changed too.
    layout->padding = 12;
    popup->_buttonLayout = layout;

    // The handler captures nothing and gets the popup back as a plain Component. The cast holds
    // because the popup itself is passed in just before it.
    Sprite* watchAd = uitemplate::ButtonPart(
        *column, "WatchAdButton", 220, 64, 4, {}, *popup,
        [](engine::Component& c) { static_cast<SaveMePopup&>(c).OnWatchAdClicked(); }, "SaveMePopup.OnWatchAdClicked");
    // The whole object is kept rather than the sprite, so switching it off also hides the label
    // and the icon under it.
    popup->_watchAdButton = watchAd->gameObject();
    popup->_freeLabel = WidgetPart<Label>(*watchAd->gameObject(), "FreeLabel", 200, 30, 6);
    // Only the empty container and the prefab are prepared here; CreateTVIcon brings them together
    // when the popup is initialised.
    popup->_animatedTVIconContainer =
        WidgetPart<engine::ui::Widget>(*watchAd->gameObject(), "TVIconContainer", 22, 20, 7, {-80.0f, 0.0f, 0.0f});
    popup->_animatedTVIconPrefab = uitemplate::MakeAnimatedTVIconPrefab(root);

    // Starts 76 below the video button, which is that button's height of 64 plus the padding of
    // 12.
    Sprite* keys = uitemplate::ButtonPart(
        *column, "KeyButton", 220, 50, 4, {0.0f, -76.0f, 0.0f}, *popup,
        [](engine::Component& c) { static_cast<SaveMePopup&>(c).OnSpendKeysClicked(); },
        "SaveMePopup.OnSpendKeysClicked");
    popup->_keyButton = keys->gameObject();
    popup->_saveMeButtonLabel = WidgetPart<Label>(*keys->gameObject(), "Label", 120, 30, 6, {-40.0f, 0.0f, 0.0f});
    // The cost and the key icon share a row of their own, which Show aligns again after it has
    // written the price.
    engine::GameObject* price = Part(*keys->gameObject(), "Price", {60.0f, 0.0f, 0.0f});
    auto* row = price->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    row->padding = 4;
    popup->_keyHorizontalLayout = row;
    popup->_keyCostLabel = WidgetPart<Label>(*price, "KeyCost", 50, 30, 6);
    WidgetPart<Sprite>(*price, "KeyIcon", 24, 24, 6)->SetSpriteName("ic_keys");
}

// The rewarded-video button: two coloured halves with their highlights, the title
// and the loading and no-video groups. Its tap goes to the popup, which plays the
// revive video through the offer's own video hook.
RewardForVideoButton* BuildVideoButton(engine::GameObject& parent, SaveMeVideoPopup& popup) {
    auto* area = WidgetPart<engine::ui::Widget>(parent, "VideoButton", 220, 64, 4, {0.0f, -30.0f, 0.0f});
    engine::GameObject& go = *area->gameObject();
    // The tap area takes its size from the widget, so it follows the 220 by 64 given above.
    go.AddComponent<engine::ui::BoxCollider>()->FitToWidget(area);
    go.AddComponent<engine::ui::ClickEvent>()->Add(
        popup, [](engine::Component& c) { static_cast<SaveMeVideoPopup&>(c).PlayAdVideo(); },
        "SaveMeVideoPopup.PlayAdVideo");
    auto* button = go.AddComponent<RewardForVideoButton>();
    // Two halves of 110 fill the button's width of 220.
    videobutton::BuildHalves(go, *button, 110, 64);
    // Created before the title, which is placed under it and so belongs to the active state.
    button->_activeState = Part(go, "Active");
    button->_title = WidgetPart<Label>(*button->_activeState, "Title", 200, 30, 7);
    videobutton::BuildWaitingStates(go, *button, 200);
    return button;
}

// Here the title and the buttons hang under the background, while BuildSaveMe puts its parts under
// the root and resizes the background alone.
void BuildSaveMeVideo(engine::GameObject& root) {
    auto* popup = root.AddComponent<SaveMeVideoPopup>();
    root.AddComponent<engine::ui::Panel>();
    engine::GameObject& body = *WidgetPart<Sprite>(root, "BGFill", 280, 200, 1)->gameObject();
    popup->_title = WidgetPart<Label>(body, "Title", 240, 30, 3, {0.0f, 70.0f, 0.0f});
    // Kept in the popup because Init hands this button its payload and Show refreshes it.
    popup->_videoButton = BuildVideoButton(body, *popup);
    uitemplate::ButtonPart(
        body, "CloseButton", 40, 40, 4, {120.0f, 80.0f, 0.0f}, *popup,
        [](engine::Component& c) { static_cast<SaveMeVideoPopup&>(c).OnCloseClicked(); },
        "SaveMeVideoPopup.OnCloseClicked");
}

} // namespace

// The path is looked up by the same screen name that is used to open and close the popup, so the
// two stay tied together.
std::string SaveMePopup::TemplatePath() {
    return PopupTemplateTable::PathOf(UIScreens::SAVE_ME_POPUP);
}

// The public way in to the builder above, which stays local to this file.
void SaveMePopup::BuildTemplate(engine::GameObject& root) {
    BuildSaveMe(root);
}

std::string SaveMeVideoPopup::TemplatePath() {
    return PopupTemplateTable::PathOf(UIScreens::SAVE_ME_VIDEO_POPUP);
}

void SaveMeVideoPopup::BuildTemplate(engine::GameObject& root) {
    BuildSaveMeVideo(root);
}
