// The screen controller's full-screen overlays (purchase, cloud save, ads, the
// step between ads, the video ad) and the tester markers.
#include "ui/framework/controller/UIScreenController.h"

#include "analytics/facade/Flurry.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/query/Readiness.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/logging/SDebug.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/scheduling/timers/Timer.h"
#include "game/run/Game.h"
#include "localization/Localized.h"
#include "startup/HouseKeeper.h"
#include "startup/hooks/HousekeepingOfferWall.h"
#include "startup/hooks/SocialLoginState.h"
#include "startup/records/Globals.h"
#include "storage/save/DebugSave.h"
#include "ui/framework/overlays/OverlayCaptions.h"

namespace {

using Tessal::Common::Utility::CoroutineUtil;
using VARNOK::Orvane::Game;

// How long each overlay stays after its trigger. The purchase, ads and video waits run in real
// time; the transition one uses the plain WaitForSeconds.
constexpr float kPurchaseOverlayHideSeconds = 2.0f;
constexpr float kAdsOverlayHideSeconds = 0.3f;
constexpr float kTransitionOverlaySeconds = 0.5f;
constexpr float kVideoOverlayInputSeconds = 4.0f;
// The same name must go to BeginTransition and EndTransition, or the two calls would not pair up.
constexpr std::string_view kTransitionName = "TransitionAdsOverlay";
constexpr std::string_view kVideoOverlayLockHolder = "VideoAdsOverlay";

// Asks for activeInHierarchy, so an overlay that is on under a parent that is off counts as
// hidden. An empty reference counts as hidden too.
bool Visible(const engine::Ref<engine::GameObject>& overlay) {
    const engine::GameObject* object = overlay.get();
    return object && object->activeInHierarchy();
}

// An empty reference is skipped without a word, which lets the callers below work in a scene that
// lacks some of the overlays.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// No game instance means no run, so the purchase overlay then handles the 3D camera as it does in
// the menus.
bool InRun() {
    const Game* game = Game::Instance();
    return game && game->IsInGame.Value();
}

using Localization::Localized;

} // namespace

// ---- purchase

void UIScreenController::ShowInAppPurchaseOverlay(std::string overlayText) {
    engine::GameObject* overlay = inAppPurchaseOverlay.get();
    if (!overlay) return;
    // The caption is set before the overlay goes on, so it does not open with the text of the
    // previous purchase.
    if (auto* caption = overlay->GetComponent<InAppPurchaseOverlay>()) caption->UpdateLabel(std::move(overlayText));
    overlay->SetActive(true);
    // Outside a run the 3D camera is switched off while the overlay is up, and
    // HideInAppPurchaseOverlay switches it on again. In a run the camera is left alone.
    if (!InRun())
        if (engine::Camera* camera = Camera3D.get()) camera->SetEnabled(false);
}

void UIScreenController::HideInAppPurchaseOverlay() {
    // Hiding does not ask whether the overlay was up: outside a run the camera is switched on in
    // either case.
    SetActive(inAppPurchaseOverlay, false);
    if (!InRun())
        if (engine::Camera* camera = Camera3D.get()) camera->SetEnabled(true);
}

void UIScreenController::DelayedHideInAppPurchaseOverlay() {
    // Starts no wait for an overlay that is already off, so no late hide hits one opened in the
    // meantime.
    if (!IsInAppPurchaseOverlayVisible()) return;
    CoroutineUtil::StartCoroutine(DelayedHideInAppPurchaseOverlayRoutine());
}

engine::Routine UIScreenController::DelayedHideInAppPurchaseOverlayRoutine() {
    // On the persistent runner: the controller may be gone by then.
    engine::Ref<UIScreenController> self(this);
    // After this wait the routine must not touch this or its members directly. It asks the
    // reference again, and a controller destroyed within the 2 seconds simply ends the routine.
    co_yield engine::WaitForSecondsRealtime{kPurchaseOverlayHideSeconds};
    if (UIScreenController* controller = self.get()) controller->HideInAppPurchaseOverlay();
}

bool UIScreenController::IsInAppPurchaseOverlayVisible() const {
    return Visible(inAppPurchaseOverlay);
}

// ---- cloud save

void UIScreenController::ShowCloudSaveOverlay(std::string overlayText) {
    engine::GameObject* overlay = cloudSaveOverlay.get();
    // Unlike the other overlays, a missing one is logged here, and no timeout is started for it.
    if (!overlay) {
        SDebug::LogError("Cloud Overlay missing! FIX REFERENCE", this);
        return;
    }
    if (auto* caption = overlay->GetComponent<CloudSaveOverlay>()) caption->UpdateLabel(std::move(overlayText));
    // The timeout below is the fallback when nobody calls HideCloudSaveOverlay. Its callback holds
    // the overlay's reference and not the controller, so it does not need the controller to be
    // alive.
    overlay->SetActive(true);
    // Neither a later show nor a hide cancels it.
    Tessal::Common::Timer::Timer::ExecuteWithDelay(CLOUD_OVERLAY_TIMEOUT_SECONDS,
                                                   [overlay = cloudSaveOverlay] { SetActive(overlay, false); });
}

