/*
 * Drives one rewarded-video button as a small state machine. Init binds an offer and paints the
 * widgets; after that, taps, ad system events, an app resume and the poll coroutine pick the next
 * state and pass it to SetState. SetState shows the matching group, reports it and, on entering
 * Loading, starts the poll that ends in Ready or NoFill. PlayVideo hands the ad system a payout
 * callback and returns to Loading, and the dismissed event then judges the cache afresh. A payload
 * must be bound before SetState has any effect.
 */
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
#include "ui/framework/widgets/buttons/ButtonPressedColorChange.h"
#include "ui/framework/widgets/layouts/Layout.h"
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
using rewards::SetColor;

void Enable(const engine::Ref<engine::ui::Sprite>& sprite, bool enabled) {
    if (engine::ui::Sprite* s = sprite.get()) s->SetEnabled(enabled);
}

// Tells only that some connection is reported, not that ads can be reached; it chooses the NoFill
// text.
bool HasNetwork() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

} // namespace

// The subscribed lambdas capture this, so they must be gone before the object is. Both calls may
// repeat what OnDisable or OnDestroy did: StopPoll leaves an empty handle and Unsubscribe an empty
// list.
RewardForVideoButton::~RewardForVideoButton() {
    StopPoll();
    Unsubscribe();
}

ENGINE_REMAP_REFERENCES(RewardForVideoButton, engine::Behaviour)

void RewardForVideoButton::OnEnable() {
    if (_bound.payload && _bound.payload->alwaysOn) {
        SetState(VideoState::Ready);
    } else {
        // Before a binding, and for other offers, the no-video look without a report.
        _bound.state = VideoState::NoFill;
        // With NoFill stored directly, a following RefreshState, which picks only Ready or
        // Loading, meets a changed state and is not dropped by SetState's equality test.
        ShowGroup(VideoState::NoFill);
    }
    Subscribe();
}

void RewardForVideoButton::OnDisable() {
    if (_bound.payload)
        AdTrackingSystemLogger::LogAttemptToShowButtonFlow(_bound.payload->adLocation,
                                                           AdSystemManager::IsCached(_bound.payload->adLocation));
    // A button that was polling keeps the state Loading here; OnEnable gives it a new one.
    StopPoll();
    Unsubscribe();
}

void RewardForVideoButton::OnDestroy() {
    StopPoll();
    Unsubscribe();
}

void RewardForVideoButton::Init(const VideoButtonPayload& payload) {
    // Forgets the taps made on an earlier offer. Otherwise a new always-on offer would not start
    // as ready, and a new offer that plays on fill could start without a tap of its own.
    _bound.buttonClicked = false;
    _bound.canAutoplay = false;
    _bound.colorPressedManager = gameObject()->GetComponents<UI::Generic::ButtonPressedColorChange>();
    _bound.payload = &payload;
    // Read before the description is filled in, and used again by Payout and FlurryValue, so the
    // amount shown, reported and paid is the same number.
    _bound.cachedRewardAmount = payload.RewardAmount();

    // Icon and background are set as a pair: if either widget is missing, neither is touched.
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
            Localized(payload.description), std::to_string(_bound.cachedRewardAmount)));
        description->SetColor(payload.descriptionColor);
    }
    SetText(_loadingLabel, Localized("EARN_COINS_LOADING"));
    SetText(_noVideosLabel, Localized("EARN_COINS_LOADING_FAILED"));
    SetText(_noVideosTryAgainLabel, Localized("BUTTON_TRY_AGAIN"));
    SetText(_btnGetLabel, Localized("CELEBRATION_POPUP_GET"));
    SetColor(_firstFill, payload.firstColor);
    SetColor(_firstFillHighlight, payload.firstHighlightColor);
    SetColor(_secondFill, payload.secondColor);
    SetColor(_secondFillHighlight, payload.secondHighlightColor);
    // Entry 0 is taken as the first half and entry 1 as the second, which is the order in which
    // BuildHalves adds the components. With fewer than two, the pressed colours are left alone.
    if (_bound.colorPressedManager.size() >= 2) {
        _bound.colorPressedManager[0]->SetNormalColor(payload.firstColor);
        _bound.colorPressedManager[0]->SetPressedColor(payload.firstColorDark);
        _bound.colorPressedManager[1]->SetNormalColor(payload.secondColor);
        _bound.colorPressedManager[1]->SetPressedColor(payload.secondColorDark);
    }
    // Comes after the payload and its amount are stored, because SetState reads both for its
    // reports.
    RefreshState();
    Subscribe();
}

// Picks Ready or Loading, not NoFill: an uncached offer gets a poll first, and NoFill comes from
// that poll or from a reached view limit. After the first tap an always-on offer is judged by its
// cache like the others.
void RewardForVideoButton::RefreshState() {
    if (!_bound.payload) return;
    if (_bound.payload->alwaysOn && !_bound.buttonClicked) {
        SetState(VideoState::Ready);
        return;
    }
    SetState(AdSystemManager::IsCached(_bound.payload->adLocation) ? VideoState::Ready : VideoState::Loading);
}

