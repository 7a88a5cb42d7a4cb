#include "ui/store/popups/ConsumablesPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/extensions/StringExtensions.h"
#include "game/run/Game.h"
#include "game/run/InputManager.h"
#include "localization/Strings.h"
#include "progression/consumables/SellConsumable.h"
#include "progression/consumables/SellableConsumable.h"
#include "progression/hooks/RemoteSettings.h"
#include "progression/records/Cooldowns.h"
#include "progression/rewards/CooldownManager.h"
#include "storage/save/InventorySave.h"
#include "storage/save/SaveManager.h"
#include "store/PurchaseHandler.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/hooks/StoreVideos.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/slideins/SlideIn.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/ingame/IngameScreen.h"

#include <boost/describe/enum_to_string.hpp>

namespace {

using ConsumablesPopupInternals::SellConsumablesHelper;
using Tessal::Common::Extensions::StringExtensions;
using State = ConsumablesPopup::VideoButtonTrackingState;

std::string Localized(const std::string& key) {
    return std::string(Strings::Get(key).value_or(key));
}

bool RunInProgress() {
    const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    return game && game->IsInGame.Value();
}

std::string TypeName(UpgradeType type) {
    return boost::describe::enum_to_string(type, "");
}

const char* StateName(State state) {
    switch (state) {
    case State::NoFill:
        return "NoFill";
    case State::Fill:
        return "Fill";
    case State::Cooldown:
        return "Cooldown";
    default:
        return "NotSet";
    }
}

} // namespace

// ---- the rules

const SellableConsumable* SellConsumablesHelper::GetConsumableReward(bool isInRun) {
    return isInRun ? SellConsumable::activeConsumable() : &SellableConsumable::hoverboard();
}

UpgradeType SellConsumablesHelper::GetConsumableUpgradeType(bool isInRun) {
    const SellableConsumable* consumable = GetConsumableReward(isInRun);
    return consumable ? consumable->upgradeType() : UpgradeType::_notset;
}

int32_t SellConsumablesHelper::GetConsumableRewardForVideo(bool isInRun) {
    const UpgradeType type = GetConsumableUpgradeType(isInRun);
    for (const VideoReward& reward : kVideoRewards)
        if (reward.type == type) return RemoteSettings::GetValue(reward.settingsKey, reward.defaultAmount);
    return 0;
}

std::string SellConsumablesHelper::GetAdLocationInfo(bool isInRun) {
    if (!isInRun) return "hoverboard_popup_videos";
    switch (GetConsumableUpgradeType(true)) {
    case UpgradeType::hoverboard:
        return "hoverboard_run_videos";
    case UpgradeType::headstart2000:
        return "headstart_run_videos";
    case UpgradeType::scorebooster:
        return "scorebooster_run_videos";
    default:
        return {};
    }
}

bool SellConsumablesHelper::IsConsumableVideoLocationAvailable(bool isInRun) {
    const std::string location = GetAdLocationInfo(isInRun);
    return !location.empty() && StoreVideos::IsLocationAvailable(location);
}

bool SellConsumablesHelper::IsConsumableVideoCached(bool isInRun) {
    const std::string location = GetAdLocationInfo(isInRun);
    return !location.empty() && StoreVideos::IsCached(location);
}

std::string SellConsumablesHelper::CooldownId(UpgradeType type) {
    switch (type) {
    case UpgradeType::hoverboard:
        return Cooldowns::HOVERBOARD_ID;
    case UpgradeType::headstart2000:
        return Cooldowns::HEADSTART_ID;
    case UpgradeType::scorebooster:
        return Cooldowns::SCORE_BOOSTER_ID;
    default:
        return {};
    }
}

void SellConsumablesHelper::MakePurchase(bool isInRun, std::function<void()> onPurchaseSuccessful,
                                         std::function<void()> onPurchaseFailed) {
    if (_purchaseInProgress) return;
    _purchaseInProgress = true;
    const UpgradeType type = isInRun ? GetConsumableUpgradeType(true) : UpgradeType::hoverboard;
    PurchaseHandler::Instance().PurchaseUpgrade(
        type,
        [this, isInRun, onPurchaseSuccessful] {
            if (isInRun) ++_purchaseCount;
            _purchaseInProgress = false;
            if (onPurchaseSuccessful) onPurchaseSuccessful();
        },
        [this, onPurchaseFailed] {
            _purchaseInProgress = false;
            if (onPurchaseFailed) onPurchaseFailed();
        });
}

