/*
 * Sets up a reward button from a shared payload and gives its item in one of two ways. Setup
 * refreshes icon, labels and video offer, then SetState leaves either the plain tap target or the
 * video button active. A plain tap runs through OnClicked to GiveItem; a video tap runs through
 * OnVideoButtonClicked, and OnVideoWatched pays once the video is done. Both ways call the
 * item-given handler first and then start the celebration.
 */
#include "ui/rewards/welcomeback/WelcomeBackRewardItemButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/logging/SDebug.h"
#include "localization/Localized.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/hooks/StoreVideos.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/rewards/RefParts.h"
#include "ui/rewards/UnlockCelebration.h"

#include <boost/describe/enum_to_string.hpp>

namespace UI::Popups::WelcomeBackRewardPopupInternal {

ENGINE_REMAP_REFERENCES(WelcomeBackRewardButtonManager, engine::Behaviour)

void WelcomeBackRewardButtonManager::ChangeColor(engine::Color color) {
    // Fill and highlight take the same tint, so the highlight does not stand out after the first
    // press or release.
    if (engine::ui::Sprite* fill = _buttonFill.get()) fill->SetColor(color);
    if (engine::ui::Sprite* highlight = _buttonHighlightFill.get()) highlight->SetColor(color);
}

} // namespace UI::Popups::WelcomeBackRewardPopupInternal

namespace {

using Localization::Localized;

using rewards::SetActive;

} // namespace

ENGINE_REMAP_REFERENCES(WelcomeBackRewardItemButton, engine::Behaviour)

void WelcomeBackRewardItemButton::EnsureInitialized() {
    // Awake and Setup both come here, whichever is first. Later calls must not reset the state or
    // the video offer of a button already set up.
    if (_setUp.initialized) return;
    _setUp.initialized = true;
    const UI::ColorData& colors = UI::ColorData::instance();
    _setUp.currentItemState = DEFAULT_STATE;
    _setUp.buttonNormalColor = colors.grass;
    _setUp.buttonPressedColor = colors.avocado;
    _setUp.videoButtonPayload = {};
    _setUp.videoButtonPayload.adLocation = AD_LOCATION;
    _setUp.videoButtonPayload.alwaysOn = true;
    _setUp.videoButtonPayload.unlockItemSource = UnlockItemSource::WelcomeBackVideoReward;
    _setUp.videoButtonPayload.firstColor = _setUp.videoButtonPayload.secondColor = _setUp.buttonNormalColor;
    _setUp.videoButtonPayload.firstColorDark = _setUp.videoButtonPayload.secondColorDark = _setUp.buttonPressedColor;
    _setUp.videoButtonPayload.firstHighlightColor = _setUp.videoButtonPayload.secondHighlightColor = colors.lime;
    // The handler captures this; OnDestroy drops the subscription.
    if (ButtonManager* manager = _welcomeBackRewardButtonManager.get())
        _setUp.onClicked = manager->OnClicked.Subscribe([this] { OnClicked(); });
}

void WelcomeBackRewardItemButton::Setup(std::shared_ptr<WelcomeBackRewardItemPayload> payload) {
    _setUp.payload = std::move(payload);
    Setup();
}

void WelcomeBackRewardItemButton::Setup() {
    EnsureInitialized();
    // Without a payload only the one-time initialisation happens and the widgets stay as they are.
    if (!_setUp.payload) return;
    SetActive(_watchAdIconGo, _setUp.payload->requiresWatchingAdForItem);
    SetActive(_stickerGo, _setUp.payload->isOffer);
    // Only stores the colours; the fill is tinted at the next press or release.
    if (ButtonManager* manager = _welcomeBackRewardButtonManager.get())
        manager->SetButtonColors(_setUp.buttonNormalColor, _setUp.buttonPressedColor);
    SetupItemIcon();
    // Must come before SetState, which asks this payload's getRewardAmount for the sum the video
    // will pay.
    SetupVideoButtonPayload();
    UpdateLabels();
    SetState(_setUp.payload->requiresWatchingAdForItem ? ItemState::WatchAdForItem : ItemState::FreeItem);
    if (UI::Generic::Layout::Layout* layout = _horizontalLayout.get()) layout->Align(false);
}

void WelcomeBackRewardItemButton::UpdateItemValues(const WelcomeBackRewardItem& item) {
    if (!_setUp.payload) return;
    // Changes the shared payload in place, so other holders see the new values as well. The Setup
    // below then brings the widgets and the video amount up to date.
    _setUp.payload->UpdateItemValues(item);
    _setUp.videoButtonPayload.rewardType = item.itemType;
    _setUp.videoButtonPayload.upgradeType = item.upgradeType;
    Setup();
}

// The first match in list order wins, and an entry whose upgrade type is _notset fits every
// upgrade of its item type. Such a general entry therefore belongs after the specific ones: placed
// first, it would hide them. The result points into _itemIconSetups and holds only while that list
// is unchanged.
const ItemIconSetup* WelcomeBackRewardItemButton::FindIconSetup(RewardType itemType, UpgradeType upgradeType) const {
    for (const ItemIconSetup& setup : _itemIconSetups)
        if (setup.itemType() == itemType &&
            (setup.upgradeType() == UpgradeType::_notset || setup.upgradeType() == upgradeType))
            return &setup;
    SDebug::LogError(std::string(LOG_PREFIX) + "Couldn't find an icon setup that matched itemType: " +
                     boost::describe::enum_to_string(itemType, "?") +
                     " and upgradeType: " + boost::describe::enum_to_string(upgradeType, "?"));
    return nullptr;
}

