/*
 * Switches the overlay objects and keeps the timers, the transition count and the input lock that
 * go with them in step. The transition and video overlays keep a handle to their pending routine,
 * so a new show replaces the old countdown. Both ways of showing a video ad store their ids and
 * meet in SetupVideoAdsOverlay, whose delayed routine sets the flag that HideVideoAdsOverlay
 * obeys. Some routines run on the owner and end with it; those on the persistent runner check that
 * the owner still exists before using members. OnOwnerDestroy must run while this object is alive,
 * because the count and the lock are held outside it.
 */
#include "ui/framework/controller/scene/ScreenOverlays.h"

#include "analytics/facade/Flurry.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Behaviour.h"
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
#include "storage/save/facades/DebugSave.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/overlays/OverlayCaptions.h"

namespace {

using Tessal::Common::Utility::CoroutineUtil;
using VARNOK::Orvane::Game;

constexpr float kPurchaseOverlayHideSeconds = 2.0f;
constexpr float kAdsOverlayHideSeconds = 0.3f;
constexpr float kTransitionOverlaySeconds = 0.5f;
constexpr float kVideoOverlayInputSeconds = 4.0f;
constexpr std::string_view kTransitionName = "TransitionAdsOverlay";
constexpr std::string_view kVideoOverlayLockHolder = "VideoAdsOverlay";

bool Visible(const engine::Ref<engine::GameObject>& overlay) {
    const engine::GameObject* object = overlay.get();
    // Tests the whole hierarchy: an overlay that is on under a parent that is off counts as not
    // visible, as does a missing one.
    return object && object->activeInHierarchy();
}

using refparts::SetActive;

bool InRun() {
    const Game* game = Game::Instance();
    // Without a game instance this is false, so the overlays behave as in the menus.
    return game && game->IsInGame.Value();
}

using Localization::Localized;

} // namespace

// ---- purchase

void ScreenOverlays::ShowInAppPurchaseOverlay(std::string overlayText) {
    engine::GameObject* overlay = inAppPurchaseOverlay.get();
    if (!overlay) return;
    // The caption is set before the overlay comes on, so the text of the previous purchase does
    // not show first.
    if (auto* caption = overlay->GetComponent<InAppPurchaseOverlay>()) caption->UpdateLabel(std::move(overlayText));
    overlay->SetActive(true);
    if (!InRun())
        if (engine::Camera* camera = Camera3D.get()) camera->SetEnabled(false);
}

void ScreenOverlays::HideInAppPurchaseOverlay() {
    SetActive(inAppPurchaseOverlay, false);
    // Counterpart of the show: in a run the camera was left alone and is left alone here too.
    if (!InRun())
        if (engine::Camera* camera = Camera3D.get()) camera->SetEnabled(true);
}

void ScreenOverlays::DelayedHideInAppPurchaseOverlay() {
    if (!IsInAppPurchaseOverlayVisible()) return;
    CoroutineUtil::StartCoroutine(DelayedHideInAppPurchaseOverlayRoutine());
}

engine::Routine ScreenOverlays::DelayedHideInAppPurchaseOverlayRoutine() {
    // On the persistent runner: the controller, and its overlays with it, may be gone by then.
    engine::Ref<engine::Behaviour> self(&m_owner);
    // Real time, so a paused game does not hold the overlay on screen.
    co_yield engine::WaitForSecondsRealtime{kPurchaseOverlayHideSeconds};
    if (self.get()) HideInAppPurchaseOverlay();
}

bool ScreenOverlays::IsInAppPurchaseOverlayVisible() const {
    return Visible(inAppPurchaseOverlay);
}

// ---- cloud save

void ScreenOverlays::ShowCloudSaveOverlay(std::string overlayText) {
    // A missing overlay is logged here, where the purchase overlay is skipped silently. The
    // timeout set below holds its own copy of the Ref and not this object, so it may fire after
    // the controller is gone.
    engine::GameObject* overlay = cloudSaveOverlay.get();
    if (!overlay) {
        SDebug::LogError("Cloud Overlay missing! FIX REFERENCE", &m_owner);
        return;
    }
    if (auto* caption = overlay->GetComponent<CloudSaveOverlay>()) caption->UpdateLabel(std::move(overlayText));
    overlay->SetActive(true);
    // Neither a later show nor a hide cancels it.
    Tessal::Common::Timer::Timer::ExecuteWithDelay(CLOUD_OVERLAY_TIMEOUT_SECONDS,
                                                   [overlay = cloudSaveOverlay] { SetActive(overlay, false); });
}