void UIScreenController::HideCloudSaveOverlay() {
    SetActive(cloudSaveOverlay, false);
}

bool UIScreenController::IsCloudSaveOverlayVisible() const {
    return Visible(cloudSaveOverlay);
}

// ---- ads

void UIScreenController::ShowAdsOverlay() {
    SetActive(adsOverlay, true);
}

void UIScreenController::HideAdsOverlay() {
    // The overlay stays for another 0.3 seconds of real time, so a time scale of zero does not
    // keep it up.
    StartCoroutine(HideAdsOverlayWithDelay(kAdsOverlayHideSeconds));
}

engine::Routine UIScreenController::HideAdsOverlayWithDelay(float delay) {
    co_yield engine::WaitForSecondsRealtime{delay};
    SetActive(adsOverlay, false);
}

bool UIScreenController::IsAdsOverlayVisible() const {
    return Visible(adsOverlay);
}

// ---- between ads

void UIScreenController::ShowTransitionAdsOverlay() {
    // Without an overlay no transition is begun, so Readiness is not told of a step that shows
    // nothing.
    if (!transitionAdsOverlay) return;
    SetActive(transitionAdsOverlay, true);
    // Repeated shows count as one transition. Shown at 0 and again at 0.3 seconds, the overlay
    // begins one transition, goes off at 0.8 and ends that one.
    if (!_transitionCounted) {
        engine::ui::Readiness::BeginTransition(kTransitionName);
        _transitionCounted = true;
    }
    // The earlier hide is stopped so that the full delay counts from the latest show.
    if (_transitionAdsOverlayCoroutine) StopCoroutine(_transitionAdsOverlayCoroutine);
    _transitionAdsOverlayCoroutine = StartCoroutine(HideTransitionAdsOverlayWithDelay(kTransitionOverlaySeconds));
}

engine::Routine UIScreenController::HideTransitionAdsOverlayWithDelay(float delay) {
    co_yield engine::WaitForSeconds{delay};
    // The handle is emptied as soon as the wait is over, so a later show does not try to stop a
    // routine that has already run out.
    _transitionAdsOverlayCoroutine = {};
    SetActive(transitionAdsOverlay, false);
    // Ends the transition just when one was begun, and clears the flag so that the next show can
    // begin a new one.
    if (_transitionCounted) {
        engine::ui::Readiness::EndTransition(kTransitionName);
        _transitionCounted = false;
    }
}

bool UIScreenController::IsTransitionAdsOverlayVisible() const {
    return Visible(transitionAdsOverlay);
}

// ---- the video ad

void UIScreenController::ShowVideoAdsOverlay(std::string adCacheSlotId, std::string providerTier) {
    // The provider kept here is what HideVideoAdsOverlay reports when the overlay is closed by
    // hand. The location in that report comes from ShowVideoAdsTransitionOverlay and is not
    // touched here.
    _adCacheSlotInfo = std::move(adCacheSlotId);
    _provider = std::move(providerTier);
    SetupVideoAdsOverlay();
}

void UIScreenController::ShowVideoAdsTransitionOverlay(std::string adLocationId) {
    _adLocationInfo = std::move(adLocationId);
    SetupVideoAdsOverlay();
}

void UIScreenController::SetupVideoAdsOverlay() {
    SetActive(videoAdsOverlay, true);
    // Each setup starts closed to input: the flag and the close button stay off until
    // DelayInputOnOverlay turns them on 4 seconds later.
    _allowInputOnVideoAdsOverlay = false;
    SetActive(videoAdsOverlayCloseButton, false);
    if (engine::ui::Label* label = videoAdsOverlayLabel.get())
        label->SetText(Localized("AD_OVERLAY_LOADING"), "AD_OVERLAY_LOADING");
    // A second setup restarts the 4 seconds. Stopping the old routine also drops its input lock,
    // so one lock is held at a time, and the old routine can't open the new overlay early.
    if (_videoAdsOverlayInputCoroutine) CoroutineUtil::StopCoroutine(_videoAdsOverlayInputCoroutine);
    _videoAdsOverlayInputCoroutine = CoroutineUtil::StartCoroutine(DelayInputOnOverlay());
}

