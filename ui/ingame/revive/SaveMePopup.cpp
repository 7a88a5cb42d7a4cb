/*
 * Presents the revive offer and turns the player's answer into calls on SaveMeManager, Revive or
 * the store. Init fills in the texts and parts that stay the same, then Show resets shared
 * SaveMeManager flags, subscribes to the video hooks and starts the clock coroutine. The clock
 * running out, the back key and the cancel button can all end in CloseSaveMe, while the two offer
 * buttons lead to a video or to ReviveWithKeys. The flags are static and also used by
 * SaveMeVideoPopup, so they outlive one showing. Hide has to drop the subscriptions and stop the
 * clock.
 */
#include "ui/ingame/revive/SaveMePopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/revive/Revive.h"
#include "game/run/InputManager.h"
#include "localization/Localized.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/MissionTarget.h"
#include "storage/save/facades/InventorySave.h"
#include "store/purchase/PurchaseHandler.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/hooks/ReviveVideos.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/ingame/hud/IngameScreen.h"
#include "ui/ingame/revive/SaveMeManager.h"
#include "ui/rewards/videobutton/VideoButtonLooks.h"

#include <string>

namespace {

// How long the drained clock stays on screen before the offer is declined.
constexpr float kEmptyClockSeconds = 0.2f;

// Can be null, so callers check the result before they use it.
UIScreenController* Controller() {
    return UIScreenController::Instance();
}

void LogError(std::string_view text) {
    engine::Debug::LogError(std::string("[SaveMePopup] ") + std::string(text));
}

} // namespace

void SaveMeAnimateClock::FillSpriteAmount(float amount) {
    if (engine::ui::Sprite* sprite = clockSprite.get()) sprite->SetFillAmount(amount);
}

ENGINE_REMAP_REFERENCES(SaveMeAnimateClock, engine::Behaviour)

SaveMePopup::SaveMePopup(const SaveMePopup& other)
    : UIPopup(other), _saveMeAnimateClock(other._saveMeAnimateClock), _saveMeButtonLabel(other._saveMeButtonLabel),
      _keyCostLabel(other._keyCostLabel), _keyHorizontalLayout(other._keyHorizontalLayout),
      _freeLabel(other._freeLabel), _bgFill(other._bgFill), _buttonLayout(other._buttonLayout),
      _watchAdButton(other._watchAdButton), _keyButton(other._keyButton),
      _animatedTVIconContainer(other._animatedTVIconContainer), _animatedTVIconPrefab(other._animatedTVIconPrefab) {}

ENGINE_REMAP_REFERENCES(SaveMePopup, UIPopup)

void SaveMePopup::Init() {
    if (engine::ui::Label* label = _saveMeButtonLabel.get()) {
        label->SetText(Localization::Localized("SAVE_ME_POPUP_BUTTON_LABEL"));
        label->SetColor(UI::ColorData::instance().midnight);
    }
    if (engine::ui::Label* label = _freeLabel.get()) label->SetText(Localization::Localized("FREE"));
    // Read once: the clock keeps the length it had when the popup was first loaded.
    _timeOutAnimationDuration = SaveMeManager::GetTimeOutAnimationDuration();
    CreateTVIcon();
    CreateCoinbox();
}

void SaveMePopup::CreateTVIcon() {
    videobutton::MakeTVIcon(_animatedTVIconPrefab.get(), _animatedTVIconContainer.get());
}

// The popup count goes up before the event is logged, so "Count" already includes this showing.
void SaveMePopup::Show() {
    SaveMeManager::IncrementSaveMePopupCountInCurrentRun();
    Flurry::Parameters shown;
    shown["Video status"] = SaveMeManager::GetVideoStatus();
    shown["Count"] = std::to_string(SaveMeManager::saveMePopupCountInCurrentRun());
    Flurry::LogEventWithSeveralParameters("Save Me shown", shown);
    StartCountdown();
    UIScreenController* controller = Controller();
    IngameScreen* hud = IngameScreen::instance();
    // The else branch also takes a missing controller and another screen on top. The offer goes on
    // in each of these cases, only the pause button is left as it was.
    if (controller && hud && controller->GetTopScreenName() == UIScreens::INGAME_SCREEN)
        hud->SetPauseButtonVisibility(false);
    else
        LogError("IngameScreen == NULL");
    // The handlers capture this, so their connections are kept in members and last from Show to
    // Hide.
    _videoFailed = ReviveVideos::onShowVideoFailure.Subscribe([this] { OnShowVideoFailure(); });
    _overlayClosed = ReviveVideos::onVideoOverlayClosed.Subscribe([this] { OnVideoOverlayClosed(); });
    _applicationResumed = UIScreenController::OnApplicationResumed.Subscribe([this] { UpdateButtonStates(); });
    if (engine::ui::Label* cost = _keyCostLabel.get())
        cost->SetText(std::to_string(SaveMeManager::GetNumberOfKeysToSaveMe()));
    if (UI::Generic::Layout::Layout* layout = _keyHorizontalLayout.get()) layout->Align();
    SaveMeManager::adsFailed = false;
    SaveMeManager::revivedWithAds = false;
    SaveMeManager::adsNotAvailable = SaveMeManager::IsReviveWithAdsAvailable();
    SaveMeManager::videoIsPlaying = false;
    UpdateButtonStates();
}