void SellConsumablesHelper::ShowVideoForConsumable(bool isInRun, std::function<void()> onVideoFinished) {
    const std::string location = GetAdLocationInfo(isInRun);
    StoreVideos::Show(location, [this, isInRun, onVideoFinished] {
        ++_purchaseCount;
        const int32_t amount = GetConsumableRewardForVideo(isInRun);
        const UpgradeType type = isInRun ? GetConsumableUpgradeType(true) : UpgradeType::hoverboard;
        InventorySave::IncreaseAmount(type, amount);
        if (onVideoFinished) onVideoFinished();
        if (!OnRewardWithVideo.HasSubscribers()) return;
        using ItemType = InAppItemModel::ItemType;
        const ItemType item = type == UpgradeType::hoverboard      ? ItemType::Hoverboards
                              : type == UpgradeType::headstart2000 ? ItemType::Headstarts
                                                                   : ItemType::Scoreboosters;
        OnRewardWithVideo.Invoke(item, amount);
    });
}

void SellConsumablesHelper::DidShowConsumablesPopup() {
    if (VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance()) game->TriggerPause(true);
    if (IngameScreen* hud = IngameScreen::instance()) hud->gameObject()->SetActive(false);
    _purchaseCount = 0;
}

void SellConsumablesHelper::DidHideConsumablesPopup() {
    if (IngameScreen* hud = IngameScreen::instance()) hud->gameObject()->SetActive(true);
    LogPurchases();
    SellConsumable::CompleteSelling(GetConsumableUpgradeType(true), _purchaseCount);
}

void SellConsumablesHelper::LogPurchases() {
    const IngameScreen* hud = IngameScreen::instance();
    const int32_t revives = hud ? hud->reviveCount() : 0;
    Flurry::LogEventWithSeveralParameters("Consumables Sold During Run",
                                          TypeName(GetConsumableUpgradeType(true)) + ";Revive",
                                          std::to_string(_purchaseCount) + ";" + std::to_string(revives));
}

// ---- the popup

ConsumablesPopup::ConsumablesPopup(const ConsumablesPopup& other)
    : UIPopup(other), _bgFill(other._bgFill), _consumableTitle(other._consumableTitle),
      _consumableCount(other._consumableCount), _consumablePrice(other._consumablePrice),
      _consumableDescription(other._consumableDescription), _contentPanel(other._contentPanel),
      _buttonLayout(other._buttonLayout), _watchVideoButton(other._watchVideoButton),
      _videoButtonFreeLabel(other._videoButtonFreeLabel) {}

ConsumablesPopup::~ConsumablesPopup() = default;

void ConsumablesPopup::OnInstantiated(const engine::CloneMap& map) {
    UIPopup::OnInstantiated(map);
    map.Remap(_bgFill);
    map.Remap(_consumableTitle);
    map.Remap(_consumableCount);
    map.Remap(_consumablePrice);
    map.Remap(_consumableDescription);
    map.Remap(_contentPanel);
    map.Remap(_buttonLayout);
    map.Remap(_watchVideoButton);
    map.Remap(_videoButtonFreeLabel);
}

bool ConsumablesPopup::isInRun() const {
    const UIScreenController* controller = UIScreenController::Instance();
    return RunInProgress() && _consumablesHelper && controller &&
           controller->GetTopScreenName() == UIScreens::INGAME_SCREEN;
}

void ConsumablesPopup::Init() {
    _consumablesHelper = std::make_unique<SellConsumablesHelper>(UIScreenController::Instance());
}

void ConsumablesPopup::Show() {
    const bool inRun = isInRun();
    Setup(inRun ? SellConsumable::activeConsumable() : &SellableConsumable::hoverboard());
    AdjustSizeForCoinbox(inRun);
}

void ConsumablesPopup::AdjustSizeForCoinbox(bool coinbox) {
    if (engine::ui::Widget* background = _bgFill.get()) {
        background->SetDimensions(background->width(), coinbox ? 320 : 283);
        if (engine::ui::Widget* content = _contentPanel.get()) content->topAnchor.absolute = coinbox ? -52.0f : 0.0f;
        for (engine::ui::Widget* widget : background->gameObject()->GetComponentsInChildren<engine::ui::Widget>(false))
            widget->UpdateAnchors();
    }
}

