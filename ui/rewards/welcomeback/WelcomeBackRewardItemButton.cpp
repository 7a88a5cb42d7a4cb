#include "ui/rewards/welcomeback/WelcomeBackRewardItemButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/logging/SDebug.h"
#include "localization/Localized.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/hooks/StoreVideos.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/rewards/RefParts.h"
#include "ui/rewards/UnlockCelebration.h"

#include <boost/describe/enum_to_string.hpp>

namespace UI::Popups::WelcomeBackRewardPopupInternal {

ENGINE_REMAP_REFERENCES(WelcomeBackRewardButtonManager, engine::Behaviour)

void WelcomeBackRewardButtonManager::ChangeColor(engine::Color color) {
    if (engine::ui::Sprite* fill = _buttonFill.get()) fill->SetColor(color);
    if (engine::ui::Sprite* highlight = _buttonHighlightFill.get()) highlight->SetColor(color);
}

} // namespace UI::Popups::WelcomeBackRewardPopupInternal

namespace {

using Localization::Localized;

using rewards::SetActive;

} // namespace

WelcomeBackRewardItemButton::WelcomeBackRewardItemButton(const WelcomeBackRewardItemButton& other)
    : engine::Behaviour(other), _rewardForVideoButton(other._rewardForVideoButton),
      _itemButtonColliderGo(other._itemButtonColliderGo), _stickerGo(other._stickerGo),
      _watchAdIconGo(other._watchAdIconGo), _getLabel(other._getLabel), _amountLabel(other._amountLabel),
      _stickerLabel(other._stickerLabel), _itemIconSprite(other._itemIconSprite),
      _horizontalLayout(other._horizontalLayout),
      _welcomeBackRewardButtonManager(other._welcomeBackRewardButtonManager), _itemIconSetups(other._itemIconSetups) {}

ENGINE_REMAP_REFERENCES(WelcomeBackRewardItemButton, engine::Behaviour)

void WelcomeBackRewardItemButton::EnsureInitialized() {
    if (_initialized) return;
    _initialized = true;
    const UI::ColorData& colors = UI::ColorData::instance();
    _currentItemState = DEFAULT_STATE;
    _buttonNormalColor = colors.grass;
    _buttonPressedColor = colors.avocado;
    _videoButtonPayload = {};
    _videoButtonPayload.adLocation = AD_LOCATION;
    _videoButtonPayload.alwaysOn = true;
    _videoButtonPayload.unlockItemSource = UnlockItemSource::WelcomeBackVideoReward;
    _videoButtonPayload.firstColor = _videoButtonPayload.secondColor = _buttonNormalColor;
    _videoButtonPayload.firstColorDark = _videoButtonPayload.secondColorDark = _buttonPressedColor;
    _videoButtonPayload.firstHighlightColor = _videoButtonPayload.secondHighlightColor = colors.lime;
    if (ButtonManager* manager = _welcomeBackRewardButtonManager.get())
        _onClicked = manager->OnClicked.Subscribe([this] { OnClicked(); });
}

void WelcomeBackRewardItemButton::Setup(std::shared_ptr<WelcomeBackRewardItemPayload> payload) {
    _payload = std::move(payload);
    Setup();
}

void WelcomeBackRewardItemButton::Setup() {
    EnsureInitialized();
    if (!_payload) return;
    SetActive(_watchAdIconGo, _payload->requiresWatchingAdForItem);
    SetActive(_stickerGo, _payload->isOffer);
    if (ButtonManager* manager = _welcomeBackRewardButtonManager.get())
        manager->SetButtonColors(_buttonNormalColor, _buttonPressedColor);
    SetupItemIcon();
    SetupVideoButtonPayload();
    UpdateLabels();
    SetState(_payload->requiresWatchingAdForItem ? ItemState::WatchAdForItem : ItemState::FreeItem);
    if (UI::Generic::Layout::Layout* layout = _horizontalLayout.get()) layout->Align(false);
}