void SaveMePopup::Hide() {
    _videoFailed = {};
    _overlayClosed = {};
    _applicationResumed = {};
    StopClock();
}

// Ignored while a video overlay is visible. Unlike the cancel button, the back key declines at
// once, even in the clock's first second.
void SaveMePopup::BackButtonPressed() {
    if (!ReviveVideos::IsVideoOverlayVisible()) SaveMeCancelButton::CloseSaveMe();
}

// Called by Show and again when the application resumes, because a video may have become available
// or gone away in between.
void SaveMePopup::UpdateButtonStates() {
    const bool video = SaveMeManager::IsReviveWithAdsAvailable();
    const bool introOnly = SaveMeManager::IsOnlyIntroductionVideosAllowed();
    if (SaveMeManager::HasNotReachedMaxNumberOfTimesToReviveWithAdsInCurrentRun())
        ReviveVideos::LogAttemptToShowButton();
    if (engine::GameObject* button = _watchAdButton.get()) button->SetActive(video);
    if (engine::GameObject* button = _keyButton.get()) button->SetActive(!introOnly);
    if (UI::Generic::Layout::Layout* layout = _buttonLayout.get()) layout->Align();
    engine::ui::Widget* fill = _bgFill.get();
    if (!fill) return;
    // The background shrinks by the room of each hidden button: 233 with both, 233 - 76 = 157
    // without the video button, 233 - 62 = 171 without the keys button and 95 with neither.
    int32_t height = BACKGROUND_DEFAULT_HEIGHT;
    if (!video) height -= VIDEO_BUTTON_HEIGHT;
    if (introOnly) height -= KEY_BUTTON_HEIGHT;
    fill->SetHeight(height);
    // The coinbox hangs on the background, so it has to be placed again after the height has
    // changed. The offsets are those given in CreateCoinbox.
    if (engine::GameObject* coinbox = _coinboxInstance.get()) UpdateCoinboxPosition(coinbox, fill, 25.0f, 4.0f, 0.0f);
}

void SaveMePopup::StartCountdown() {
    // Two running coroutines would both lower animTimeLeft and drain the clock at double speed.
    StopClock();
    _countdownCoroutine = StartCoroutine(StartClockAnimation());
}

// Does nothing when no countdown is running. The time left and the clock face stay as they were.
void SaveMePopup::StopClock() {
    if (_countdownCoroutine == engine::RoutineHandle{}) return;
    StopCoroutine(_countdownCoroutine);
    _countdownCoroutine = {};
}

// Lowers animTimeLeft once per frame and declines the offer at the end. With a length of 8 seconds
// the clock is half full at 4, empty at 0, and the offer closes once the time left reaches -0.2.
engine::Routine SaveMePopup::StartClockAnimation() {
    animTimeLeft = _timeOutAnimationDuration;
    while (animTimeLeft > -kEmptyClockSeconds) {
        // A length of zero or less would make the division meaningless, so the clock then simply
        // shows empty.
        const float fill = _timeOutAnimationDuration > 0.0f ? animTimeLeft / _timeOutAnimationDuration : 0.0f;
        if (SaveMeAnimateClock* clock = _saveMeAnimateClock.get())
            clock->FillSpriteAmount(engine::Mathf::Clamp01(fill));
        animTimeLeft -= engine::Time::deltaTime();
        co_yield {};
    }
    // Cleared before closing, so that a StopClock reached through Hide does not try to stop the
    // coroutine that is still running this line.
    _countdownCoroutine = {};
    SaveMeCancelButton::CloseSaveMe();
}