void ScreenOverlays::HideCloudSaveOverlay() {
    SetActive(cloudSaveOverlay, false);
}

bool ScreenOverlays::IsCloudSaveOverlayVisible() const {
    return Visible(cloudSaveOverlay);
}

// ---- ads

void ScreenOverlays::ShowAdsOverlay() {
    SetActive(adsOverlay, true);
}

void ScreenOverlays::HideAdsOverlay() {
    // The overlay still counts as visible for the 0.3 s until the routine switches it off.
    m_owner.StartCoroutine(HideAdsOverlayWithDelay(kAdsOverlayHideSeconds));
}

engine::Routine ScreenOverlays::HideAdsOverlayWithDelay(float delay) {
    co_yield engine::WaitForSecondsRealtime{delay};
    SetActive(adsOverlay, false);
}

bool ScreenOverlays::IsAdsOverlayVisible() const {
    return Visible(adsOverlay);
}

// ---- between ads

void ScreenOverlays::ShowTransitionAdsOverlay() {
    // Leaves before the transition is counted: without an overlay no transition is begun, and none
    // is left to end.
    if (!transitionAdsOverlay) return;
    SetActive(transitionAdsOverlay, true);
    // Repeated shows share one begun transition, since the hide routine that ends it runs to its
    // end once.
    if (!_transitionCounted) {
        engine::ui::Readiness::BeginTransition(kTransitionName);
        _transitionCounted = true;
    }
    // Restarts the countdown from the latest show: shows at 0 s and 0.3 s hide the overlay at 0.8
    // s, not at 0.5 s.
    if (_transitionAdsOverlayCoroutine) m_owner.StopCoroutine(_transitionAdsOverlayCoroutine);
    _transitionAdsOverlayCoroutine =
        m_owner.StartCoroutine(HideTransitionAdsOverlayWithDelay(kTransitionOverlaySeconds));
}

engine::Routine ScreenOverlays::HideTransitionAdsOverlayWithDelay(float delay) {
    co_yield engine::WaitForSeconds{delay};
    // Cleared first, so that a later show does not try to stop a routine that has already
    // finished.
    _transitionAdsOverlayCoroutine = {};
    SetActive(transitionAdsOverlay, false);
    if (_transitionCounted) {
        engine::ui::Readiness::EndTransition(kTransitionName);
        _transitionCounted = false;
    }
}

bool ScreenOverlays::IsTransitionAdsOverlayVisible() const {
    return Visible(transitionAdsOverlay);
}

// ---- the video ad

void ScreenOverlays::ShowVideoAdsOverlay(std::string adCacheSlotId, std::string providerTier) {
    // The location is left as the last transition overlay set it, or "undetermined" before the
    // first; the report on a manual close combines it with this provider.
    _adCacheSlotInfo = std::move(adCacheSlotId);
    _provider = std::move(providerTier);
    SetupVideoAdsOverlay();
}

void ScreenOverlays::ShowVideoAdsTransitionOverlay(std::string adLocationId) {
    _adLocationInfo = std::move(adLocationId);
    SetupVideoAdsOverlay();
}

void ScreenOverlays::SetupVideoAdsOverlay() {
    SetActive(videoAdsOverlay, true);
    // Closed to input again on each setup, because the flag may still be true from the previous
    // ad.
    _allowInputOnVideoAdsOverlay = false;
    SetActive(videoAdsOverlayCloseButton, false);
    if (engine::ui::Label* label = videoAdsOverlayLabel.get())
        label->SetText(Localized("AD_OVERLAY_LOADING"), "AD_OVERLAY_LOADING");
    // Stopping the earlier routine also gives up its lock, and the wait starts anew: a setup at 0
    // s and another at 3 s make the overlay closable at 7 s.
    if (_videoAdsOverlayInputCoroutine) CoroutineUtil::StopCoroutine(_videoAdsOverlayInputCoroutine);
    _videoAdsOverlayInputCoroutine = CoroutineUtil::StartCoroutine(DelayInputOnOverlay());
}

