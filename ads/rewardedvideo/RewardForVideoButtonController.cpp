/*
 * Drives a rewarded-video button as a small state machine: RefreshState asks the ad system whether
 * a video is cached, and SetState tells the owner which look to show, logs it and starts the poll
 * when loading. The poll, the ad events and the app's return to the foreground all feed back into
 * SetState. A tap on a ready button moves it to loading and shows the video with a self-contained
 * payout callback. The owner must set its look callbacks before Init, which already reports the
 * first state; empty ones are skipped.
 */
#include "ads/rewardedvideo/RewardForVideoButtonController.h"

#include "ads/rewardedvideo/hooks/RewardedVideoScreens.h"
#include "ads/setup/AdSystemEventLogger.h"
#include "ads/setup/AdSystemManager.h"
#include "analytics/facade/Flurry.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "progression/rewards/RewardManager.h"
#include "ui/framework/controller/UIScreenController.h"

#include <boost/describe/enum_to_string.hpp>

namespace {

using Tessal::Common::JsonUtil::AdTrackingSystemLogger;
using Tessal::Common::Utility::CoroutineUtil;
using UI::Screens::RewardManagement::CelebrationReward;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::CelebrationRewardType;

// A value with no described name is written as its number, so that the analytics text is never
// empty.
template <class E>
std::string NameOf(E value) {
    const char* name = boost::describe::enum_to_string(value, nullptr);
    return name ? name : std::to_string(static_cast<int32_t>(value));
}

} // namespace

RewardForVideoButtonController::RewardForVideoButtonController(const VideoButtonPayload& payload)
    : _payload(payload), _cachedRewardAmount(payload.RewardAmount()) {}

// The event handlers hold a bare this, so their connections must not outlive the controller.
RewardForVideoButtonController::~RewardForVideoButtonController() {
    StopPoll();
    Unsubscribe();
}

// A power-up offer is named by its upgrade, as in "hoverboard;3", since the reward type alone
// would read the same for each power-up.
std::string RewardForVideoButtonController::FlurryValue(const VideoButtonPayload& payload, int32_t amount) {
    const std::string type =
        payload.rewardType == CelebrationRewardType::powerup ? NameOf(payload.upgradeType) : NameOf(payload.rewardType);
    return type + ";" + std::to_string(amount);
}

// The state starts as NoFill and RefreshState yields only Ready or Loading, so the first call is a
// real change and reaches the owner. A later OnEnable finds the subscriptions in place and adds
// none.
void RewardForVideoButtonController::Init() {
    RefreshState();
    Subscribe();
}

void RewardForVideoButtonController::OnEnable() {
    Subscribe();
    RefreshState();
}

void RewardForVideoButtonController::OnDisable() {
    AdTrackingSystemLogger::LogAttemptToShowButtonFlow(_payload.adLocation, _state == VideoState::Ready);
    StopPoll();
    Unsubscribe();
}

void RewardForVideoButtonController::RefreshState() {
    SetState(AdSystemManager::IsCached(_payload.adLocation) ? VideoState::Ready : VideoState::Loading);
}

void RewardForVideoButtonController::SetState(VideoState state) {
    // Repeated events with the same outcome stop here, so they neither log again nor start a
    // second poll.
    if (state == _state) return;
    // Stored before the owner's callback runs, so that state() read from inside it gives the new
    // value.
    _state = state;
    switch (state) {
    case VideoState::Ready:
        if (setButtonToActiveState) setButtonToActiveState();
        AdTrackingSystemLogger::LogAttemptToShowButtonFlow(_payload.adLocation, true);
        // Logged at each entry into Ready, so a button that goes through loading and back counts
        // as shown again.
        Flurry::LogEventWithAParameter(FLURRY_EVENT, "Shown", FlurryValue(_payload, _cachedRewardAmount));
        break;
    case VideoState::Loading:
        if (setButtonToLoadingState) setButtonToLoadingState();
        StopPoll();
        _cacheCoroutine = CoroutineUtil::StartCoroutine(Poll(_alive));
        break;
    case VideoState::NoFill:
        if (setButtonToInactiveState) setButtonToInactiveState();
        AdTrackingSystemLogger::LogAttemptToShowButtonFlow(_payload.adLocation, "NoFillButtonTimeout");
        Flurry::LogEventWithAParameter(FLURRY_EVENT, "NoFill", FlurryValue(_payload, _cachedRewardAmount));
        break;
    }
}

void RewardForVideoButtonController::StopPoll() {
    if (_cacheCoroutine) CoroutineUtil::StopCoroutine(_cacheCoroutine);
    _cacheCoroutine = {};
}

