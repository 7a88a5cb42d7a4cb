#include "ui/rewards/videobutton/RewardForVideoButton.h"

#include "ads/rewardedvideo/RewardForVideoButtonController.h"
#include "ads/setup/AdSystemEventLogger.h"
#include "ads/setup/AdSystemManager.h"
#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "localization/Localized.h"
#include "progression/records/Characters.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/widgets/ButtonPressedColorChange.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/rewards/RefParts.h"
#include "ui/rewards/UnlockCelebration.h"
#include "ui/rewards/celebration/RewardToIcon.h"

#include <boost/describe/enum_to_string.hpp>

namespace {

using Tessal::Common::JsonUtil::AdTrackingSystemLogger;
using Tessal::Common::Utility::CoroutineUtil;
using UI::Screens::RewardManagement::CelebrationReward;
using UI::Screens::RewardManagement::CelebrationRewardType;

using Localization::Localized;

using rewards::SetText;

using rewards::SetActive;

void Enable(const engine::Ref<engine::ui::Sprite>& sprite, bool enabled) {
    if (engine::ui::Sprite* s = sprite.get()) s->SetEnabled(enabled);
}

void Tint(const engine::Ref<engine::ui::Sprite>& sprite, engine::Color32 color) {
    if (engine::ui::Sprite* s = sprite.get()) s->SetColor(color);
}

bool HasNetwork() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

} // namespace

RewardForVideoButton::RewardForVideoButton(const RewardForVideoButton& other)
    : engine::Behaviour(other), _firstFill(other._firstFill), _firstFillHighlight(other._firstFillHighlight),
      _secondFill(other._secondFill), _secondFillHighlight(other._secondFillHighlight), _rewardIcon(other._rewardIcon),
      _rewardIconBackground(other._rewardIconBackground), _title(other._title), _description(other._description),
      _loadingLabel(other._loadingLabel), _noVideosLabel(other._noVideosLabel),
      _noVideosTryAgainLabel(other._noVideosTryAgainLabel), _activeState(other._activeState),
      _loadingState(other._loadingState), _noFillState(other._noFillState), _bonusSticker(other._bonusSticker),
      _multiplierLayout(other._multiplierLayout), _multiplierRewardLabel(other._multiplierRewardLabel),
      _rewardSprite(other._rewardSprite), _rewardSpriteWidth(other._rewardSpriteWidth),
      _btnGetLabel(other._btnGetLabel) {}

RewardForVideoButton::~RewardForVideoButton() {
    StopPoll();
    Unsubscribe();
}

ENGINE_REMAP_REFERENCES(RewardForVideoButton, engine::Behaviour)

void RewardForVideoButton::OnEnable() {
    if (_payload && _payload->alwaysOn) {
        SetState(VideoState::Ready);
    } else {
        // Before a binding, and for other offers, the no-video look without a report.
        _state = VideoState::NoFill;
        ShowGroup(VideoState::NoFill);
    }
    Subscribe();
}

void RewardForVideoButton::OnDisable() {
    if (_payload)
        AdTrackingSystemLogger::LogAttemptToShowButtonFlow(_payload->adLocation,
                                                           AdSystemManager::IsCached(_payload->adLocation));
    StopPoll();
    Unsubscribe();
}

void RewardForVideoButton::OnDestroy() {
    StopPoll();
    Unsubscribe();
}

void RewardForVideoButton::Init(const VideoButtonPayload& payload) {
    _buttonClicked = false;
    _canAutoplay = false;
    _colorPressedManager = gameObject()->GetComponents<UI::Generic::ButtonPressedColorChange>();
    _payload = &payload;
    _cachedRewardAmount = payload.RewardAmount();

    if (engine::ui::Sprite* icon = _rewardIcon.get(); icon && _rewardIconBackground) {
        icon->SetSpriteName(payload.iconName);
        icon->MakePixelPerfect();
        _rewardIconBackground->SetSpriteName(payload.iconBackgroundName.empty() ? DEFAULT_ICON_BACKGROUND
                                                                                : payload.iconBackgroundName);
    }
    if (engine::ui::Label* title = _title.get()) {
        title->SetText(Localized(payload.title));
        title->SetColor(payload.titleColor);
    }
    if (engine::ui::Label* description = _description.get()) {
        description->SetText(Tessal::Common::Extensions::StringExtensions::Populate(
            Localized(payload.description), std::to_string(_cachedRewardAmount)));
        description->SetColor(payload.descriptionColor);
    }
    SetText(_loadingLabel, Localized("EARN_COINS_LOADING"));
    SetText(_noVideosLabel, Localized("EARN_COINS_LOADING_FAILED"));
    SetText(_noVideosTryAgainLabel, Localized("BUTTON_TRY_AGAIN"));
    SetText(_btnGetLabel, Localized("CELEBRATION_POPUP_GET"));
    Tint(_firstFill, payload.firstColor);
    Tint(_firstFillHighlight, payload.firstHighlightColor);
    Tint(_secondFill, payload.secondColor);
    Tint(_secondFillHighlight, payload.secondHighlightColor);
    if (_colorPressedManager.size() >= 2) {
        _colorPressedManager[0]->SetNormalColor(payload.firstColor);
        _colorPressedManager[0]->SetPressedColor(payload.firstColorDark);
        _colorPressedManager[1]->SetNormalColor(payload.secondColor);
        _colorPressedManager[1]->SetPressedColor(payload.secondColorDark);
    }
    RefreshState();
    Subscribe();
}