engine::Routine ScreenOverlays::DelayInputOnOverlay() {
    // On the persistent runner; the lock goes with the routine, also when it is stopped.
    engine::Ref<engine::Behaviour> self(&m_owner);
    engine::ui::Readiness::InputLock lock = engine::ui::Readiness::LockInput(std::string(kVideoOverlayLockHolder));
    co_yield engine::WaitForSecondsRealtime{kVideoOverlayInputSeconds};
    // Released ahead of the owner check, so input returns even when the controller has gone, and
    // before the close button appears, so the button can be used at once.
    lock.Release();
    if (!self.get()) co_return;
    // The routine is about to end by itself; an empty handle tells HideVideoAdsOverlay and the
    // next setup that there is nothing to stop.
    _videoAdsOverlayInputCoroutine = {};
    _allowInputOnVideoAdsOverlay = true;
    SetActive(videoAdsOverlayCloseButton, true);
    if (engine::ui::Label* label = videoAdsOverlayLabel.get())
        label->SetText(Localized("AD_OVERLAY_CANCEL"), "AD_OVERLAY_CANCEL");
}

void ScreenOverlays::HideVideoAdsOverlay(bool forceHide) {
    // An overlay that is off already has nothing to close.
    if (!IsVideoAdsOverlayVisible()) return;
    const bool allowed = _allowInputOnVideoAdsOverlay;
    // Three ways to close: the input delay has passed, the debug skip is on, or the caller forces
    // it. With none of them the call changes nothing and the countdown goes on.
    if (allowed || Globals::DEBUG_SKIP_VIDEO_ADS || forceHide) {
        SetActive(videoAdsOverlayCloseButton, false);
        SetActive(videoAdsOverlay, false);
        // No lock may outlive the overlay it was for.
        if (_videoAdsOverlayInputCoroutine) {
            CoroutineUtil::StopCoroutine(_videoAdsOverlayInputCoroutine);
            _videoAdsOverlayInputCoroutine = {};
        }
    }
    // Only an unforced close after the delay counts as manual. A forced close, or a debug skip
    // during the first 4 s, switches the overlay off without the event, the sound restore or the
    // notification.
    if (!allowed || forceHide) return;
    OrderedMap<std::string, std::string> parameters;
    parameters["Provider"] = _provider;
    parameters["Location"] = _adLocationInfo;
    Flurry::LogEventWithSeveralParameters("Manually closed ad overlay", parameters);
    HouseKeeper::TryRestoreSoundOptionAfterLostFocusIfNeeded();
    // Invoked last, when the overlay is off and its routine stopped, so listeners that query the
    // overlay find it closed.
    m_overlayManuallyClosed.Invoke();
}

bool ScreenOverlays::IsVideoAdsOverlayVisible() const {
    return Visible(videoAdsOverlay);
}

void ScreenOverlays::ShowDiskSpaceErrorOverlay() {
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

bool ScreenOverlays::IsAnyOverlayActive() const {
    if (IsTransitionAdsOverlayVisible() || IsVideoAdsOverlayVisible() || IsAdsOverlayVisible() ||
        IsInAppPurchaseOverlayVisible() || IsCloudSaveOverlayVisible())
        return true;
    // The offer wall and a running Facebook login are not overlays of this class but count as one
    // here; the wall may be absent and is checked for null.
    if (IHousekeepingOfferWall* wall = HousekeepingOfferWall::instance(); wall && wall->isOfferwallActive())
        return true;
    return SocialLoginState::facebookIsLoggingIn();
}

void ScreenOverlays::EnableGeneralDebugLabelIfNeeded() {
    // Sets the state both ways: with either flag off, a label that was on is switched off.
    SetActive(generalDebugLabel, Globals::DEBUG && Globals::DEBUG_ENABLE_WATERMARK);
}

// Switching on still goes through the debug flags, so with them off this can just hide the label.
void ScreenOverlays::ToggleDebugLabelIfNeeded() {
    if (Visible(generalDebugLabel))
        SetActive(generalDebugLabel, false);
    else
        EnableGeneralDebugLabelIfNeeded();
}

void ScreenOverlays::EnableGeneralAdsSystemDisableIndicatorIfNeeded() {
    SetActive(_adsSystemDisableIndicator,
              Globals::DEBUG && DebugSave::disableAdSystem() && Globals::DEBUG_ENABLE_WATERMARK);
}

void ScreenOverlays::OnOwnerDestroy() {
    // The hide routine that would end the transition runs on the owner and goes with it, so an
    // open transition has to be ended here.
    if (_transitionCounted) {
        engine::ui::Readiness::EndTransition(kTransitionName);
        _transitionCounted = false;
    }
    // This routine lives on the persistent runner and would otherwise keep input locked for the
    // rest of its 4 s. The delayed purchase hide needs no stop, as it checks the owner itself.
    if (_videoAdsOverlayInputCoroutine) CoroutineUtil::StopCoroutine(_videoAdsOverlayInputCoroutine);
}