// With a cached video it is played over this popup. Without one, the always-on button swaps this
// popup for the one that waits for a video, and otherwise the tap does nothing and the clock runs
// on.
void SaveMePopup::OnWatchAdClicked() {
    if (SaveMeManager::isRevivalVideoCached()) {
        SaveMeManager::PostSaveMeClickEvent(SaveMeManager::ClickAction::WatchAd);
        SaveMeManager::revivedWithAds = true;
        ReviveVideos::LogButtonClick();
        // A clock left running would decline the revive while the video plays.
        StopClock();
        // Set before the request: a video that ends at once clears it again.
        SaveMeManager::videoIsPlaying = true;
        // The callback captures nothing and passes the popup by name, so it does not depend on
        // this object still being there.
        ReviveVideos::Show([] { SaveMeManager::OnFinishedWatchingVideo(std::string(UIScreens::SAVE_ME_POPUP)); });
        return;
    }
    if (!SaveMeManager::buttonAlwaysOnEnabled()) return;
    if (UIScreenController* controller = Controller()) {
        controller->ClosePopup(UIScreens::SAVE_ME_POPUP);
        controller->PushPopup(UIScreens::SAVE_ME_VIDEO_POPUP);
    }
}

void SaveMePopup::OnSpendKeysClicked() {
    SaveMeManager::PostSaveMeClickEvent(SaveMeManager::ClickAction::SpendKeys);
    ReviveWithKeys();
}

void SaveMePopup::ReviveWithKeys() {
    // The tap that revives is no jump or roll of the run it revives.
    using VARNOK::Orvane::Inputs::InputManager;
    if (InputManager::IsInstantiated()) InputManager::Instance()->SetWasButtonClicked(true);
    // Read once, so that the check, the deduction and the mission progress all use the same price.
    const int32_t price = SaveMeManager::GetNumberOfKeysToSaveMe();
    UIScreenController* controller = Controller();
    // Short of keys, nothing is deducted and nobody is revived here. The store gets the full
    // price, not the gap: with 3 keys and a price of 4 it is passed 4. Holding exactly the price
    // is enough to revive.
    if (InventorySave::keys() < price) {
        SaveMeManager::isPurchaseMadeFromIngame = true;
        SaveMeManager::isPurchaseRunningIngame = true;
        if (controller) controller->ClosePopup();
        PurchaseHandler::Instance().PurchaseKeysIfNeeded(price);
        return;
    }
    InventorySave::DecreaseKeys(price, "Revive", "N/A");
    if (InventorySave::keys() < 0) InventorySave::IncreaseKeys(-InventorySave::keys(), "Revive");
    SaveMeManager::IncrementNumberOfUsedKeys(SaveMeManager::ClickAction::SpendKeys);
    SaveMeManager::isPurchaseMadeFromIngame = false;
    SaveMeManager::isPurchaseRunningIngame = false;
    MissionsManager::Instance().PlayerDidThis(MissionTarget::SpendKeys, price, -1);
    SaveMeManager::RevivePlayer();
    if (controller) controller->CloseActivePopups(UIScreens::SAVE_ME_POPUP);
}

// The failure handler does not look at the ad location: the ad system raises it
// only for the video this offer asked for.
void SaveMePopup::OnShowVideoFailure() {
    // Set before the call, so the flag is already up when SaveMeManager handles the end of the
    // video.
    SaveMeManager::adsFailed = true;
    SaveMeManager::OnFinishedWatchingVideo(std::string(UIScreens::SAVE_ME_POPUP));
}

void SaveMePopup::OnVideoOverlayClosed() {
    SaveMeManager::adsFailed = true;
    SaveMeManager::OnFinishedWatchingVideo(std::string(UIScreens::SAVE_ME_POPUP));
}

// Builds the coinbox once; a further call finds the instance and returns. The copy constructor
// leaves _coinboxInstance out, so a copied popup starts without one and makes its own.
void SaveMePopup::CreateCoinbox() {
    engine::ui::Widget* fill = _bgFill.get();
    if (!fill || _coinboxInstance.get()) return;
    _coinboxInstance = InitializeCoinbox(fill, false, false, true, 25.0f, 4.0f, 0.0f);
}

void SaveMeCancelButton::OnClick() {
    SaveMePopup* popup = _saveMePopup.get();
    if (!popup) return;
    // While a video is marked as playing, the first tap only clears the mark and restarts the
    // clock. Declining then takes another tap after the clock has run for a second.
    if (SaveMeManager::videoIsPlaying) {
        SaveMeManager::videoIsPlaying = false;
        popup->StartCountdown();
        return;
    }
    // A tap in the clock's first second is taken as a slip.
    if (popup->animTimeLeft < SaveMeManager::GetTimeOutAnimationDuration() - 1.0f) CloseSaveMe();
}

// Static, so the clock, the back key and the cancel button share one way out. The two steps are
// independent: without a controller the skip is still sent to Revive.
void SaveMeCancelButton::CloseSaveMe() {
    if (UIScreenController* controller = Controller()) controller->CloseActivePopups(UIScreens::SAVE_ME_POPUP);
    if (Revive* revive = Revive::Instance()) revive->SendSkipRevive();
}

ENGINE_REMAP_REFERENCES(SaveMeCancelButton, engine::Behaviour)
