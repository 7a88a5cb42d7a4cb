#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"
#include "foundation/Event.h"

#include <string>
#include <string_view>

// The screen controller's full-screen overlays, blockers of the scene that the
// store (purchase), the cloud save and the ad system (ads, the step between ads,
// the video ad) switch on and off, and the two tester markers. The video-ad overlay
// locks input and hides its close button for its first seconds. Part of
// UIScreenController; main thread only.

// The controller's overlay scene values, under the controller's names.
struct ScreenOverlayScene {
    const engine::Ref<engine::GameObject>& inAppPurchaseOverlay;
    const engine::Ref<engine::GameObject>& cloudSaveOverlay;
    const engine::Ref<engine::GameObject>& adsOverlay;
    const engine::Ref<engine::GameObject>& transitionAdsOverlay;
    const engine::Ref<engine::GameObject>& videoAdsOverlay;
    const engine::Ref<engine::GameObject>& videoAdsOverlayCloseButton;
    const engine::Ref<engine::ui::Label>& videoAdsOverlayLabel;
    const engine::Ref<engine::GameObject>& generalDebugLabel;
    const engine::Ref<engine::GameObject>& _adsSystemDisableIndicator;
    // The 3D menu camera, off under the purchase overlay outside a run.
    const engine::Ref<engine::Camera>& Camera3D;
};

class ScreenOverlays : private ScreenOverlayScene {
public:
    static constexpr float CLOUD_OVERLAY_TIMEOUT_SECONDS = 20.0f;
    // The ad system's id of no cache slot and of no location.
    static constexpr std::string_view UNDETERMINED_AD_ID = "undetermined";

    // The owner runs the overlays' timers and is named in their errors.
    ScreenOverlays(engine::Behaviour& owner, const ScreenOverlayScene& scene, Event<>& overlayManuallyClosed)
        : ScreenOverlayScene(scene), m_owner(owner), m_overlayManuallyClosed(overlayManuallyClosed) {}
    ScreenOverlays(const ScreenOverlays&) = delete;
    ScreenOverlays& operator=(const ScreenOverlays&) = delete;

    void ShowInAppPurchaseOverlay(std::string overlayText);
    void HideInAppPurchaseOverlay();
    void DelayedHideInAppPurchaseOverlay();
    bool IsInAppPurchaseOverlayVisible() const;
    void ShowCloudSaveOverlay(std::string overlayText);
    void HideCloudSaveOverlay();
    bool IsCloudSaveOverlayVisible() const;
    void ShowAdsOverlay();
    void HideAdsOverlay();
    engine::Routine HideAdsOverlayWithDelay(float delay);
    bool IsAdsOverlayVisible() const;
    void ShowTransitionAdsOverlay();
    engine::Routine HideTransitionAdsOverlayWithDelay(float delay);
    bool IsTransitionAdsOverlayVisible() const;
    void ShowVideoAdsOverlay(std::string adCacheSlotId, std::string providerTier);
    void ShowVideoAdsTransitionOverlay(std::string adLocationId);
    void SetupVideoAdsOverlay();
    engine::Routine DelayInputOnOverlay();
    void HideVideoAdsOverlay(bool forceHide);
    bool IsVideoAdsOverlayVisible() const;
    bool allowInputOnVideoAdsOverlay() const { return _allowInputOnVideoAdsOverlay; }
    void ShowDiskSpaceErrorOverlay();
    bool IsAnyOverlayActive() const;
    void EnableGeneralDebugLabelIfNeeded();
    void ToggleDebugLabelIfNeeded();
    void EnableGeneralAdsSystemDisableIndicatorIfNeeded();
    // The between-ads transition no longer counted, the video overlay's input lock released.
    void OnOwnerDestroy();

private:
    engine::Routine DelayedHideInAppPurchaseOverlayRoutine();

    engine::Behaviour& m_owner;
    Event<>& m_overlayManuallyClosed;
    engine::RoutineHandle _transitionAdsOverlayCoroutine;
    engine::RoutineHandle _videoAdsOverlayInputCoroutine;
    bool _allowInputOnVideoAdsOverlay = true;
    std::string _provider;
    std::string _adCacheSlotInfo{UNDETERMINED_AD_ID};
    std::string _adLocationInfo{UNDETERMINED_AD_ID};
    bool _transitionCounted = false;
};
