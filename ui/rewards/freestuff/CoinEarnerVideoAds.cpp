/*
 * Runs the daily video button: which prize it shows, whether a video can be watched and what a
 * click does. Init and OnEnable set up the prize before they refresh the button, because the ready
 * state logs the prize it is shown with. Ad system events and the return to the app lead back to
 * SetButtonState, which switches the look between the three states. Its loading state starts a
 * cache check that ends in ready or no video. What is made at run time sits in _shown, and the
 * event subscriptions are dropped while the button is disabled.
 */
#include "ui/rewards/freestuff/CoinEarnerVideoAds.h"

#include "ads/rewardedvideo/QuickVideoButtonHelper.h"
#include "ads/rewardedvideo/VideoAdPrizeManager.h"
#include "ads/setup/AdLocations.h"
#include "ads/setup/AdSystemEventLogger.h"
#include "ads/setup/AdSystemManager.h"
#include "analytics/facade/Flurry.h"
#include "engine/animation/Animation.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "localization/Localized.h"
#include "progression/freecoins/PlayerEarnCoins.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/rewards/RefParts.h"

namespace {

using Tessal::Common::JsonUtil::AdTrackingSystemLogger;
using Tessal::Common::Utility::CoroutineUtil;

// The cache queries and the ad tracking calls below share this one location, so they speak of the
// same videos.
const AdLocations::AdLocationInfo* Location() {
    return AdLocations::EARN_COINS_VIDEOS();
}

using Localization::Localized;

void SetText(const engine::Ref<engine::ui::Label>& label, std::string_view key) {
    if (engine::ui::Label* l = label.get()) l->SetText(Localized(key));
}

using rewards::SetActive;
using rewards::SetColor;
using rewards::SetColors;
using rewards::SetGradient;

// Takes 0xRRGGBB and makes it opaque. The casts keep the low eight bits of each shift, so 0xFF8401
// gives 255, 132 and 1.
engine::Color Rgb(uint32_t hex) {
    return engine::Color32{static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8), static_cast<uint8_t>(hex),
                           255};
}

bool HasNetwork() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

const char* StateName(CoinEarnerVideoAds::ButtonState state) {
    switch (state) {
    case CoinEarnerVideoAds::ButtonState::Loading:
        return "Loading";
    case CoinEarnerVideoAds::ButtonState::NoVideo:
        return "NoVideo";
    case CoinEarnerVideoAds::ButtonState::VideoReady:
        return "VideoReady";
    }
    return "Loading";
}

} // namespace

void CoinEarnerVideoAds::OnInstantiated(const engine::CloneMap& map) {
    engine::Behaviour::OnInstantiated(map);
    engine::RemapReferences(map, *this);
    // The prize icon setups remap their own icons.
    for (EarnCoinButtonPrizeIconSetup& setup : _prizeIconSetups)
        setup.Remap(map);
}

void CoinEarnerVideoAds::VisitReferences(engine::ReferenceVisitor& visitor) const {
    engine::Behaviour::VisitReferences(visitor);
    engine::VisitListedReferences(visitor, *this);
}

// Works once; later calls return at once. Before it has run, OnEnable subscribes but leaves the
// icons and the button alone, since hasPrizeIcons and initialized are still false.
void CoinEarnerVideoAds::Init() {
    if (_shown.initialized) return;
    _shown.prizeIcons.clear();
    _shown.hasPrizeIcons = true;
    ApplyBaseLook();
    SetPrizeIconState();
    SubscribeToEvents();
    RefreshButton();
    _shown.initialized = true;
}

