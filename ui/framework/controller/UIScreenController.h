#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "progression/records/CelebrationReward.h"
#include "storage/save/AppRefresh.h"
#include "store/records/InAppItemModel.h"
#include "ui/framework/controller/ApplicationFocus.h"
#include "ui/framework/controller/queues/CelebrationRequests.h"
#include "ui/framework/controller/queues/PopupQueue.h"
#include "ui/framework/controller/queues/ScreenStack.h"
#include "ui/framework/controller/queues/SlideInQueue.h"
#include "ui/framework/controller/scene/CollectText.h"
#include "ui/framework/controller/scene/MenuCameras.h"
#include "ui/framework/controller/scene/ScreenOverlays.h"
#include "ui/framework/slideins/SlideIn.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The one owner of every screen and popup. Screens and popups are addressed by
// their registry name only (ui/framework/screens/UIScreens.h): the first use of a
// name loads its template ("Prefabs/Screens/" or "Prefabs/Popups/" + name) into
// the cache, one instance per name, hidden until shown; instances are then only
// shown and hidden. The controller keeps the screen stack (the last name is the
// screen the player sees under any popup; a name is in it at most once), the
// popup queue (PopupQueue), the menu background behind every screen but the front
// screen and the run's, the top bar, the menu cameras and the back key.
//
// Its static events are raised synchronously; a handler may change the stack or
// the queue, and the operation goes on with what it left. Every screen change is
// also told to the lower libraries' notices (the character presentation, the
// awards, the automation runner), whose headers say what they hear.
//
// Banners (slide-ins) and in-run messages each wait in a queue of their own and
// show one at a time: a banner, or the message label, tells the controller when the
// next may come. Overlays are full-screen blockers of the scene that the store, the
// cloud save and the ad system switch on and off through the controller. The
// controller turns the application's pause and focus into its own events (and a
// pause screen on returning to a run), and tears its screens and banners down
// before an app-wide refresh and rebuilds them after it.
//
// Each of those jobs is a part it owns and calls: ScreenStack, PopupQueue,
// SlideInQueue, MenuCameras, ApplicationFocus, ScreenOverlays, CelebrationRequests
// and CollectText; the controller keeps the navigation rules, the background, the
// top bar, the back key, the messages, its own banners and the refresh, and its
// public calls forward to the parts.
//
// Created with the game scene; after Start the main-menu routine waits for the
// loading scene's hand-over and shows "FrontScreen". Per frame: the back key; at
// the end of each frame, the resume rule. Main thread only.

class ITopBar;
class UIScreen;
class UISlideIn;