// Changes the widgets only. It keeps no state and reports nothing, so OnEnable can use it without
// logging a NoFill.
void RewardForVideoButton::ShowGroup(VideoState state) {
    SetActive(_activeState, state == VideoState::Ready);
    SetActive(_loadingState, state == VideoState::Loading);
    SetActive(_noFillState, state == VideoState::NoFill);
    // The fills hide while loading.
    const bool fills = state != VideoState::Loading;
    for (auto* sprite : {&_firstFill, &_firstFillHighlight, &_secondFill, &_secondFillHighlight})
        Enable(*sprite, fills);
}

// Entering the current state again does nothing, so repeated events neither log twice nor restart
// a running poll.
void RewardForVideoButton::SetState(VideoState state) {
    if (state == _bound.state || !_bound.payload) return;
    // Stored before PlayVideo can run, because PlayVideo calls SetState(Loading). If the state
    // still read Loading at that point, the nested call would return at once and leave the three
    // groups hidden.
    _bound.state = state;
    SetActive(_activeState, false);
    SetActive(_loadingState, false);
    SetActive(_noFillState, false);
    // Needs an offer that plays on fill and a remembered tap. PlayVideo has moved the button to
    // Loading by the time it returns, so going on from here would show the ready group over a
    // polling button.
    if (state == VideoState::Ready && _bound.payload->autoPlayOnFill && _bound.canAutoplay) {
        PlayVideo();
        return;
    }
    ShowGroup(state);
    switch (state) {
    case VideoState::Ready:
        // An always-on offer can be Ready with nothing cached; it counts as shown only when a
        // video is there.
        if (AdSystemManager::IsCached(_bound.payload->adLocation)) {
            AdTrackingSystemLogger::LogAttemptToShowButtonFlow(_bound.payload->adLocation, true);
            Flurry::LogEventWithAParameter(FLURRY_EVENT, "Shown", FlurryValue());
        }
        break;
    case VideoState::Loading:
        // Keeps it to one poll at a time, since the handle can hold just one coroutine to stop
        // later.
        StopPoll();
        _bound.cacheCoroutine = CoroutineUtil::StartCoroutine(Poll(_bound.alive));
        break;
    case VideoState::NoFill:
        AdTrackingSystemLogger::LogAttemptToShowButtonFlow(_bound.payload->adLocation, "NoFillButtonTimeout");
        Flurry::LogEventWithAParameter(FLURRY_EVENT, "NoFill", FlurryValue());
        // Chosen anew on each entry, replacing the text Init set, as the connection may have
        // changed since.
        SetText(_noVideosLabel,
                Localized(HasNetwork() ? "EARN_COINS_LOADING_FAILED" : "CLOUDSAVE_STATUS_OFFLINE_INFO"));
        break;
    }
}

// Dereferences the payload without a check, so callers must have one bound.
std::string RewardForVideoButton::FlurryValue() const {
    return RewardForVideoButtonController::FlurryValue(*_bound.payload, _bound.cachedRewardAmount);
}

void RewardForVideoButton::StopPoll() {
    if (_bound.cacheCoroutine) CoroutineUtil::StopCoroutine(_bound.cacheCoroutine);
    _bound.cacheCoroutine = {};
}

// Waits first, then looks. The interval is 10 / 3, about 3.33 seconds, so the looks fall at about
// 3.3, 6.7 and 10 seconds; if the third still finds nothing, the button goes to NoFill.
engine::Routine RewardForVideoButton::Poll(std::weak_ptr<bool> alive) {
    for (int32_t poll = 1;; ++poll) {
        // Real time: a time scale of 0 (a paused game) must not hold the button in loading.
        co_yield engine::WaitForSecondsRealtime{CHECK_CACHE_STATE_TIMEOUT / CHECK_CACHE_STATE_COUNT};
        // The button may have been destroyed during the wait. The weak pointer is the coroutine's
        // own copy, so it has to be tested before any member is read.
        if (alive.expired() || !_bound.payload) co_return;
        const bool cached = AdSystemManager::IsCached(_bound.payload->adLocation);
        // Only the first look is reported, so one poll gives at most one fill result.
        if (poll == 1 && !_bound.payload->flurryName.empty())
            Flurry::LogEventWithAParameter("Attempt to fill " + _bound.payload->flurryName, "Result",
                                           cached ? "Fill" : "NoFill");
        if (cached) {
            // Cleared before SetState, which may autoplay and come back to Loading. StopPoll would
            // otherwise stop this very coroutine while it runs, and clearing afterwards would lose
            // the handle of the new poll.
            _bound.cacheCoroutine = {};
            SetState(VideoState::Ready);
            co_return;
        }
        // Gives up before the third look once the ad system says its priority lists for this
        // location have wrapped.
        if (AdSystemManager::HaveAllCachePoolPriorityListsWrapped(_bound.payload->adLocation) ||
            poll >= CHECK_CACHE_STATE_COUNT) {
            _bound.cacheCoroutine = {};
            SetState(VideoState::NoFill);
            co_return;
        }
    }
}