void CoinEarnerVideoAds::ApplyBaseLook() {
    SetGradient(_backgroundSprite, Rgb(0xFF8401), Rgb(0xFFCC00));
    SetGradient(_outlineSprite, Rgb(0xD66200), Rgb(0xED9300));
    SetColor(_glowSprite, Rgb(0xFFF285));
    const UI::ColorData& palette = UI::ColorData::instance();
    SetColors(_title, palette.mahogany, Rgb(0xFFC680));
    SetColors(_description, engine::Color::white(), palette.shadow);
    SetText(_title, "FREE_STUFF_DAILY_VIDEO");
    SetText(_description, "FREE_STUFF_DAILY_VIDEO_DESC");
    SetText(_buttonText, "FREE_STUFF_WATCH_VIDEO");
    if (UI::Generic::Layout::Layout* layout = _buttonLayout.get()) layout->Align(false);
}

// Grows the list up to the index, so asking for index 2 on an empty list adds three entries.
// Without a template or a prize content the entry is stored as null and the result is null, so
// callers must accept that.
engine::ui::Sprite* CoinEarnerVideoAds::PrizeIcon(size_t index) {
    while (_shown.prizeIcons.size() <= index) {
        engine::ui::Sprite* icon = nullptr;
        if (engine::ui::Sprite* original = _iconTemplate.get(); original && _prizeContent) {
            engine::GameObject* copy = engine::Instantiate(original->gameObject(), _prizeContent->transform());
            copy->SetActive(true);
            icon = copy->GetComponent<engine::ui::Sprite>();
            if (icon) icon->SetDepth(_prizeIconDepth);
        }
        _shown.prizeIcons.emplace_back(icon);
    }
    return _shown.prizeIcons[index].get();
}

// Asks for the current prize again and rebuilds what shows it. It may run many times: the star and
// the icon copies are made once and reused.
void CoinEarnerVideoAds::SetPrizeIconState() {
    _shown.currentVideoAdPrize = VideoAdPrizeManager::instance().GetVideoAdPrize();
    const std::vector<EarnCoinButtonPrizeIconSetup*> setups =
        PrizeIconSetup::GetPrizeIconSetupsWithTypeAndDeactivateTheRest(_prizeIconSetups,
                                                                       _shown.currentVideoAdPrize->prizeType);
    if (!_shown.star && _starTemplate && _prizeContent)
        _shown.star =
            engine::Ref<engine::GameObject>(engine::Instantiate(_starTemplate.get(), _prizeContent->transform()));
    if (engine::GameObject* star = _shown.star.get()) {
        star->SetActive(true);
        // The first matching setup places the star; with no match it stays where it was.
        if (!setups.empty()) star->transform()->SetLocalPosition(setups.front()->starPosition());
    }
    // Setup i gets icon i, and the sprite is handed over before Setup runs.
    for (size_t i = 0; i < setups.size(); ++i) {
        setups[i]->SetIconSprite(PrizeIcon(i));
        setups[i]->Setup(false);
    }
    _shown.runAnimations = true;
    // A routine from an earlier call is stopped first, or two of them would play the same star.
    if (_shown.starRoutine) StopCoroutine(_shown.starRoutine);
    _shown.starRoutine = StartCoroutine(StarRoutine());
}

// Plays the animations on the star's direct children. With a pause of 2 s they start at about 1.6,
// 3.6 and 5.6 s. Clearing runAnimations doesn't cut a wait short; the loop ends when it next
// wakes.
engine::Routine CoinEarnerVideoAds::StarRoutine() {
    co_yield engine::WaitForSeconds{1.6f};
    while (_shown.runAnimations) {
        if (engine::GameObject* star = _shown.star.get()) {
            engine::Transform* t = star->transform();
            for (int32_t i = 0; i < t->childCount(); ++i)
                if (auto* animation = t->GetChild(i)->gameObject()->GetComponent<engine::Animation>())
                    animation->Play();
        }
        co_yield engine::WaitForSeconds{_starAnimationPause};
    }
}

void CoinEarnerVideoAds::RefreshButton() {
    SetButtonState(AdSystemManager::IsCached(Location()) ? ButtonState::VideoReady : ButtonState::Loading);
}