void RewardForVideoButton::RefreshState() {
    if (!_payload) return;
    if (_payload->alwaysOn && !_buttonClicked) {
        SetState(VideoState::Ready);
        return;
    }
    SetState(AdSystemManager::IsCached(_payload->adLocation) ? VideoState::Ready : VideoState::Loading);
}

void RewardForVideoButton::ShowGroup(VideoState state) {
    SetActive(_activeState, state == VideoState::Ready);
    SetActive(_loadingState, state == VideoState::Loading);
    SetActive(_noFillState, state == VideoState::NoFill);
    // The fills hide while loading.
    const bool fills = state != VideoState::Loading;
    for (auto* sprite : {&_firstFill, &_firstFillHighlight, &_secondFill, &_secondFillHighlight})
        Enable(*sprite, fills);
}

void RewardForVideoButton::SetState(VideoState state) {
    if (state == _state || !_payload) return;
    _state = state;
    SetActive(_activeState, false);
    SetActive(_loadingState, false);
    SetActive(_noFillState, false);
    if (state == VideoState::Ready && _payload->autoPlayOnFill && _canAutoplay) {
        PlayVideo();
        return;
    }
    ShowGroup(state);
    switch (state) {
    case VideoState::Ready:
        if (AdSystemManager::IsCached(_payload->adLocation)) {
            AdTrackingSystemLogger::LogAttemptToShowButtonFlow(_payload->adLocation, true);
            Flurry::LogEventWithAParameter(FLURRY_EVENT, "Shown", FlurryValue());
        }
        break;
    case VideoState::Loading:
        StopPoll();
        _cacheCoroutine = CoroutineUtil::StartCoroutine(Poll(_alive));
        break;
    case VideoState::NoFill:
        AdTrackingSystemLogger::LogAttemptToShowButtonFlow(_payload->adLocation, "NoFillButtonTimeout");
        Flurry::LogEventWithAParameter(FLURRY_EVENT, "NoFill", FlurryValue());
        SetText(_noVideosLabel,
                Localized(HasNetwork() ? "EARN_COINS_LOADING_FAILED" : "CLOUDSAVE_STATUS_OFFLINE_INFO"));
        break;
    }
}

std::string RewardForVideoButton::FlurryValue() const {
    return RewardForVideoButtonController::FlurryValue(*_payload, _cachedRewardAmount);
}

void RewardForVideoButton::StopPoll() {
    if (_cacheCoroutine) CoroutineUtil::StopCoroutine(_cacheCoroutine);
    _cacheCoroutine = {};
}

engine::Routine RewardForVideoButton::Poll(std::weak_ptr<bool> alive) {
    for (int32_t poll = 1;; ++poll) {
        // Real time: a time scale of 0 (a paused game) must not hold the button in loading.
        co_yield engine::WaitForSecondsRealtime{CHECK_CACHE_STATE_TIMEOUT / CHECK_CACHE_STATE_COUNT};
        if (alive.expired() || !_payload) co_return;
        const bool cached = AdSystemManager::IsCached(_payload->adLocation);
        if (poll == 1 && !_payload->flurryName.empty())
            Flurry::LogEventWithAParameter("Attempt to fill " + _payload->flurryName, "Result",
                                           cached ? "Fill" : "NoFill");
        if (cached) {
            _cacheCoroutine = {};
            SetState(VideoState::Ready);
            co_return;
        }
        if (AdSystemManager::HaveAllCachePoolPriorityListsWrapped(_payload->adLocation) ||
            poll >= CHECK_CACHE_STATE_COUNT) {
            _cacheCoroutine = {};
            SetState(VideoState::NoFill);
            co_return;
        }
    }
}