void ConsumablesPopup::Setup(const SellableConsumable* consumable) {
    if (!consumable) return;
    if (isInRun()) _consumablesHelper->DidShowConsumablesPopup();
    const UI::ColorData& colors = UI::ColorData::instance();
    auto text = [&](engine::ui::Label* label, std::string value) {
        if (!label) return;
        label->SetText(std::move(value));
        label->SetColor(colors.white);
        label->SetEffectColor(colors.shadow);
    };
    const UpgradeType type = consumable->upgradeType();
    text(_consumableTitle.get(), Localized(consumable->header()));
    text(_consumableCount.get(),
         StringExtensions::Format(Localized("INVENTORY_ITEM_COUNTER"), InventorySave::GetAmount(type)));
    text(_consumablePrice.get(), std::to_string(consumable->price()));
    text(_consumableDescription.get(), Localized(consumable->description()));
    UpdateVideoButtonState();
    _connections.clear();
    engine::Ref<ConsumablesPopup> self(this);
    _connections.push_back(UIScreenController::OnOverlayManuallyClosed.Subscribe([self] {
        if (ConsumablesPopup* popup = self.get()) popup->OnOverlayClosedByHand();
    }));
    _connections.push_back(UIScreenController::OnApplicationResumed.Subscribe([self] {
        ConsumablesPopup* popup = self.get();
        if (!popup) return;
        popup->UpdateVideoButtonState();
        if (UI::Generic::Layout::Layout* row = popup->_buttonLayout.get()) row->Align(true);
    }));
    _connections.push_back(InventorySave::powerupsChanged.Subscribe([self](UpgradeType, int32_t amount) {
        ConsumablesPopup* popup = self.get();
        if (!popup || !popup->_consumableCount) return;
        popup->_consumableCount->SetText(StringExtensions::Format(Localized("INVENTORY_ITEM_COUNTER"), amount));
    }));
    if (UI::Generic::Layout::Layout* row = _buttonLayout.get()) row->Align(true);
}

bool ConsumablesPopup::ShouldShowVideoButton() {
    const bool inRun = isInRun();
    _videoButtonTrackingState = State::NotSet;
    if (!SellConsumablesHelper::IsConsumableVideoLocationAvailable(inRun)) return false;
    const UpgradeType type = SellConsumablesHelper::GetConsumableUpgradeType(inRun);
    const std::string cooldown = SellConsumablesHelper::CooldownId(type);
    if (cooldown.empty() || !CooldownManager::HasCharge(cooldown)) {
        _videoButtonTrackingState = State::Cooldown;
        return false;
    }
    const bool cached = SellConsumablesHelper::IsConsumableVideoCached(inRun);
    _videoButtonTrackingState = cached ? State::Fill : State::NoFill;
    const std::string name = TypeName(type);
    Flurry::LogEventWithSeveralParameters(
        "Consumable video fill attempt",
        Flurry::Parameters{{"consumable", name}, {"video status", (cached ? "Fill-" : "NoFill-") + name}});
    return cached;
}

void ConsumablesPopup::UpdateVideoButtonState() {
    engine::GameObject* button = _watchVideoButton.get();
    if (button) button->SetActive(false);
    const bool show = ShouldShowVideoButton();
    const bool inRun = isInRun();
    if (show && button) {
        button->SetActive(true);
        if (engine::ui::Label* label = _videoButtonFreeLabel.get()) {
            const UI::ColorData& colors = UI::ColorData::instance();
            label->SetText(StringExtensions::Format(Localized("CONSUMABLES_POPUP_FREE_TEXT"),
                                                    SellConsumablesHelper::GetConsumableRewardForVideo(inRun)));
            label->SetColor(colors.white);
            label->SetEffectColor(colors.shadow);
        }
    }
    if (_videoButtonTrackingState == State::NoFill || _videoButtonTrackingState == State::Fill)
        StoreVideos::LogAttemptToShowButton(SellConsumablesHelper::GetAdLocationInfo(inRun));
}