// Setting the same state again is not skipped: Loading starts its check afresh and VideoReady logs
// the button as shown once more.
void CoinEarnerVideoAds::SetButtonState(ButtonState state) {
    // Dropped while hidden: the next enabling refreshes.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    _shown.currentButtonState = state;
    if (UIButtonOverlayOff* look = _buttonOverlayController.get()) {
        if (state == ButtonState::VideoReady)
            look->GoToNormalState();
        else
            look->GoToNotAvailableState();
    }
    SetActive(_loadingSprite, state == ButtonState::Loading);
    SetActive(_noConnectionSprite, state == ButtonState::NoVideo);
    SetActive(_tvObject, state == ButtonState::VideoReady);
    switch (state) {
    case ButtonState::Loading:
        SetText(_buttonText, "EARN_COINS_LOADING");
        // A check left over from an earlier Loading would keep its own count and could end this
        // one too soon.
        StopCacheCheck();
        // The check runs on CoroutineUtil, not on this behaviour, so it gets a weak liveness token
        // to notice that the button is gone.
        _shown.checkCacheState = CoroutineUtil::StartCoroutine(CheckCacheState(_shown.alive));
        break;
    case ButtonState::NoVideo:
        // With a network the video failed to load; without one the text names the connection as
        // the cause.
        SetText(_buttonText, HasNetwork() ? "EARN_COINS_LOADING_FAILED" : "FREE_STUFF_NO_CONNECTION");
        AdTrackingSystemLogger::LogAttemptToShowButtonFlow(Location(), "NoFillButtonTimeout");
        break;
    case ButtonState::VideoReady:
        SetText(_buttonText, "FREE_STUFF_WATCH_VIDEO");
        AdTrackingSystemLogger::LogAttemptToShowButtonFlow(Location(), true);
        break;
    }
    // The button text has just changed, so the row is laid out again around its new width.
    if (UI::Generic::Layout::Layout* layout = _buttonLayout.get()) layout->Align(false);
    if (state == ButtonState::VideoReady) LogButtonShown();
}

void CoinEarnerVideoAds::StopCacheCheck() {
    if (_shown.checkCacheState) CoroutineUtil::StopCoroutine(_shown.checkCacheState);
    _shown.checkCacheState = {};
}

// Needs the token by value: it is tested after each wait, before any member is touched, because
// the button may have been destroyed in between.
engine::Routine CoinEarnerVideoAds::CheckCacheState(std::weak_ptr<bool> alive) {
    for (int32_t count = 0;;) {
        // Real time: a paused game must not hold the button in loading.
        co_yield engine::WaitForSecondsRealtime{CHECK_CACHE_STATE_TIMEOUT / CHECK_CACHE_STATE_COUNT};
        if (alive.expired()) co_return;
        // The cache is asked before the count, so a video that arrives during the last wait still
        // makes the button ready.
        if (AdSystemManager::IsCached(Location())) {
            // The handle is dropped before the state changes, so that StopCacheCheck finds nothing
            // to stop while this routine is finishing by itself.
            _shown.checkCacheState = {};
            SetButtonState(ButtonState::VideoReady);
            co_return;
        }
        // The count goes up only when the lists have not all wrapped; it reaches 3 after the third
        // wait, about 10 s in.
        if (AdSystemManager::HaveAllCachePoolPriorityListsWrapped(Location()) || ++count >= CHECK_CACHE_STATE_COUNT) {
            _shown.checkCacheState = {};
            SetButtonState(ButtonState::NoVideo);
            co_return;
        }
    }
}

void CoinEarnerVideoAds::LogButtonShown() {
    if (_shown.currentVideoAdPrize)
        QuickVideoButtonHelper::LogButtonShown(EVENT_BUTTON_SHOWN, *_shown.currentVideoAdPrize);
}