engine::Routine UIScreenController::DelayInputOnOverlay() {
    // On the persistent runner; the lock goes with the routine, also when it is stopped.
    engine::Ref<UIScreenController> self(this);
    engine::ui::Readiness::InputLock lock = engine::ui::Readiness::LockInput(std::string(kVideoOverlayLockHolder));
    co_yield engine::WaitForSecondsRealtime{kVideoOverlayInputSeconds};
    // Released before the controller is looked up, so input comes back even if the controller was
    // destroyed during the wait.
    lock.Release();
    UIScreenController* controller = self.get();
    if (!controller) co_return;
    // From here the routine has nothing left to stop, so the handle is emptied before the overlay
    // is opened to input.
    controller->_videoAdsOverlayInputCoroutine = {};
    controller->_allowInputOnVideoAdsOverlay = true;
    SetActive(controller->videoAdsOverlayCloseButton, true);
    if (engine::ui::Label* label = controller->videoAdsOverlayLabel.get())
        label->SetText(Localized("AD_OVERLAY_CANCEL"), "AD_OVERLAY_CANCEL");
}

void UIScreenController::HideVideoAdsOverlay(bool forceHide) {
    // An overlay that is off already has nothing to close.
    if (!IsVideoAdsOverlayVisible()) return;
    const bool allowed = _allowInputOnVideoAdsOverlay;
    // Three ways to close: the wait has passed, the debug skip is on, or the caller forces it.
    // With none of them the call leaves the overlay up, for instance 2 seconds after it was shown.
    if (allowed || Globals::DEBUG_SKIP_VIDEO_ADS || forceHide) {
        SetActive(videoAdsOverlayCloseButton, false);
        SetActive(videoAdsOverlay, false);
        // No lock may outlive the overlay it was for.
        if (_videoAdsOverlayInputCoroutine) {
            CoroutineUtil::StopCoroutine(_videoAdsOverlayInputCoroutine);
            _videoAdsOverlayInputCoroutine = {};
        }
    }
    // Past this point the close counts as made by hand. A forced close, or a debug skip before the
    // wait has passed, hides the overlay but sends no event and calls no listener.
    if (!allowed || forceHide) return;
    OrderedMap<std::string, std::string> parameters;
    parameters["Provider"] = _provider;
    parameters["Location"] = _adLocationInfo;
    Flurry::LogEventWithSeveralParameters("Manually closed ad overlay", parameters);
    HouseKeeper::TryRestoreSoundOptionAfterLostFocusIfNeeded();
    // Comes last, so listeners find the overlay off, the event logged and the sound option
    // handled.
    OnOverlayManuallyClosed.Invoke();
}

bool UIScreenController::IsVideoAdsOverlayVisible() const {
    return Visible(videoAdsOverlay);
}

void UIScreenController::ShowDiskSpaceErrorOverlay() {
    // The error borrows the video ad's overlay, so IsVideoAdsOverlayVisible and IsAnyOverlayActive
    // report it as well.
    SetActive(videoAdsOverlay, true);
    _allowInputOnVideoAdsOverlay = false;
    // The error stays until it is forced off: an ad's pending input enable must not
    // make it closable, nor keep input locked.
    if (_videoAdsOverlayInputCoroutine) {
        CoroutineUtil::StopCoroutine(_videoAdsOverlayInputCoroutine);
        _videoAdsOverlayInputCoroutine = {};
    }
}

// ---- any overlay and the tester markers

bool UIScreenController::IsAnyOverlayActive() const {
    if (IsTransitionAdsOverlayVisible() || IsVideoAdsOverlayVisible() || IsAdsOverlayVisible() ||
        IsInAppPurchaseOverlayVisible() || IsCloudSaveOverlayVisible())
        return true;
    // The offer wall and the Facebook login are not objects of this controller but count as
    // overlays too. A wall that is not there counts as inactive.
    if (IHousekeepingOfferWall* wall = HousekeepingOfferWall::instance(); wall && wall->isOfferwallActive())
        return true;
    return SocialLoginState::facebookIsLoggingIn();
}

void UIScreenController::EnableGeneralDebugLabelIfNeeded() {
    // The condition is passed on as the new state, so with either flag off this call also hides a
    // label that is up.
    SetActive(generalDebugLabel, Globals::DEBUG && Globals::DEBUG_ENABLE_WATERMARK);
}

void UIScreenController::ToggleDebugLabelIfNeeded() {
    // A visible label is always hidden; a hidden one comes back just when both debug flags allow
    // it.
    if (Visible(generalDebugLabel))
        SetActive(generalDebugLabel, false);
    else
        EnableGeneralDebugLabelIfNeeded();
}

void UIScreenController::EnableGeneralAdsSystemDisableIndicatorIfNeeded() {
    // Needs all three: a debug build flag, the ad system disabled in the debug save, and the
    // watermark flag. If one is missing the indicator is switched off.
    SetActive(_adsSystemDisableIndicator,
              Globals::DEBUG && DebugSave::disableAdSystem() && Globals::DEBUG_ENABLE_WATERMARK);
}
