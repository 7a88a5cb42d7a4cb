/*
 * Keeps the stack of screens, the popups over them and the cameras, overlays and top bar around
 * them in step. PushScreen applies the rules on who may go where, while the game-over and
 * main-menu paths activate their screen on the stack directly. ShowScreen puts a screen up in a
 * fixed order, with events before and after it. Awake registers the instance and its subscriptions
 * before Start loads the top bar and starts the resume routine, and OnDestroy undoes both.
 */
#include "ui/framework/controller/UIScreenController.h"

#include "analytics/facade/Flurry.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Font.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/logging/SDebug.h"
#include "game/run/Game.h"
#include "platform/deviceutility/SafeArea.h"
#include "platform/hooks/AutomationGame.h"
#include "presentation/hooks/MenuScreens.h"
#include "progression/hooks/AwardScreens.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/MissionTarget.h"
#include "progression/rewards/RewardManager.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "progression/stats/GameStats.h"
#include "startup/HouseKeeper.h"
#include "startup/LoadLevelCtrl.h"
#include "startup/config/ABTestManager.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/hooks/SaveUI.h"
#include "track/themes/ThemeManager.h"
#include "ui/framework/controller/IGameOverSequence.h"
#include "ui/framework/controller/IMessageLabel.h"
#include "ui/framework/controller/IResumeGate.h"
#include "ui/framework/controller/ITopBar.h"
#include "ui/framework/controller/access/ScreenControllerAccess.h"
#include "ui/framework/hooks/StoreOffers.h"
#include "ui/framework/hooks/WordHuntLetters.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"

#include <algorithm>