void RewardForVideoButton::OnClick() {
    _buttonClicked = true;
    _canAutoplay = true;
    if (!_payload) return;
    if (_payload->onButtonClicked) _payload->onButtonClicked();
    switch (_state) {
    case VideoState::NoFill:
        RefreshState();
        break;
    case VideoState::Ready:
        PlayVideo();
        break;
    case VideoState::Loading:
        // Remembered: an offer that plays on fill starts once a video comes.
        break;
    }
}

void RewardForVideoButton::PlayVideo() {
    if (AdSystemManager::IsCached(_payload->adLocation)) {
        _canAutoplay = false;
        AdTrackingSystemLogger::LogVideoAdButtonClick(_payload->adLocation);
        Flurry::LogEventWithAParameter(FLURRY_EVENT, "Clicked", FlurryValue());
        AdSystemManager::Show(_payload->adLocation, Payout());
    }
    // Without a video this starts the poll; the tap stays remembered.
    SetState(VideoState::Loading);
}

std::function<void()> RewardForVideoButton::Payout() const {
    // Copies only: the video may end after the button is gone.
    return [onVideoWatched = _payload->onVideoWatched, rewardType = _payload->rewardType,
            upgradeType = _payload->upgradeType, source = _payload->unlockItemSource, amount = _cachedRewardAmount] {
        if (onVideoWatched) onVideoWatched();
        if (rewardType == CelebrationRewardType::_notset) return;
        const char* name = boost::describe::enum_to_string(source, nullptr);
        UnlockCelebration::Celebrate(rewardType, upgradeType, amount, source,
                                     name ? name : std::to_string(static_cast<int32_t>(source)));
    };
}

void RewardForVideoButton::UpdateText(Multipliers multiplier, const CelebrationReward& reward) {
    gameObject()->SetActive(true);
    switch (multiplier) {
    case Multipliers::NotSet:
        gameObject()->SetActive(false);
        break;
    case Multipliers::x2:
        if (engine::ui::Label* title = _title.get()) title->gameObject()->SetActive(true);
        if (UI::Generic::Layout::Layout* row = _multiplierLayout.get()) row->gameObject()->SetActive(false);
        break;
    case Multipliers::x3:
    case Multipliers::x4: {
        if (engine::ui::Label* title = _title.get()) title->gameObject()->SetActive(false);
        if (UI::Generic::Layout::Layout* row = _multiplierLayout.get()) row->gameObject()->SetActive(true);
        SetText(_multiplierRewardLabel, std::to_string(static_cast<int32_t>(multiplier) * reward.amount));
        if (engine::ui::Sprite* sprite = _rewardSprite.get()) {
            std::string name;
            if (reward.rewardType == CelebrationRewardType::token) {
                const auto& characters = Characters::characterData();
                const auto entry = characters.find(reward.characterId);
                if (entry != characters.end()) name = entry->second.tokenSprite2dName.value_or("");
            } else {
                name = UI::Helpers::RewardToIcon::GetSpriteNameFromType(reward.rewardType, reward.upgradeType);
            }
            sprite->SetSpriteName(name);
            sprite->SetWidth(_rewardSpriteWidth);
            if (const engine::ui::AtlasSprite* atlas = sprite->atlasSprite(); atlas && atlas->width > 0)
                sprite->SetHeight(_rewardSpriteWidth * atlas->height / atlas->width);
        }
        if (UI::Generic::Layout::Layout* row = _multiplierLayout.get()) row->Align();
        break;
    }
    }
    const char* name = boost::describe::enum_to_string(multiplier, nullptr);
    SetText(_bonusSticker, name ? name : std::to_string(static_cast<int32_t>(multiplier)));
}

void RewardForVideoButton::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    _connections.Add(AdSystemManager::onCachedVideo.Subscribe(
        [this](const AdSystemManager::AdCacheSlotInfo*, bool, bool viewLimitReached) {
            SetState(viewLimitReached ? VideoState::NoFill : VideoState::Ready);
        }));
    _connections.Add(AdSystemManager::onDismissedVideo.Subscribe(
        [this](const AdSystemManager::AdCacheSlotInfo*, const AdSystemManager::AdLocationInfo*) { RefreshState(); }));
    _connections.Add(UIScreenController::OnApplicationResumed.Subscribe([this] {
        _canAutoplay = false;
        RefreshState();
    }));
}

void RewardForVideoButton::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    _connections.Clear();
}