void WelcomeBackRewardItemButton::SetupItemIcon() {
    const ItemIconSetup* setup = FindIconSetup(_setUp.payload->itemType, _setUp.payload->upgradeType);
    engine::ui::Sprite* icon = _itemIconSprite.get();
    // Without a matching setup the icon keeps its previous look; FindIconSetup has logged the
    // error.
    if (setup && icon) setup->Activate(*icon);
}

void WelcomeBackRewardItemButton::SetupVideoButtonPayload() {
    // The callbacks stay stored in this button, so they hold the payload weakly and do not keep a
    // replaced one alive. Once it is gone, the amount is 0 and a tap reports nothing.
    std::weak_ptr<WelcomeBackRewardItemPayload> weak = _setUp.payload;
    _setUp.videoButtonPayload.getRewardAmount = [weak] {
        auto payload = weak.lock();
        return payload ? payload->multipliedItemAmount() : 0;
    };
    _setUp.videoButtonPayload.rewardType = _setUp.payload->itemType;
    _setUp.videoButtonPayload.upgradeType = _setUp.payload->upgradeType;
    // Copied at this moment: a handler put on the payload later is used for videos only after
    // another Setup.
    _setUp.videoButtonPayload.onVideoWatched = _setUp.payload->OnItemGiven;
    _setUp.videoButtonPayload.onButtonClicked = [weak] {
        if (auto payload = weak.lock()) payload->InvokeOnButtonClicked();
    };
}

void WelcomeBackRewardItemButton::UpdateLabels() {
    if (engine::ui::Label* get = _getLabel.get()) get->SetText(Localized("COIN_BUTTON_EARNER_GET"));
    // Shows the multiplied amount, the same figure that GiveItem pays.
    if (engine::ui::Label* amount = _amountLabel.get())
        amount->SetText(std::to_string(_setUp.payload->multipliedItemAmount()));
    if (engine::ui::Label* sticker = _stickerLabel.get())
        sticker->SetText("x" + std::to_string(_setUp.payload->offerMultiplier));
}

// Keeps just one of the two tap targets active, so one tap cannot both give the item and start a
// video.
void WelcomeBackRewardItemButton::SetState(ItemState state) {
    switch (state) {
    case ItemState::WatchAdForItem:
        SetActive(_itemButtonColliderGo, false);
        SetActive(_rewardForVideoButton, true);
        // Setting the video button up again takes the amount of this moment.
        _setUp.videoRewardAmount =
            _setUp.videoButtonPayload.getRewardAmount ? _setUp.videoButtonPayload.getRewardAmount() : 0;
        break;
    case ItemState::FreeItem:
        SetActive(_rewardForVideoButton, false);
        SetActive(_itemButtonColliderGo, true);
        break;
    }
    _setUp.currentItemState = state;
}

void WelcomeBackRewardItemButton::OnClicked() {
    if (!_setUp.payload) return;
    // Reported before the item is given. GiveItem checks the payload again, as the handler may
    // have changed the button.
    if (_setUp.payload->OnButtonClicked) _setUp.payload->OnButtonClicked(*_setUp.payload);
    GiveItem();
}

void WelcomeBackRewardItemButton::GiveItem() {
    if (!_setUp.payload) return;
    // Copied first: the item-given handler may close the popup and set the button up anew.
    const WelcomeBackRewardItemPayload item = *_setUp.payload;
    if (item.OnItemGiven) item.OnItemGiven();
    UnlockCelebration::Celebrate(item.itemType, item.upgradeType, item.multipliedItemAmount(),
                                 UnlockItemSource::WelcomeBackFreeReward, "WelcomeBackFreeReward");
}

void WelcomeBackRewardItemButton::OnVideoButtonClicked() {
    // Ignores a video tap while the item is free, so that state does not lead to a video.
    if (_setUp.currentItemState != ItemState::WatchAdForItem) return;
    if (_setUp.videoButtonPayload.onButtonClicked) _setUp.videoButtonPayload.onButtonClicked();
    if (!StoreVideos::IsCached(_setUp.videoButtonPayload.adLocation)) return;
    StoreVideos::Show(_setUp.videoButtonPayload.adLocation,
                      refparts::WhileAlive<&WelcomeBackRewardItemButton::OnVideoWatched>(*this));
}

void WelcomeBackRewardItemButton::OnVideoWatched() {
    // Offer and amount are copied before the handler runs, because it may set the button up again
    // and overwrite both; the celebration must show what this video earned.
    const VideoButtonPayload video = _setUp.videoButtonPayload;
    const int32_t amount = _setUp.videoRewardAmount;
    if (video.onVideoWatched) video.onVideoWatched();
    // Without a reward type the handler has still run, but nothing is celebrated.
    if (video.rewardType == RewardType::_notset) return;
    UnlockCelebration::Celebrate(video.rewardType, video.upgradeType, amount, video.unlockItemSource,
                                 "WelcomeBackVideoReward");
}