class UIScreenController : public engine::Behaviour,
                           private ScreenStack::Host,
                           private PopupQueue::Host,
                           private ApplicationFocus::Host {
public:
    static constexpr std::string_view SCREEN_RESOURCE_PATH = ScreenStack::kScreenResourcePath;
    static constexpr std::string_view POPUP_RESOURCE_PATH = ScreenStack::kPopupResourcePath;
    // The top bar's template, when the scene names none.
    static constexpr std::string_view TOP_BAR_TEMPLATE = "Prefabs/UI/TopBar";
    // Shown without the menu background (and so with the world camera on).
    static constexpr std::array<std::string_view, 2> _screenNamesWithoutBackground{"FrontScreen", "IngameUI"};
    // Screens under which the social-login payout waits.
    static constexpr std::array<std::string_view, 1> PAYOUT_DISALLOWED_SCREENS{"IngameUI"};
    static inline const engine::Vector3 popupDefaultPosition{-70.0f, -25.0f, 0.0f};

    // ---- scene values (set where the scene is built, never by the controller)
    engine::Ref<engine::GameObject> _backgroundLayer;
    engine::Ref<engine::GameObject> _screenLayer;
    engine::Ref<engine::GameObject> _popupLayer;
    engine::Ref<engine::GameObject> _topLayer;
    engine::Ref<engine::GameObject> _overlayLayer;
    engine::Ref<engine::Transform> _topBarContainer;
    // Its root carries the ITopBar component.
    engine::Ref<engine::GameObject> _topBarPrefab;
    engine::Ref<engine::Camera> Camera3D;
    engine::Ref<engine::Camera> CameraOverlay2dClipping;
    engine::Ref<engine::Camera> CameraOverlay2d;
    engine::Ref<engine::Camera> CameraCelebration;
    engine::Ref<engine::Camera> Camera2DNormal;
    engine::Ref<engine::Camera> Camera3DOverlay;
    engine::Ref<engine::Camera> Camera3DClip;
    engine::Ref<engine::ui::Root> root;
    // The 3D menu models whose idles stop under popups.
    engine::Ref<engine::GameObject> MenuElements3D;
    bool LoadMenuOnStart = false;
    // The full-screen overlays and the tester markers (set where the scene is built).
    engine::Ref<engine::GameObject> inAppPurchaseOverlay;
    engine::Ref<engine::GameObject> cloudSaveOverlay;
    engine::Ref<engine::GameObject> adsOverlay;
    engine::Ref<engine::GameObject> transitionAdsOverlay;
    engine::Ref<engine::GameObject> videoAdsOverlay;
    engine::Ref<engine::GameObject> videoAdsOverlayCloseButton;
    engine::Ref<engine::ui::Label> videoAdsOverlayLabel;
    engine::Ref<engine::GameObject> generalDebugLabel;
    engine::Ref<engine::GameObject> _adsSystemDisableIndicator;
    // The world camera; the run's follow camera, taken when first needed, when unset.
    engine::Ref<engine::Camera> mainCamera;

    // Carried for the tournament's reward flow.
    bool justPaidOutZurEra = false;
    // On the next popup removal the remaining queue is set aside.
    bool doSaveAndDelayRemainingPopups = false;
    // Swallows the next last-popup-closed event.
    bool ignoreLastPopupClosed = false;

    // After the background is set, before the top bar or the screen changes.
    static inline Event<const std::string&> OnWillShowScreen;
    // Right after OnWillShowScreen; the controller's own menu cameras hear it first.
    static inline Event<const std::string&> OnWillNavigateToScreen;
    // A screen was shown, a popup became the one shown, or the last popup closed
    // (then the top screen's name, empty with no screen).
    static inline Event<const std::string&> OnChangedScreen;
    static inline Event<const std::string&> OnNavigatedToScreen;
    // At the end of every next-popup step; empty when no popup is queued.
    static inline Event<const std::string&> OnPopupShown;
    static inline Event<const std::string&> OnPopupClosed;
    static inline Event<> OnLastPopupClosed;
    // Once, when the controller is created.
    static inline Event<> OnAwake;
    // The menu models' anchors: false while a popup covers the menu, true again
    // when none does (the menu model controller switches its anchors, the board
    // preview resets its teleport effect).
    static inline Event<bool> OnModelAnchorsActivated;

    UIScreenController();
    ~UIScreenController() override;

    // The scene's controller, found and kept on first use; none before one exists.
    static UIScreenController* Instance();
    static bool IsInstanced();
    // Whether the scene's controller shows a popup; none shows none.
    static bool PopupShowing();

    // ---- the screen stack
    // Counts the page for the A/B statistics, then the push rules.
    void PushScreen(std::string_view screenName);
    // Replaces the top screen.
    void SwitchScreen(std::string_view screenName);
    // Pops the top screen without the screen events.
    void BackToPreviousScreen();
    void BackToPrevious() { BackToPreviousScreen(); }
    // Leaves a run (when there is one) for the main menu.
    void GoToMainMenuFromGame();
    // The game-over screen after a run; nothing while it is on top.
    void GameOverTriggered();
    // Starts the main-menu routine: "FrontScreen" once the loading scene has handed over.
    void ShowMainMenu();
    // The last entry of the stack; empty when the stack is.
    std::string GetTopScreenName() const { return _screens.TopName(); }
    std::string GetTopScreenFlurryName() const;
    UIScreen* GetScreenFromCache(std::string_view screenName) const { return _screens.Get(screenName); }
    int32_t GetAmountOfCachedScreens() const { return _screens.CachedCount(); }
    const std::vector<std::string>& screenStack() const { return _screens.names(); }
    // Loads the top bar when there is none.
    ITopBar* topBar();
    engine::GameObject* popupLayer() const { return _popupLayer.get(); }
    void LoadTopBar();
    // Reports the social-network login to the missions once.
    void FacebookLogIn(bool loggedIn);
    bool hasShownFrontScreenBefore() const { return _hasShownFrontScreenBefore; }

    // Stack helpers: the last entry (Pop removes it), the first (Dequeue removes
    // it); the empty text for an empty list.
    static std::string Peek(const std::vector<std::string>& list) { return ScreenStack::Peek(list); }
    static std::string Pop(std::vector<std::string>& list) { return ScreenStack::Pop(list); }
    static std::string QueuePeek(const std::vector<std::string>& list) { return ScreenStack::QueuePeek(list); }
    static std::string Dequeue(std::vector<std::string>& list) { return ScreenStack::Dequeue(list); }

    // ---- the popup queue (PopupQueue)
    void QueuePopup(std::string_view popupName) { _popups.QueuePopup(popupName); }
    void PushPopup(std::string_view popupName) { _popups.PushPopup(popupName); }
    void QueuePopupRightAfterCurrentActivePopup(std::string_view popupName) {
        _popups.QueuePopupRightAfterCurrentActivePopup(popupName);
    }
    void RemovePopup(std::string_view popupName) { _popups.RemovePopup(popupName); }
    void ClosePopup() { _popups.RemovePopup({}); }
    void ClosePopup(std::string_view popupName) { _popups.RemovePopup(popupName); }
    void CloseActivePopups(std::string_view popupToStopAt) { _popups.CloseActivePopups(popupToStopAt); }
    void CloseAllPopups() { _popups.CloseAllPopups(); }
    void DebugCloseAllPopups() { _popups.DebugCloseAllPopups(); }
    void SaveAndDelayPopups() { _popups.SaveAndDelayPopups(); }
    void RequeueDelayedPopups() { _popups.RequeueDelayedPopups(); }
    void PushCelebrationPopup() { _popups.PushCelebrationPopup(); }
    bool IsCelebrationPopupBlocked() const { return _popups.IsCelebrationPopupBlocked(); }
    bool isShowingPopup() const { return !_popups.IsPopupQueueEmpty(); }
    std::string GetCurrentPopupName() const { return _popups.GetCurrentPopupName(); }
    bool IsPopupQueueEmpty() const { return _popups.IsPopupQueueEmpty(); }
    bool IsPopupInQueue(std::string_view popupName) const { return _popups.IsPopupInQueue(popupName); }
    bool IsPopupInQueue(std::span<const std::string> popupNames) const { return _popups.IsPopupInQueue(popupNames); }
    void ActivateModelAnchors(bool active) { _popups.ActivateModelAnchors(active); }
    const std::vector<std::string>& popupQueue() const { return _popups.queue(); }
    const std::vector<std::string>& delayedPopups() const { return _popups.delayedPopups(); }
    // Holds the social-login payout until a screen other than the run's is on top.
    static void QueueFacebookPayoutPopup();

    // ---- menu cameras and camera operations
    void SetMenuCamerasEnabled(bool state) { _cameras.SetMenuCamerasEnabled(state); }
    void OnWillNavigateToScreenHandler(const std::string& screen) { _cameras.OnWillNavigateToScreen(screen); }
    static void SetViewportRectXForCamera(engine::Camera* camera, float x) {
        MenuCameras::SetViewportRectXForCamera(camera, x);
    }
    static void SetViewportRectYForCamera(engine::Camera* camera, float y) {
        MenuCameras::SetViewportRectYForCamera(camera, y);
    }
    static void SetViewportRectWidthForCamera(engine::Camera* camera, float width) {
        MenuCameras::SetViewportRectWidthForCamera(camera, width);
    }
    static void SetViewportRectHeightForCamera(engine::Camera* camera, float height) {
        MenuCameras::SetViewportRectHeightForCamera(camera, height);
    }
    // Has the camera's screen clipping narrow it again, to a popup's width or a
    // screen's; nothing for a camera without one.
    static void RecalculateViewportRectForClipCamera(engine::Camera* camera, bool popupSizedClip) {
        MenuCameras::RecalculateViewportRectForClipCamera(camera, popupSizedClip);
    }
    static void SetCameraToOrtographic(engine::Camera* camera, bool isOrtographic) {
        MenuCameras::SetCameraToOrtographic(camera, isOrtographic);
    }
    // The vertical field of view at which a perspective camera shows a UI plane of
    // the designed width at the distance; an orthographic one is left alone.
    static void CalculateCameraFieldOfView(engine::Camera* camera, float designedScreenWidth, float distanceToUI) {
        MenuCameras::CalculateCameraFieldOfView(camera, designedScreenWidth, distanceToUI);
    }
    // (90, -60, 0), lowered by the top safe-area band.
    static engine::Vector3 screenDefaultPosition() { return MenuCameras::screenDefaultPosition(); }

    // ---- slide-ins and messages
    // Kinds of which at most one request waits.
    static constexpr std::array<SlideInType, 1> _uniqueSlideInTypes = SlideInQueue::kUniqueSlideInTypes;
    // Scene values: the floating collect text's font (the toolkit's default when
    // unset) and the object of the in-run message label (IMessageLabel).
    std::shared_ptr<const engine::ui::Font> FloatingTextFont;
    engine::Ref<engine::GameObject> messageHelper;
    // The coin and key offers on sale, for the purchase banners.
    std::vector<InAppItemModel> coinAndKeyOffers;
    // A banner started showing the request (after its set-up and sound).
    static inline Event<const SlideIn&> OnSlideInShown;

    // Dropped while the age gate waits for an answer, and when its kind is unique
    // and one of that kind waits already; otherwise queued, and shown at once when
    // no banner is up and banners are allowed.
    void QueueSlideIn(SlideIn slideIn) { _slideIns.QueueSlideIn(std::move(slideIn)); }
    // A request of that kind whose text has the room of a banner shown before.
    SlideIn NewSlideIn(SlideInType type) { return _slideIns.NewSlideIn(type); }
    void QueueErrorMessageSlidein(std::string_view message) { _slideIns.QueueErrorMessageSlidein(message); }
    // The next request, whatever is up; nothing without one.
    void ShowSlideIn() { _slideIns.ShowSlideIn(); }
    // A banner has left the screen: the next may come.
    void ReadyForNextSlide() { _slideIns.ReadyForNextSlide(); }
    // Banners allowed again, and the next shown unless a banner is up.
    void PrepareSlideIns() { _slideIns.PrepareSlideIns(); }
    // One banner of each kept class, once; each switched on for two frames.
    void PreloadAllSlideIn() { _slideIns.PreloadAllSlideIn(); }
    // The templates a run's end brings up (the game-over screen, the celebration popup)
    // built, copied switched off (a copy is no cached screen until the first game over
    // sets it up; the game-over screen's is woken and put back to sleep at once, within
    // the call) and the shipped atlases read, while the loading screen shows: the first
    // game over's frame takes the copies.
    void PrepareRunEndAssets();
    // Waiting requests dropped, every banner destroyed (made again by the next preload).
    void ClearSlideIns() { _slideIns.ClearSlideIns(); }
    // The banner that shows the kind; none for no kind, or before the preload.
    UISlideIn* GetCachedSlideIn(SlideInType slideType) const { return _slideIns.GetCachedSlideIn(slideType); }
    bool UniqueAlreadyInQueue(SlideInType type) const { return _slideIns.UniqueAlreadyInQueue(type); }
    // The coin prize of the daily word's next coin banner.
    void SetCoinRewardAmount(int32_t coins) { _slideIns.SetCoinRewardAmount(coins); }
    // A new banner of class T under the overlay layer, kept with the others; none
    // when the banners' asset lacks the class.
    template <class T>
    T* InstantiateSlideIn() {
        return _slideIns.InstantiateSlideIn<T>();
    }
    const std::vector<SlideIn>& slideInQueue() const { return _slideIns.queue(); }
    bool slideInActive() const { return _slideIns.active(); }
    bool allowShowingSlideIns() const { return _slideIns.allowShowing(); }
    size_t slideInCount() const { return _slideIns.count(); }

    // First in, first out, through the message label; queueing also starts a
    // waiting banner when none is up.
    void QueueMessage(std::string_view message);
    void ReadyForNextMessage();
    const std::deque<std::string>& messageQueue() const { return _messageQueue; }
    bool messageShowing() const { return _messageShowing; }

    // A label that fades in at the world point, rises 50 units and fades out, on
    // game time (it stands still while the game is paused).
    void SpawnCollectText(engine::Vector3 startPosition, std::string text) {
        _collectText.SpawnCollectText(startPosition, std::move(text));
    }
    // From its alpha now to toAlpha, by frame time / duration a frame (game time);
    // it ends on the frame after reaching the target.
    engine::Routine AnimateAlpha(engine::Ref<engine::ui::Widget> label, float duration, float toAlpha) {
        return CollectText::AnimateAlpha(std::move(label), duration, toAlpha);
    }
    // The same for a local position.
    engine::Routine MoveTransform(engine::Ref<engine::Transform> trans, float duration, engine::Vector3 toPos) {
        return CollectText::MoveTransform(std::move(trans), duration, toPos);
    }

    // A coin or key offer bought: its payout banners.
    void OnPurchaseSuccess(const std::string& productId, bool restored);

    // ---- overlays
    static constexpr float CLOUD_OVERLAY_TIMEOUT_SECONDS = ScreenOverlays::CLOUD_OVERLAY_TIMEOUT_SECONDS;
    // The ad system's id of no cache slot and of no location.
    static constexpr std::string_view UNDETERMINED_AD_ID = ScreenOverlays::UNDETERMINED_AD_ID;
    // The player closed the video-ad overlay.
    static inline Event<> OnOverlayManuallyClosed;

    // The caption, the overlay on and, outside a run, the 3D menu camera off.
    void ShowInAppPurchaseOverlay(std::string overlayText) {
        _overlays.ShowInAppPurchaseOverlay(std::move(overlayText));
    }
    // The overlay off and, outside a run, the 3D menu camera on.
    void HideInAppPurchaseOverlay() { _overlays.HideInAppPurchaseOverlay(); }
    // 2 s of real time later, when it is on now.
    void DelayedHideInAppPurchaseOverlay() { _overlays.DelayedHideInAppPurchaseOverlay(); }
    bool IsInAppPurchaseOverlayVisible() const { return _overlays.IsInAppPurchaseOverlayVisible(); }
    // On with the caption, and off 20 s of real time later whatever happens meanwhile;
    // an error without the overlay.
    void ShowCloudSaveOverlay(std::string overlayText) { _overlays.ShowCloudSaveOverlay(std::move(overlayText)); }
    void HideCloudSaveOverlay() { _overlays.HideCloudSaveOverlay(); }
    bool IsCloudSaveOverlayVisible() const { return _overlays.IsCloudSaveOverlayVisible(); }
    void ShowAdsOverlay() { _overlays.ShowAdsOverlay(); }
    // Off 0.3 s of real time later.
    void HideAdsOverlay() { _overlays.HideAdsOverlay(); }
    engine::Routine HideAdsOverlayWithDelay(float delay) { return _overlays.HideAdsOverlayWithDelay(delay); }
    bool IsAdsOverlayVisible() const { return _overlays.IsAdsOverlayVisible(); }
    // On until 0.5 s of game time after the last show; the interface counts as busy
    // while it is up.
    void ShowTransitionAdsOverlay() { _overlays.ShowTransitionAdsOverlay(); }
    engine::Routine HideTransitionAdsOverlayWithDelay(float delay) {
        return _overlays.HideTransitionAdsOverlayWithDelay(delay);
    }
    bool IsTransitionAdsOverlayVisible() const { return _overlays.IsTransitionAdsOverlayVisible(); }
    // The ad system names the cache slot and the provider tier that last showed an
    // ad for it (the tier goes into the manual-close analytics).
    void ShowVideoAdsOverlay(std::string adCacheSlotId, std::string providerTier) {
        _overlays.ShowVideoAdsOverlay(std::move(adCacheSlotId), std::move(providerTier));
    }
    void ShowVideoAdsTransitionOverlay(std::string adLocationId) {
        _overlays.ShowVideoAdsTransitionOverlay(std::move(adLocationId));
    }
    // On, "loading" and closing forbidden: for 4 s of real time input is locked and
    // the close button hidden, then it shows with "cancel".
    void SetupVideoAdsOverlay() { _overlays.SetupVideoAdsOverlay(); }
    engine::Routine DelayInputOnOverlay() { return _overlays.DelayInputOnOverlay(); }
    // Off when closing is allowed, the tester switch skips video ads or it is
    // forced; a hide by the player (allowed, not forced) is logged, restores the
    // sound that the focus loss switched off and raises OnOverlayManuallyClosed.
    void HideVideoAdsOverlay(bool forceHide) { _overlays.HideVideoAdsOverlay(forceHide); }
    bool IsVideoAdsOverlayVisible() const { return _overlays.IsVideoAdsOverlayVisible(); }
    bool allowInputOnVideoAdsOverlay() const { return _overlays.allowInputOnVideoAdsOverlay(); }
    // On, and closing forbidden (no caption change, no timer).
    void ShowDiskSpaceErrorOverlay() { _overlays.ShowDiskSpaceErrorOverlay(); }
    // The transition, video-ad, ads, purchase and cloud-save overlays in that order,
    // then an offer wall opened since the last question (the question clears that),
    // then a social-network login under way.
    bool IsAnyOverlayActive() const { return _overlays.IsAnyOverlayActive(); }
    void EnableGeneralDebugLabelIfNeeded() { _overlays.EnableGeneralDebugLabelIfNeeded(); }
    void ToggleDebugLabelIfNeeded() { _overlays.ToggleDebugLabelIfNeeded(); }
    void EnableGeneralAdsSystemDisableIndicatorIfNeeded() {
        _overlays.EnableGeneralAdsSystemDisableIndicatorIfNeeded();
    }

    // ---- application pause, focus and refresh
    static constexpr std::array<std::string_view, 1> _excludedScreensFromClear{"CloudSaveCelebrationPopup"};
    static constexpr std::array<std::string_view, 2> _excludedScreensFromMemoryCleanup{"FrontScreen", "NotebookScreen"};
    // Each time the application goes to the background (also for each focus loss
    // off the editor).
    static inline Event<> OnApplicationPaused;
    // At the end of the first frame after the application came back.
    static inline Event<> OnApplicationResumed;

    void DebugSetApplicationPause(bool isApplicationPaused) { _focus.SetApplicationPause(isApplicationPaused); }
    void DebugSetApplicationFocus(bool isApplicationFocused) { _focus.SetApplicationFocus(isApplicationFocused); }
    bool IsApplicationFocused() const { return _focus.focused(); }
    bool IsApplicationPaused() const { return _focus.paused(); }
    // Before an app-wide refresh: screens, popups and banners torn down (all of them
    // but the kept ones, or only those not shown after a memory warning) and banners
    // forbidden; the top bar goes for a data refresh.
    void OnWillRefresh(RefreshType refreshType);
    // After it: banners made again and allowed a frame later, the screen to show
    // again activated, a new top bar.
    void OnHasRefreshed(RefreshType refreshType);
    void ClearPopupsAndScreens();
    void MemoryWarningClearUnusedPopupsAndScreens();

    void OnApplicationPause(bool paused) override { _focus.SetApplicationPause(paused); }
    void OnApplicationFocus(bool focused) override { _focus.SetApplicationFocus(focused); }

    // ---- celebrations
    using CelebrationReward = CelebrationRequests::CelebrationReward;
    using RewardPtr = CelebrationRequests::RewardPtr;
    // A tournament reward paid without a celebration: the tournament, which sits
    // above the framework, records its statistics and tells its listeners.
    static inline Event<const RewardPtr&> OnZurEraRewardPaidOut;

    // Each adds one reward waiting for the celebration and brings the celebration
    // popup up (queued, or pushed over a popup shown).
    void ShowUnlockAnimationForCharacter(Characters::CharacterId ctype, int32_t themeIndex) {
        _celebrations.ShowUnlockAnimationForCharacter(ctype, themeIndex);
    }
    void ShowUnlockAnimationForHoverboard(Info::Boards::BoardId boardId, BoardAbility boardPower) {
        _celebrations.ShowUnlockAnimationForHoverboard(boardId, boardPower);
    }
    void ShowUnlockAnimationForHoverboardBundle(Info::Boards::BoardId boardId,
                                                std::vector<HoverboardThemes::ThemeIdentifier> bundledThemes) {
        _celebrations.ShowUnlockAnimationForHoverboardBundle(boardId, std::move(bundledThemes));
    }
    // A reward for each item that has a celebration (coins, keys, the three
    // consumables, the welcome-pack board), several celebrations allowed, and the
    // celebration popup pushed without the checks of PushCelebrationPopup.
    void ShowRewardAnimationForBundlePurchase(std::span<const InAppItemModel::BundleItem> bundleContent,
                                              const std::string& tessalAnalyticsSourceId) {
        _celebrations.ShowRewardAnimationForBundlePurchase(bundleContent, tessalAnalyticsSourceId);
    }
    // Credits the reward by its type and reports it paid; a type without a rule is
    // only reported. Needs no controller.
    static void PayoutCelebrationReward(const RewardPtr& reward) {
        CelebrationRequests::PayoutCelebrationReward(reward, OnZurEraRewardPaidOut);
    }
    // The weekly hunt's waiting prizes, each paid directly.
    static void PayWeeklyHuntIfNeeded() { CelebrationRequests::PayWeeklyHuntIfNeeded(OnZurEraRewardPaidOut); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The scene values, so that a census of the running game tells which the scene left empty.
    ENGINE_REFERENCES(UIScreenController, _backgroundLayer, _screenLayer, _popupLayer, _topLayer, _overlayLayer,
                      _topBarContainer, _topBarPrefab, Camera3D, CameraOverlay2dClipping, CameraOverlay2d,
                      CameraCelebration, Camera2DNormal, Camera3DOverlay, Camera3DClip, root, MenuElements3D,
                      inAppPurchaseOverlay, cloudSaveOverlay, adsOverlay, transitionAdsOverlay, videoAdsOverlay,
                      videoAdsOverlayCloseButton, videoAdsOverlayLabel, generalDebugLabel, _adsSystemDisableIndicator,
                      FloatingTextFont);

private:
    void ShowScreen(const std::string& screenName, UIScreen& screen) override;
    void ScreenDidChange(std::string_view screenName);
    void _SetBackground(bool active);
    engine::Routine MainMenuRoutine();
    void ShowTopBar(bool show) override;
    void CheckBackKey();
    static void TryFacebookPayout();
    void RaiseChangedScreen(const std::string& name) override;
    void RaisePopupShown(const std::string& name) override;

    void PushPauseScreen() override;
    engine::Routine PrepareSlideInsNextFrame();
    void DestroyCachedExcept(const std::function<bool(const std::string&, const UIScreen&)>& keep);
    void _ShowNextMessage();
    // The controller's own banners.
    void OnMissionComplete(const std::string& missionText);
    void OnMissionSetComplete();
    void OnCloudSaveStateChanged(CloudSaveStatus::State state);
    bool MissionBannersAllowed() const;
    void RefreshCoinAndKeyOffers();
    void SubscribeProducers();

    static inline engine::Ref<UIScreenController> _instance;
    static inline bool _facebookPayoutPopupQueued = false;

    ScreenStack _screens;
    PopupQueue _popups;
    ApplicationFocus _focus;
    CelebrationRequests _celebrations;
    MenuCameras _cameras;
    SlideInQueue _slideIns;
    ScreenOverlays _overlays;
    CollectText _collectText;
    engine::Ref<engine::GameObject> _topBar;
    bool _hasSetTopBarContainer = false;
    bool _hasShownFrontScreenBefore = false;
    engine::Subscription _navigationHandler;

    // ---- messages and the controller's own banners
    std::deque<std::string> _messageQueue;
    bool _messageShowing = false;
    engine::Subscriptions _producers;
};