namespace {

using VARNOK::Orvane::Game;

bool Contains(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void LogError(const std::string& message, const engine::Object* context = nullptr) {
    SDebug::LogError(message, context);
}

} // namespace

// Made where the scene is built, never copied.
ENGINE_REMAP_BASE_REFERENCES(UIScreenController, engine::Behaviour)

UIScreenController::UIScreenController()
    : _screens(*this, *this, {_backgroundLayer, _screenLayer, _popupLayer}),
      _popups({*this, _screens, _backgroundLayer, _screenLayer, MenuElements3D, messageHelper,
               doSaveAndDelayRemainingPopups, ignoreLastPopupClosed, OnPopupClosed, OnLastPopupClosed,
               OnModelAnchorsActivated}),
      _focus({*this, _screens, _popups, OnApplicationPaused, OnApplicationResumed}), _celebrations(_popups),
      _cameras(*this, {Camera3D, Camera3DClip, Camera3DOverlay, CameraOverlay2dClipping, mainCamera}),
      _slideIns(*this, _overlayLayer, OnSlideInShown),
      _overlays(*this,
                {inAppPurchaseOverlay, cloudSaveOverlay, adsOverlay, transitionAdsOverlay, videoAdsOverlay,
                 videoAdsOverlayCloseButton, videoAdsOverlayLabel, generalDebugLabel, _adsSystemDisableIndicator,
                 Camera3D},
                OnOverlayManuallyClosed),
      _collectText(*this, _overlayLayer, FloatingTextFont) {}

UIScreenController::~UIScreenController() = default;

// Returns the stored controller, or searches the scene and remembers what it finds, so a caller
// can reach one that hasn't registered itself yet. The result is null when the search finds none.
UIScreenController* UIScreenController::Instance() {
    if (UIScreenController* stored = _instance.get()) return stored;
    _instance = engine::FindObjectOfType<UIScreenController>();
    return _instance.get();
}

// May run the scene search, as it goes through Instance().
bool UIScreenController::IsInstanced() {
    return Instance() != nullptr;
}

bool UIScreenController::PopupShowing() {
    const UIScreenController* controller = Instance();
    return controller && controller->isShowingPopup();
}

// Null both when there is no controller and when the controller has no root.
const engine::ui::Root* ScreenControllerAccess::InterfaceRoot() {
    const UIScreenController* controller = UIScreenController::Instance();
    return controller ? controller->root.get() : nullptr;
}

// Goes through the controller's own PushScreen, so its rules hold for outside callers too; without
// a controller the request is dropped.
void ScreenControllerAccess::PushScreen(std::string_view screenName) {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->PushScreen(screenName);
}

void ScreenControllerAccess::ReadyForNextSlide() {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->ReadyForNextSlide();
}

// ---- creation and start

void UIScreenController::Awake() {
    // Leftovers of the scene stay hidden until asked for.
    for (engine::GameObject* layer : {_backgroundLayer.get(), _screenLayer.get(), _popupLayer.get()}) {
        if (!layer) continue;
        engine::Transform* t = layer->transform();
        // Hides the direct children and not the layer itself, since nothing placed under an
        // inactive layer would show.
        for (int32_t i = 0; i < t->childCount(); ++i)
            t->GetChild(i)->gameObject()->SetActive(false);
    }
    if (engine::Transform* container = _topBarContainer.get())
        for (int32_t i = 0; i < container->childCount(); ++i)
            container->GetChild(i)->gameObject()->SetActive(false);
    SubscribeProducers();
    // The handler captures this, as do the ones added below, so these subscriptions must not
    // outlive the controller; OnDestroy drops them.
    _navigationHandler =
        OnWillNavigateToScreen.Subscribe([this](const std::string& screen) { OnWillNavigateToScreenHandler(screen); });
    // A controller registered earlier keeps its place. This comes before the awake events so that
    // their listeners find an instance.
    if (!_instance) _instance = this;
    OnAwake.Invoke();
    SaveUI::OnAwake.Invoke();
    RefreshCoinAndKeyOffers();
    _producers.Add(StoreOffers::onPurchaseSuccess.Subscribe(
        [this](const std::string& productId, bool restored) { OnPurchaseSuccess(productId, restored); }));
    _producers.Add(CloudSaveStatus::stateChanged.Subscribe(
        [this](CloudSaveStatus::State state) { OnCloudSaveStateChanged(state); }));
}

void UIScreenController::Start() {
    HideInAppPurchaseOverlay();
    if (LoadMenuOnStart) ShowMainMenu();
    PlayerSave::bragScoreThreshold = PlayerSave::highScore();
    MissionsManager& missions = MissionsManager::Instance();
    const auto current = missions.GetMissionInfo();
    // If the current missions are all complete already, the player moves on at start: the
    // completed count and the set number each go up by one, say from 4 to 5.
    if (std::all_of(current.begin(), current.end(), [](const MissionInfo& info) { return info.complete; })) {
        PlayerSave::SetMissionSetCompletedCount(PlayerSave::missionSetCompletedCount() + 1);
        missions.SetCurrentMissionSet(missions.currentMissionSet() + 1);
    }
    LoadTopBar();
    PreloadAllSlideIn();
    PrepareRunEndAssets();
    // What was queued before the banners existed.
    if (!_slideIns.active() && _slideIns.allowShowing()) ShowSlideIn();
    MenuCameras::SetTouchThresholds();
    EnableGeneralDebugLabelIfNeeded();
    EnableGeneralAdsSystemDisableIndicatorIfNeeded();
    WordHuntDownloads::DownloadDailyWordIfExpired();
    StartCoroutine(_focus.ResumeAtEndOfFrames());
}

void UIScreenController::OnDestroy() {
    // Cut off first, so that no producer calls into a controller whose parts are being taken down.
    _producers.Clear();
    _overlays.OnOwnerDestroy();
    _navigationHandler.reset();
    // Another controller may hold the slot by now, and its registration has to survive this one's
    // end.
    if (_instance.get() == this) _instance = nullptr;
}

void UIScreenController::Update() {
    CheckBackKey();
}

// ---- the screen stack

void UIScreenController::PushScreen(std::string_view screenName) {
    // Rejected names return before the page count, so they are not counted as visits.
    if (!ScreenStack::IsLoadableName(screenName)) return;
    ABTest::ABTestManager::CountPages(screenName);
    const std::string top = GetTopScreenName();
    // Going to the front screen records which menu screen was left, with one memory for each
    // group: leaving CHARACTER_SCREEN sets meMenu_lastScreen and keeps the friends and shop values
    // as they were.
    if (screenName == UIScreens::FRONT_SCREEN && !top.empty()) {
        if (top == UIScreens::FRIENDS_SCREEN || top == UIScreens::LEADERBOARD_SCREEN || top == UIScreens::ZURERA_SCREEN)
            UIScreens::friendsMenu_lastScreen = top;
        else if (top == UIScreens::CHARACTER_SCREEN || top == UIScreens::BOARD_SCREEN ||
                 top == UIScreens::AWARDS_SCREEN)
            UIScreens::meMenu_lastScreen = top;
        else if (top == UIScreens::UPGRADE_SCREEN || top == UIScreens::FREE_STUFF_SCREEN ||
                 top == UIScreens::STORE_SCREEN)
            UIScreens::shopMenu_lastScreen = top;
        if (top == UIScreens::GAMEOVER_SCREEN) {
            // Ends the run's state and activates the front screen itself; without the return below
            // it would be activated a second time.
            GoToMainMenuFromGame();
            return;
        }
    }
    // Pausing needs a live run: with no game, or once it is dead, the request is dropped without
    // an error.
    if (screenName == UIScreens::PAUSE_SCREEN) {
        const Game* game = Game::Instance();
        if (!game || game->isDead) return;
    }
    // Refuses the way back into the run while the countdown holds. A pause screen that isn't
    // cached or has no gate component doesn't hold it back.
    if (top == UIScreens::PAUSE_SCREEN && screenName == UIScreens::INGAME_SCREEN) {
        const UIScreen* pause = GetScreenFromCache(UIScreens::PAUSE_SCREEN);
        const IResumeGate* gate = pause ? pause->GetComponent<IResumeGate>() : nullptr;
        if (gate && gate->IsWaiting()) return;
    }
    _screens.Activate(screenName);
}

// Takes the top screen off before activating the new one, so the replaced screen isn't left
// beneath it. PushScreen's checks and page count don't apply on this path.
void UIScreenController::SwitchScreen(std::string_view screenName) {
    if (_screens.names().empty()) {
        LogError("UIScreenController: Tried to open null screen from a button!", this);
        return;
    }
    _screens.PopAndHideTop();
    _screens.Activate(screenName);
}

// Needs at least two screens, so the stack is never emptied from here. The screen underneath is
// shown again without ShowScreen, so the background, the popup order and the follow-up work of
// ScreenDidChange are handled here by hand.
void UIScreenController::BackToPreviousScreen() {
    if (_screens.names().size() < 2) {
        LogError("Tried to remove the only screen in the stack. You dun goofed.", this);
        return;
    }
    _screens.PopAndHideTop();
    const std::string top = GetTopScreenName();
    if (UIScreen* screen = GetScreenFromCache(top)) screen->ShowIfInactive();
    _SetBackground(!Contains(_screenNamesWithoutBackground, top));
    _popups.RaiseAboveScreens();
    ScreenDidChange(top);
}

// Activates the front screen on the stack directly: PushScreen sends a move from the game-over
// screen to the front screen back to this method, so calling it here would recurse. The hunt
// payout and the screen change happen even when there is no game.
void UIScreenController::GoToMainMenuFromGame() {
    if (Game* game = Game::Instance()) {
        MissionsManager::Instance().SetInRun(false);
        game->StartTopMenu();
        game->TriggerPause(false);
    }
    PayWeeklyHuntIfNeeded();
    _screens.Activate(UIScreens::FRONT_SCREEN);
}

void UIScreenController::GameOverTriggered() {
    // A second trigger for the same run stops here, so the run isn't counted as completed twice.
    if (GetTopScreenName() == UIScreens::GAMEOVER_SCREEN) return;
    GameStats::Instance().RunCompleted();
    MissionsManager::Instance().SetInRun(false);
    _screens.Activate(UIScreens::GAMEOVER_SCREEN);
}

void UIScreenController::ShowMainMenu() {
    StartCoroutine(MainMenuRoutine());
}

// Polls until startup has finished, refreshes the theme, then yields once more before the front
// screen goes up.
engine::Routine UIScreenController::MainMenuRoutine() {
    while (!LoadLevel::LoadLevelCtrl::startupFinished())
        co_yield {};
    if (ThemeManager* themes = ThemeManager::Instance()) themes->ForceRefresh();
    co_yield {};
    _hasShownFrontScreenBefore = true;
    _screens.Activate(UIScreens::FRONT_SCREEN);
}

// The order matters to listeners: the will-show events come before the screen is made active, the
// changed and navigated events after it. The top bar follows what the screen itself asks for.
void UIScreenController::ShowScreen(const std::string& screenName, UIScreen& screen) {
    _SetBackground(!Contains(_screenNamesWithoutBackground, screenName));
    OnWillShowScreen.Invoke(screenName);
    OnWillNavigateToScreen.Invoke(screenName);
    ShowTopBar(screen.ShouldShowTopBar());
    screen.ShowIfInactive();
    // A popup still shown stays over the screen that came under it.
    _popups.RaiseAboveScreens();
    if (screenName == UIScreens::GAMEOVER_SCREEN) {
        IGameOverSequence* gameOver = screen.GetComponent<IGameOverSequence>();
        if (gameOver) gameOver->SetupBeforeMysteryBox();
        // With no rewards waiting, the second half of the game-over sequence runs at once. With
        // one or more, the celebration popup is queued instead and SetupAfterMysteryBox is left
        // for later.
        if (RewardManager::rewardsToUnlockCount() < 1) {
            if (gameOver) gameOver->SetupAfterMysteryBox();
        } else {
            QueuePopup(UIScreens::CELEBRATION_POPUP);
        }
    }
    RaiseChangedScreen(screenName);
    OnNavigatedToScreen.Invoke(screenName);
    AwardScreens::OnNavigatedToScreen.Invoke(screenName);
    AutomationGame::OnNavigatedToScreen.Invoke(screenName);
    ScreenDidChange(screenName);
}

// Shared by ShowScreen and BackToPreviousScreen, so work placed here runs for forward and backward
// moves alike.
void UIScreenController::ScreenDidChange(std::string_view screenName) {
    if (screenName != UIScreens::INGAME_SCREEN)
        if (engine::GameObject* helper = messageHelper.get())
            if (IMessageLabel* label = helper->GetComponent<IMessageLabel>()) label->DisableShowLabel();
    // Tried at each screen change, because a payout asked for on a disallowed screen stays pending
    // until an allowed one is on top.
    TryFacebookPayout();
    if (screenName == UIScreens::FRONT_SCREEN || screenName == UIScreens::GAMEOVER_SCREEN)
        HouseKeeper::RefreshOnlineSettingsAndInappsIfNeeded();
}

void UIScreenController::PrepareRunEndAssets() {
    _screens.PrepareRunEndAssets();
}

// Empty when the stack has no top screen.
std::string UIScreenController::GetTopScreenFlurryName() const {
    const UIScreen* top = _screens.Top();
    return top ? top->GetFlurryName() : std::string();
}

// A login counts towards the mission target; a logout is ignored.
void UIScreenController::FacebookLogIn(bool loggedIn) {
    if (loggedIn) MissionsManager::Instance().PlayerDidThis(MissionTarget::FacebookLoggedIn, 1, -1);
}

// Tells the controller's own listeners first, then those on the MenuScreens hook, which need no
// controller to subscribe to.
void UIScreenController::RaiseChangedScreen(const std::string& name) {
    OnChangedScreen.Invoke(name);
    MenuScreens::changedScreen().Invoke(name);
}

void UIScreenController::RaisePopupShown(const std::string& name) {
    OnPopupShown.Invoke(name);
    AutomationGame::OnPopupShown.Invoke(name);
}

// ---- the social-login payout

void UIScreenController::QueueFacebookPayoutPopup() {
    // The flag is set before looking for a controller, so a request made without one is kept for a
    // later screen change.
    _facebookPayoutPopupQueued = true;
    if (IsInstanced()) TryFacebookPayout();
}

void UIScreenController::TryFacebookPayout() {
    if (!_facebookPayoutPopupQueued) return;
    const UIScreenController* controller = Instance();
    const std::string top = controller ? controller->GetTopScreenName() : std::string();
    // Returns with the flag still set, so the request isn't lost: an empty name means there is no
    // controller or no screen yet.
    if (top.empty() || Contains(PAYOUT_DISALLOWED_SCREENS, top)) return;
    FacebookRewardsInfo::PayoutRewardIfPossible();
    _facebookPayoutPopupQueued = false;
}

// ---- background

void UIScreenController::_SetBackground(bool active) {
    if (active) {
        UIScreen* background = GetScreenFromCache(UIScreens::NOTEBOOK_BACKGROUND);
        // Loaded when first needed; later calls find it in the cache.
        if (!background) background = _screens.Load(UIScreens::NOTEBOOK_BACKGROUND, ScreenStack::Layer::Background);
        if (background) background->ShowIfInactive();
        // A screen shown while the application quits has no end of frame to wait for.
        if (engine::Application::isPlaying()) _cameras.HideMainCameraAtEndOfFrame();
        return;
    }
    // The way back: a background that was never loaded is skipped, and the main camera is turned
    // on again in either case.
    if (UIScreen* background = GetScreenFromCache(UIScreens::NOTEBOOK_BACKGROUND)) background->HideIfActive();
    _cameras.SwitchOnMainCamera();
}

// Uses PushScreen and not the stack, so a return to the application after the run has died brings
// no pause screen.
void UIScreenController::PushPauseScreen() {
    PushScreen(UIScreens::PAUSE_SCREEN);
}

// ---- top bar

ITopBar* UIScreenController::topBar() {
    if (!_topBar) LoadTopBar();
    engine::GameObject* bar = _topBar.get();
    return bar ? bar->GetComponent<ITopBar>() : nullptr;
}

void UIScreenController::ShowTopBar(bool show) {
    if (ITopBar* bar = topBar()) bar->ShowTopBar(show);
}

void UIScreenController::LoadTopBar() {
    // Keeps it to one bar, since both Start and topBar() call this.
    if (_topBar) return;
    engine::Transform* container = _topBarContainer.get();
    engine::ui::Widget* containerWidget = container ? container->GetComponent<engine::ui::Widget>() : nullptr;
    // The shift is subtracted from the anchor's present value, so it may be applied once only. The
    // flag is separate from _topBar because a load that finds no template returns after the shift
    // and is tried again later.
    if (containerWidget && !_hasSetTopBarContainer) {
        const float inset =
            Utilities::SafeArea::IsRestricted() ? static_cast<float>(Utilities::SafeArea::OFFSET_TOP()) : 0.0f;
        // On a restricted screen with an offset of 40 the anchor drops by 41; on others it drops
        // by 1.
        containerWidget->bottomAnchor.absolute -= inset + 1.0f;
        containerWidget->ResetAndUpdateAnchors();
        _hasSetTopBarContainer = true;
    }
    // The scene value wins; otherwise the bar's registered template.
    if (!_topBarPrefab) _topBarPrefab = engine::Resources::LoadTemplate(TOP_BAR_TEMPLATE);
    const engine::GameObject* barTemplate = _topBarPrefab.get();
    // Leaves _topBar empty, so the next topBar() call tries again.
    if (!barTemplate || !container) return;
    engine::GameObject* bar = engine::Instantiate(barTemplate, container);
    engine::Transform* t = bar->transform();
    // Clears whatever placement the template carries, so the bar sits at the container's origin at
    // normal size.
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale({1, 1, 1});
    // Stored before Init, so a topBar() call made during Init finds this bar and doesn't build a
    // second one.
    _topBar = bar;
    if (ITopBar* topBarComponent = bar->GetComponent<ITopBar>()) {
        ITopBar::TopBarPayload payload;
        // Read after the anchors were updated above, so the size matches the shifted container.
        // Without a widget the payload stays 0 by 0.
        if (containerWidget) {
            payload.width = containerWidget->width();
            payload.height = containerWidget->height();
        }
        topBarComponent->Init(payload);
    }
}

// ---- back key

void UIScreenController::CheckBackKey() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // While the purchase overlay is up the key is swallowed: nothing closes and nothing is logged.
    if (IsInAppPurchaseOverlayVisible()) return;
    // The ads overlay takes the key for itself, so one press closes it and leaves the screen or
    // popup beneath alone.
    if (const engine::GameObject* ads = adsOverlay.get(); ads && ads->activeInHierarchy()) {
        HideAdsOverlay();
        return;
    }
    // An open popup gets the key before the screen under it.
    const std::string target = _popups.IsPopupQueueEmpty() ? GetTopScreenName() : _popups.GetCurrentPopupName();
    UIScreen* screen = target.empty() ? nullptr : GetScreenFromCache(target);
    if (screen) screen->BackButtonPressed();
    // Logged after the screen has handled the key, with the name taken beforehand, so it tells
    // where the press happened and not where it led. "Null" stands for no target or one that isn't
    // cached.
    Flurry::LogEventWithAParameter("Back button pressed", "Screen Name", screen ? target : std::string("Null"));
}