// Both flags are set before the state is looked at, because RefreshState and SetState depend on
// them. The offer's own callback runs whatever the state, so a tap while loading is reported too.
void RewardForVideoButton::OnClick() {
    _bound.buttonClicked = true;
    _bound.canAutoplay = true;
    if (!_bound.payload) return;
    if (_bound.payload->onButtonClicked) _bound.payload->onButtonClicked();
    switch (_bound.state) {
    case VideoState::NoFill:
        // Acts as the retry: a video cached by now makes the button Ready, and plays at once if
        // the offer plays on fill; otherwise a new poll starts.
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
    if (AdSystemManager::IsCached(_bound.payload->adLocation)) {
        // Uses up the remembered tap, so the next video to be cached waits for a new one.
        _bound.canAutoplay = false;
        AdTrackingSystemLogger::LogVideoAdButtonClick(_bound.payload->adLocation);
        Flurry::LogEventWithAParameter(FLURRY_EVENT, "Clicked", FlurryValue());
        AdSystemManager::Show(_bound.payload->adLocation, Payout());
    }
    // Without a video this starts the poll; the tap stays remembered.
    SetState(VideoState::Loading);
}

// The values are taken when the video starts, so binding another offer while it runs does not
// change what is paid.
std::function<void()> RewardForVideoButton::Payout() const {
    // Copies only: the video may end after the button is gone.
    return [onVideoWatched = _bound.payload->onVideoWatched, rewardType = _bound.payload->rewardType,
            upgradeType = _bound.payload->upgradeType, source = _bound.payload->unlockItemSource,
            amount = _bound.cachedRewardAmount] {
        if (onVideoWatched) onVideoWatched();
        // The watched callback has already run; an offer without a reward type just gets no
        // celebration.
        if (rewardType == CelebrationRewardType::_notset) return;
        // A value without a described name is passed on as its number.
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
        // Uses the enumerator's underlying number as the factor, so x3 and x4 must keep the values
        // 3 and 4; an amount of 5 under x3 then reads 15.
        SetText(_multiplierRewardLabel, std::to_string(static_cast<int32_t>(multiplier) * reward.amount));
        if (engine::ui::Sprite* sprite = _rewardSprite.get()) {
            std::string name;
            // A token's icon depends on its character. An unknown character, or one without a
            // token sprite, leaves the name empty.
            if (reward.rewardType == CelebrationRewardType::token) {
                const auto& characters = Characters::characterData();
                const auto entry = characters.find(reward.characterId);
                if (entry != characters.end()) name = entry->second.tokenSprite2dName.value_or("");
            } else {
                name = UI::Helpers::RewardToIcon::GetSpriteNameFromType(reward.rewardType, reward.upgradeType);
            }
            sprite->SetSpriteName(name);
            sprite->SetWidth(_rewardSpriteWidth);
            // Keeps the picture's proportions at the fixed width: at 32 wide, an atlas sprite of
            // 64 by 48 gives 32 * 48 / 64 = 24. The width test prevents a division by zero;
            // without an atlas sprite the height stays as it was.
            if (const engine::ui::AtlasSprite* atlas = sprite->atlasSprite(); atlas && atlas->width > 0)
                sprite->SetHeight(_rewardSpriteWidth * atlas->height / atlas->width);
        }
        // Last, because the label's text and the sprite's size have just changed.
        if (UI::Generic::Layout::Layout* row = _multiplierLayout.get()) row->Align();
        break;
    }
    }
    const char* name = boost::describe::enum_to_string(multiplier, nullptr);
    SetText(_bonusSticker, name ? name : std::to_string(static_cast<int32_t>(multiplier)));
}

// OnEnable and Init both call this; the guard keeps the second call from doubling every handler.
void RewardForVideoButton::Subscribe() {
    if (!_bound.connections.empty()) return;
    // Lets the button leave Loading without waiting for the next look of the poll.
    _bound.connections.Add(AdSystemManager::onCachedVideo.Subscribe(
        [this](const AdSystemManager::AdCacheSlotInfo*, bool, bool viewLimitReached) {
            SetState(viewLimitReached ? VideoState::NoFill : VideoState::Ready);
        }));
    _bound.connections.Add(AdSystemManager::onDismissedVideo.Subscribe(
        [this](const AdSystemManager::AdCacheSlotInfo*, const AdSystemManager::AdLocationInfo*) { RefreshState(); }));
    _bound.connections.Add(UIScreenController::OnApplicationResumed.Subscribe([this] {
        // Dropped before the refresh, which could otherwise find a cached video and start it just
        // because the player came back to the app.
        _bound.canAutoplay = false;
        RefreshState();
    }));
}

void RewardForVideoButton::Unsubscribe() {
    _bound.connections.Clear();
}