void ConsumablesPopup::MarkUiTap() const {
    if (!isInRun()) return;
    if (auto* input = VARNOK::Orvane::Inputs::InputManager::Instance()) input->SetWasButtonClicked(true);
}

void ConsumablesPopup::OnCoinsButtonClicked() {
    if (!_consumablesHelper) return;
    const bool inRun = isInRun();
    engine::Ref<ConsumablesPopup> self(this);
    _consumablesHelper->MakePurchase(inRun,
                                     [self] {
                                         if (ConsumablesPopup* popup = self.get())
                                             popup->TrackConsumablePurchase(false);
                                     },
                                     {});
    MarkUiTap();
}

void ConsumablesPopup::OnVideoButtonClicked() {
    const bool inRun = isInRun();
    if (!_consumablesHelper || !SellConsumablesHelper::IsConsumableVideoCached(inRun)) return;
    StoreVideos::LogButtonClick(SellConsumablesHelper::GetAdLocationInfo(inRun));
    _isVideoPlaying = true;
    engine::Ref<ConsumablesPopup> self(this);
    _consumablesHelper->ShowVideoForConsumable(inRun, [self] {
        if (ConsumablesPopup* popup = self.get()) popup->OnVideoWatched();
    });
    MarkUiTap();
}

void ConsumablesPopup::OnVideoWatched() {
    OnFinishedWatchingVideo();
}

void ConsumablesPopup::OnFinishedWatchingVideo() {
    if (!_isVideoPlaying) return;
    const bool inRun = isInRun();
    const SellableConsumable* consumable = SellConsumablesHelper::GetConsumableReward(inRun);
    const UpgradeType type = consumable ? consumable->upgradeType() : UpgradeType::_notset;
    CooldownManager::Consume(SellConsumablesHelper::CooldownId(type));
    if (UIScreenController* controller = UIScreenController::Instance()) {
        SlideIn banner;
        banner.type = SlideInType::VideoPayout;
        banner.consumableReward = consumable;
        banner.value = SellConsumablesHelper::GetConsumableRewardForVideo(inRun);
        controller->QueueSlideIn(std::move(banner));
    }
    if (!ShouldShowVideoButton()) {
        if (engine::GameObject* button = _watchVideoButton.get()) button->SetActive(false);
        if (UI::Generic::Layout::Layout* row = _buttonLayout.get()) row->Align(true);
    }
    TrackConsumablePurchase(true);
    SaveManager::Save();
    _isVideoPlaying = false;
}

// Nothing was paid: only the wait ends and the button reads the state again.
void ConsumablesPopup::OnOverlayClosedByHand() {
    if (!_isVideoPlaying) return;
    _isVideoPlaying = false;
    UpdateVideoButtonState();
    if (UI::Generic::Layout::Layout* row = _buttonLayout.get()) row->Align(true);
}

void ConsumablesPopup::TrackConsumablePurchase(bool playedVideo) {
    const bool inRun = isInRun();
    std::string name;
    switch (SellConsumablesHelper::GetConsumableUpgradeType(inRun)) {
    case UpgradeType::hoverboard:
        name = "Purchase hoverboard from popup";
        break;
    case UpgradeType::headstart2000:
        name = "Purchase headstart from popup";
        break;
    case UpgradeType::scorebooster:
        name = "Purchase scorebooster from popup";
        break;
    default:
        break;
    }
    Flurry::Parameters parameters{{"Bought in run", inRun ? "True" : "False"}};
    if (_videoButtonTrackingState != State::NotSet)
        parameters.insert({"video status", playedVideo ? std::string("Used")
                                           : _videoButtonTrackingState == State::Fill
                                               ? std::string("AvailableNotUsed")
                                               : std::string(StateName(_videoButtonTrackingState))});
    Flurry::LogEventWithSeveralParameters(name, parameters);
}

void ConsumablesPopup::BackgroundClicked() {
    if (isInRun()) return;
    if (UIScreenController* controller = UIScreenController::Instance()) controller->ClosePopup();
}

void ConsumablesPopup::Hide() {
    const bool inRun = isInRun();
    UIPopup::Hide();
    if (inRun) {
        _consumablesHelper->DidHideConsumablesPopup();
        MarkUiTap();
    }
    _connections.clear();
}
