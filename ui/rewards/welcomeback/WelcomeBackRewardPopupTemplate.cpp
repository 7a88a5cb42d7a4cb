// The welcome-back popup's template: a panel with a close button and a column of
// the two boxes over the bottom padding, and the reward button's template (the
// plain tap area, the video button, the caption, amount and icon in a row, the offer
// sticker and the watch-video mark), switched off until a box copies it.
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/screens/PopupTemplateTable.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/rewards/welcomeback/WelcomeBackRewardItemButton.h"
#include "ui/rewards/welcomeback/WelcomeBackRewardPopup.h"

#include <string>

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;
using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;
using namespace UI::Popups::WelcomeBackRewardPopupInternal;

ItemIconSetup Icon(RewardType type, UpgradeType upgrade, int32_t height) {
    ItemIconSetup setup;
    setup._itemType = type;
    setup._upgradeType = upgrade;
    setup._iconHeight = height;
    return setup;
}

// Builds the button as an asset of its own, outside the popup's tree, so both boxes can refer to
// the same template and spawn their own copies. It has two tap parts of the same size, a plain one
// and a video one, and the button component holds both objects so that it can switch them
// separately.
engine::GameObject* ButtonTemplate() {
    engine::GameObject* root = engine::GameObject::CreateAsset("WelcomeBackRewardItemButton");
    auto* button = root->AddComponent<WelcomeBackRewardItemButton>();
    Sprite* plain = uitemplate::TouchPart(*root, "ItemButton", 150, 44, 10);
    auto* manager = plain->gameObject()->AddComponent<WelcomeBackRewardButtonManager>();
    manager->_buttonFill = plain;
    manager->_buttonHighlightFill = WidgetPart<Sprite>(*plain->gameObject(), "Highlight", 150, 6, 11);
    button->_welcomeBackRewardButtonManager = manager;
    button->_itemButtonColliderGo = plain->gameObject();
    // The handler captures nothing and is given its target as a plain component. The cast holds
    // because the target passed along is this button.
    Sprite* video = uitemplate::ButtonPart(
        *root, "VideoButton", 150, 44, 10, {}, *button,
        [](engine::Component& c) { static_cast<WelcomeBackRewardItemButton&>(c).OnVideoButtonClicked(); },
        "WelcomeBackRewardItemButton.OnVideoButtonClicked");
    button->_rewardForVideoButton = video->gameObject();
    engine::GameObject* row = Part(*root, "Contents");
    button->_horizontalLayout = row->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    button->_getLabel = WidgetPart<Label>(*row, "Get", 50, 24, 12);
    button->_amountLabel = WidgetPart<Label>(*row, "Amount", 50, 24, 12);
    button->_itemIconSprite = WidgetPart<Sprite>(*row, "Icon", 30, 30, 12);
    Sprite* sticker = WidgetPart<Sprite>(*root, "Sticker", 36, 24, 13, {70.0f, 22.0f, 0.0f});
    // Switching the sticker object off hides its label too, as the label is its child.
    button->_stickerGo = sticker->gameObject();
    button->_stickerLabel = WidgetPart<Label>(*sticker->gameObject(), "Label", 32, 20, 14);
    button->_watchAdIconGo = WidgetPart<Sprite>(*root, "WatchAdIcon", 20, 20, 13, {-70.0f, 22.0f, 0.0f})->gameObject();
    // Coins, keys and powerup have an entry here, none of them tied to an upgrade type. The
    // powerup icon is set a little higher, at 34 against 30.
    button->_itemIconSetups = {
        Icon(RewardType::coins, UpgradeType::_notset, 30),
        Icon(RewardType::keys, UpgradeType::_notset, 30),
        Icon(RewardType::powerup, UpgradeType::_notset, 34),
    };
    // Kept off so that the template itself stays out of play; SpawnButton switches its copies on.
    root->SetActive(false);
    return root;
}

// Builds each part and stores it in the matching reference. The popup and its boxes skip
// references that are empty, so a part left unassigned here goes missing without an error.
void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<WelcomeBackRewardPopup>();
    root.AddComponent<engine::ui::Panel>();
    engine::ui::Widget* background = WidgetPart<Sprite>(root, "Background", 230, 360, 1);
    // The background is a child of the root, not of the content, so moving the content does not
    // carry it along. Listing it here makes UpdatePopupWidgets update its anchors after each state
    // change.
    popup->_widgetsToUpdateOnSizeChange = {background};
    engine::GameObject* buttonTemplate = ButtonTemplate();

    engine::GameObject* content = Part(root, "Content");
    popup->_content = content->transform();
    popup->_contentLayout = content->AddComponent<UI::Generic::Layout::VerticalLayout>();

    engine::GameObject* welcomeHolder = Part(*content, "WelcomeBackBox");
    auto* welcome = welcomeHolder->AddComponent<WelcomeBackBox>();
    welcome->_welcomeBackRewardItemButtonPrefab = buttonTemplate;
    // The visible box is a child of the holder. Hide switches off only this child, so the holder
    // with its WelcomeBackBox component stays active.
    engine::GameObject* welcomeGo = WidgetPart<Sprite>(*welcomeHolder, "Box", 260, 130, 2)->gameObject();
    welcome->_welcomeBackBoxGo = welcomeGo;
    welcome->_welcomeBackTitleLabel = WidgetPart<Label>(*welcomeGo, "Title", 240, 26, 5, {0.0f, 40.0f, 0.0f});
    welcome->_buttonParent = Part(*welcomeGo, "ButtonParent", {0.0f, -20.0f, 0.0f})->transform();

    engine::GameObject* bonusHolder = Part(*content, "BonusOfferBox");
    auto* bonus = bonusHolder->AddComponent<BonusOfferBox>();
    bonus->_welcomeBackRewardItemButtonPrefab = buttonTemplate;
    engine::GameObject* bonusGo = WidgetPart<Sprite>(*bonusHolder, "Box", 260, 130, 2)->gameObject();
    bonus->_bonusOfferGo = bonusGo;
    bonus->_bonusOfferTitleLabel = WidgetPart<Label>(*bonusGo, "Title", 240, 26, 5, {0.0f, 40.0f, 0.0f});
    // One parent, to match the single payload from CreateButtonPayloads; a second parent would
    // stay without a button.
    bonus->_buttonParents = {Part(*bonusGo, "ButtonParent", {0.0f, -20.0f, 0.0f})->transform()};

    // Starts at the default height of 2; SwitchToState raises it to 4 while the welcome-back box
    // is alone.
    popup->_bottomPadding = WidgetPart<engine::ui::Widget>(*content, "BottomPadding", 100, 2, 1);
    popup->_welcomeBackBox = welcome;
    popup->_bonusOfferBox = bonus;

    // Sits on the root and not in the content, so it keeps its place when the content moves
    // between -14.8 and 0.
    uitemplate::ButtonPart(
        root, "CloseButton", 30, 44, 20, {100.0f, 150.0f, 0.0f}, *popup,
        [](engine::Component& c) { static_cast<WelcomeBackRewardPopup&>(c).OnCloseButtonClicked(); },
        "WelcomeBackRewardPopup.OnCloseButtonClicked");
}

} // namespace

std::string WelcomeBackRewardPopup::TemplatePath() {
    return PopupTemplateTable::PathOf(UIScreens::WELCOME_BACK_REWARD_POPUP);
}

void WelcomeBackRewardPopup::BuildTemplate(engine::GameObject& root) {
    Build(root);
}