// Looks up to three times, 10 / 3 or about 3.3 s apart, and so gives up after roughly 10 s. The
// weak pointer is held in the routine's own frame and is tested after each wait, before any member
// is touched.
engine::Routine RewardForVideoButtonController::Poll(std::weak_ptr<bool> alive) {
    for (int32_t poll = 1;; ++poll) {
        // Real time: a time scale of 0 (a paused game) must not hold the button in loading.
        co_yield engine::WaitForSecondsRealtime{CHECK_CACHE_STATE_TIMEOUT / CHECK_CACHE_STATE_COUNT};
        if (alive.expired()) co_return;
        const bool cached = AdSystemManager::IsCached(_payload.adLocation);
        // Only the first look is reported, once per poll and only for offers that have a name for
        // it.
        if (poll == 1 && !_payload.flurryName.empty())
            Flurry::LogEventWithAParameter("Attempt to fill " + _payload.flurryName, "Result",
                                           cached ? "Fill" : "NoFill");
        if (cached) {
            // Cleared before SetState, because the owner's callback may start a new poll whose
            // handle must not be overwritten, and because this routine is ending by itself.
            _cacheCoroutine = {};
            SetState(VideoState::Ready);
            co_return;
        }
        // Once the ad system has gone through its priority lists for this location, waiting longer
        // is pointless, so this can end the poll at the first look.
        if (AdSystemManager::HaveAllCachePoolPriorityListsWrapped(_payload.adLocation) ||
            poll >= CHECK_CACHE_STATE_COUNT) {
            _cacheCoroutine = {};
            SetState(VideoState::NoFill);
            co_return;
        }
    }
}

void RewardForVideoButtonController::OnClick() {
    switch (_state) {
    case VideoState::NoFill:
        // A tap on a button without a video is a retry: it turns ready if something has been
        // cached since, or else starts a fresh round of polling.
        RefreshState();
        break;
    case VideoState::Ready: {
        const bool cached = AdSystemManager::IsCached(_payload.adLocation);
        // Leaving Ready before Show makes a second tap fall into the Loading case, which does
        // nothing. If the video has gone from the cache meanwhile, the same step starts the search
        // for another.
        SetState(VideoState::Loading);
        if (cached) {
            AdTrackingSystemLogger::LogVideoAdButtonClick(_payload.adLocation);
            Flurry::LogEventWithAParameter(FLURRY_EVENT, "Clicked", FlurryValue(_payload, _cachedRewardAmount));
            AdSystemManager::Show(_payload.adLocation, Payout());
        }
        break;
    }
    case VideoState::Loading:
        break;
    }
}

std::function<void()> RewardForVideoButtonController::Payout() const {
    // Copies only: the video may end after the screen that offered it is gone.
    return
        [onVideoWatched = _payload.onVideoWatched, isAvailable = _payload.isAvailable, rewardType = _payload.rewardType,
         upgradeType = _payload.upgradeType, source = _payload.unlockItemSource, amount = _cachedRewardAmount] {
            // Runs first, as it may use up a charge that the isAvailable test at the end looks at:
            // when the last charge goes, the free stuff screen is asked to update. An offer
            // without that test asks each time.
            if (onVideoWatched) onVideoWatched();
            if (rewardType != CelebrationRewardType::_notset) {
                auto reward = std::make_shared<CelebrationReward>();
                reward->CelebrationRewardOrigin = CelebrationRewardOrigin::UnlockItem;
                reward->rewardType = rewardType;
                reward->upgradeType = upgradeType;
                // The amount read at construction, so the player gets what the button offered even
                // if the payload would now answer differently.
                reward->amount = amount;
                reward->unlockItemSource = source;
                reward->varnokAnalyticsSourceMetaOrNull = NameOf(source);
                RewardManager::AddRewardToUnlock(reward);
                // The reward is already queued by now, so a missing screen controller costs only
                // the popup.
                if (UIScreenController* screens = UIScreenController::Instance()) screens->PushCelebrationPopup();
            }
            if (!isAvailable || !isAvailable()) RewardedVideoScreens::RequestFreeStuffScreenUpdate();
        };
}

void RewardForVideoButtonController::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    _connections.push_back(AdSystemManager::onCachedVideo.Subscribe(
        [this](const AdSystemManager::AdCacheSlotInfo*, bool, bool viewLimitReached) {
            SetState(viewLimitReached ? VideoState::NoFill : VideoState::Ready);
        }));
    _connections.push_back(AdSystemManager::onDismissedVideo.Subscribe(
        [this](const AdSystemManager::AdCacheSlotInfo*, const AdSystemManager::AdLocationInfo*) { RefreshState(); }));
    _connections.push_back(
        AdSystemManager::onFailedToCacheVideo.Subscribe([this](const AdSystemManager::AdCacheSlotInfo*) {
            // A failed fetch ends the wait of a loading button, but does not take a video away
            // from a ready one.
            if (_state == VideoState::Loading) SetState(VideoState::NoFill);
        }));
    _connections.push_back(AdSystemManager::onFinishedWatchingVideo.Subscribe(
        [this](const AdSystemManager::AdCacheSlotInfo*, const AdSystemManager::AdLocationInfo*) { RefreshState(); }));
    _connections.push_back(UIScreenController::OnApplicationResumed.Subscribe([this] { RefreshState(); }));
}

void RewardForVideoButtonController::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    _connections.clear();
}