void WelcomeBackRewardItemButton::UpdateItemValues(const WelcomeBackRewardItem& item) {
    if (!_payload) return;
    _payload->UpdateItemValues(item);
    _videoButtonPayload.rewardType = item.itemType;
    _videoButtonPayload.upgradeType = item.upgradeType;
    Setup();
}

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
    const ItemIconSetup* setup = FindIconSetup(_payload->itemType, _payload->upgradeType);
    engine::ui::Sprite* icon = _itemIconSprite.get();
    if (setup && icon) setup->Activate(*icon);
}

void WelcomeBackRewardItemButton::SetupVideoButtonPayload() {
    std::weak_ptr<WelcomeBackRewardItemPayload> weak = _payload;
    _videoButtonPayload.getRewardAmount = [weak] {
        auto payload = weak.lock();
        return payload ? payload->multipliedItemAmount() : 0;
    };
    _videoButtonPayload.rewardType = _payload->itemType;
    _videoButtonPayload.upgradeType = _payload->upgradeType;
    _videoButtonPayload.onVideoWatched = _payload->OnItemGiven;
    _videoButtonPayload.onButtonClicked = [weak] {
        if (auto payload = weak.lock()) payload->InvokeOnButtonClicked();
    };
}

void WelcomeBackRewardItemButton::UpdateLabels() {
    if (engine::ui::Label* get = _getLabel.get()) get->SetText(Localized("COIN_BUTTON_EARNER_GET"));
    if (engine::ui::Label* amount = _amountLabel.get())
        amount->SetText(std::to_string(_payload->multipliedItemAmount()));
    if (engine::ui::Label* sticker = _stickerLabel.get())
        sticker->SetText("x" + std::to_string(_payload->offerMultiplier));
}

void WelcomeBackRewardItemButton::SetState(ItemState state) {
    switch (state) {
    case ItemState::WatchAdForItem:
        SetActive(_itemButtonColliderGo, false);
        SetActive(_rewardForVideoButton, true);
        // Setting the video button up again takes the amount of this moment.
        _videoRewardAmount = _videoButtonPayload.getRewardAmount ? _videoButtonPayload.getRewardAmount() : 0;
        break;
    case ItemState::FreeItem:
        SetActive(_rewardForVideoButton, false);
        SetActive(_itemButtonColliderGo, true);
        break;
    }
    _currentItemState = state;
}

void WelcomeBackRewardItemButton::OnClicked() {
    if (!_payload) return;
    if (_payload->OnButtonClicked) _payload->OnButtonClicked(*_payload);
    GiveItem();
}

void WelcomeBackRewardItemButton::GiveItem() {
    if (!_payload) return;
    // Copied first: the item-given handler may close the popup and set the button up anew.
    const WelcomeBackRewardItemPayload item = *_payload;
    if (item.OnItemGiven) item.OnItemGiven();
    UnlockCelebration::Celebrate(item.itemType, item.upgradeType, item.multipliedItemAmount(),
                                 UnlockItemSource::WelcomeBackFreeReward, "WelcomeBackFreeReward");
}

void WelcomeBackRewardItemButton::OnVideoButtonClicked() {
    if (_currentItemState != ItemState::WatchAdForItem) return;
    if (_videoButtonPayload.onButtonClicked) _videoButtonPayload.onButtonClicked();
    if (!StoreVideos::IsCached(_videoButtonPayload.adLocation)) return;
    engine::Ref<WelcomeBackRewardItemButton> self(this);
    StoreVideos::Show(_videoButtonPayload.adLocation, [self] {
        if (WelcomeBackRewardItemButton* button = self.get()) button->OnVideoWatched();
    });
}

void WelcomeBackRewardItemButton::OnVideoWatched() {
    const VideoButtonPayload video = _videoButtonPayload;
    const int32_t amount = _videoRewardAmount;
    if (video.onVideoWatched) video.onVideoWatched();
    if (video.rewardType == RewardType::_notset) return;
    UnlockCelebration::Celebrate(video.rewardType, video.upgradeType, amount, video.unlockItemSource,
                                 "WelcomeBackVideoReward");
}