void CoinEarnerVideoAds::OnClick() {
    switch (_shown.currentButtonState) {
    case ButtonState::VideoReady: {
        // The cached video may have gone since the state was set. The click then only refreshes
        // the button and starts nothing.
        if (!AdSystemManager::IsCached(Location())) {
            RefreshButton();
            return;
        }
        AdTrackingSystemLogger::LogVideoAdButtonClick(Location());
        // Loading is set before the video is triggered, so a second click lands in the Loading
        // case and does nothing.
        SetButtonState(ButtonState::Loading);
        const std::string prize = _shown.currentVideoAdPrize ? _shown.currentVideoAdPrize->AsString() : std::string();
        Flurry::LogEventWithAParameter("Video Ads button clicked", "State;Reward", std::string("VideoReady;") + prize);
        PlayerEarnCoins::Trigger(EARN_CURRENCY_PROFILE_INDEX);
        // The star routine ends at its next check; a finished video starts it again through
        // SetPrizeIconState.
        _shown.runAnimations = false;
        break;
    }
    case ButtonState::NoVideo:
        Flurry::LogEventWithAParameter("Video Ads button clicked", "State;Reward",
                                       std::string(StateName(ButtonState::NoVideo)) + ";No Reward");
        // A click without a video is a retry: it leads to ready if one is cached by now, otherwise
        // to a new loading check.
        RefreshButton();
        break;
    case ButtonState::Loading:
        break;
    }
}

// Events were not heard while the button was disabled, so the prize and the cache state are read
// anew here.
void CoinEarnerVideoAds::OnEnable() {
    SubscribeToEvents();
    if (_shown.hasPrizeIcons) SetPrizeIconState();
    if (_shown.initialized) RefreshButton();
}

void CoinEarnerVideoAds::OnDisable() {
    AdTrackingSystemLogger::LogAttemptToShowButtonFlow(Location(),
                                                       _shown.currentButtonState == ButtonState::VideoReady);
    UnsubscribeFromEvents();
    StopCacheCheck();
    _shown.runAnimations = false;
}

void CoinEarnerVideoAds::OnDestroy() {
    UnsubscribeFromEvents();
    StopCacheCheck();
}

void CoinEarnerVideoAds::SubscribeToEvents() {
    // Init and OnEnable both come here; without this guard each event would be handled twice.
    if (!_shown.connections.empty()) return;
    _shown.connections.Add(UIScreenController::OnApplicationResumed.Subscribe([this] { RefreshButton(); }));
    _shown.connections.Add(AdSystemManager::onFinishedWatchingVideo.Subscribe(
        [this](const AdSystemManager::AdCacheSlotInfo*, const AdSystemManager::AdLocationInfo*) {
            // The prize goes first, so that a button that is ready again logs the next prize and
            // not the one just watched.
            SetPrizeIconState();
            RefreshButton();
        }));
    _shown.connections.Add(AdSystemManager::onCachedVideo.Subscribe(
        [this](const AdSystemManager::AdCacheSlotInfo*, bool, bool viewLimitReached) {
            // SetButtonState stops a check only on Loading. Left running, the check would set the
            // state a second time after this event.
            StopCacheCheck();
            // A reached view limit counts as no video, even though one was cached.
            SetButtonState(viewLimitReached ? ButtonState::NoVideo : ButtonState::VideoReady);
        }));
    _shown.connections.Add(AdSystemManager::onDismissedVideo.Subscribe(
        [this](const AdSystemManager::AdCacheSlotInfo*, const AdSystemManager::AdLocationInfo*) { RefreshButton(); }));
    _shown.connections.Add(AdSystemManager::onFailedToCacheVideo.Subscribe(
        [this](const AdSystemManager::AdCacheSlotInfo*) { RefreshButton(); }));
}

void CoinEarnerVideoAds::UnsubscribeFromEvents() {
    // Emptying the list also lets SubscribeToEvents pass its guard the next time.
    _shown.connections.Clear();
}
