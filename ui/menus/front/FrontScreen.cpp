/*
 * Runs the main menu from set-up to teardown. Init prepares texts, insets and offer buttons once;
 * each Show then subscribes to outside changes, queues the prompts that are due and starts the
 * button intro, and Hide drops those subscriptions and interrupts the intro. The end of the intro
 * leads to OnAnimationsComplete, which sets _buttonsHaveTweened, and until then
 * CanShowInterstitial refuses every advert. Several events can ask for the home interstitial, and
 * they all pass through that one test. Delayed work holds an engine::Ref and checks it again
 * before touching the object.
 */
#include "ui/menus/front/FrontScreen.h"

#include "ads/rewardedvideo/QuickVideoButtonHelper.h"
#include "analytics/facade/Flurry.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/IEventManager.h"
#include "events/OvEventsManagerController.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/scheduling/timers/Timer.h"
#include "foundation/utilities/time/CDateTime.h"
#include "game/run/Game.h"
#include "localization/Localized.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/rewards/RewardManager.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "progression/welcomeback/WelcomeBackRewardManager.h"
#include "startup/AppRefreshHandler.h"
#include "startup/config/ABTestManager.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/OnlineSettings.h"
#include "startup/hooks/BundleScreens.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/UserSave.h"
#include "store/promotions/PromotionManager.h"
#include "store/purchase/InAppManager.h"
#include "store/records/InAppData.h"
#include "tournament/ZurEraRewardHelper.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/hooks/FrontScreenServices.h"
#include "ui/framework/popups/ConfirmationPopup.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/front/GuidelineButton.h"
#include "ui/menus/popups/UpdateAppPopup.h"
#include "ui/menus/topbar/TopBar.h"

#include <algorithm>
#include <cmath>

namespace {

namespace Timer = Tessal::Common::Timer;

UIScreenController* Controller() {
    return UIScreenController::Instance();
}

void Queue(std::string_view popup) {
    if (UIScreenController* controller = Controller()) controller->QueuePopup(popup);
}

using refparts::SetActive;

bool TutorialCompleted() {
    return OnboardingSave::isTutorialCompleted();
}

} // namespace

// Copies the template values only. The parts, connections and progress flags are left to their
// default initialisers, so a copy starts as never shown and its parts refer to its own members,
// not to those of the source. A new template value has to be added to this list, or copies will
// hold it empty.
FrontScreen::FrontScreen(const FrontScreen& other)
    : RunStartScreen(other), _tweenButtons(other._tweenButtons), _discountStickerNormal(other._discountStickerNormal),
      _discountStickerSpecialSale(other._discountStickerSpecialSale), _sticker(other._sticker),
      _stickerSpecialSale(other._stickerSpecialSale), _stickerSpecialSaleOutline(other._stickerSpecialSaleOutline),
      _shopDiscountLabel1(other._shopDiscountLabel1), _shopDiscountLabel2(other._shopDiscountLabel2),
      _shopDiscountLabelSingleLine(other._shopDiscountLabelSingleLine),
      _shopDiscountLabelSpecialSale(other._shopDiscountLabelSpecialSale),
      _guidelineButtonShop(other._guidelineButtonShop), _startButtonCollider(other._startButtonCollider),
      _tapToPlayLabel(other._tapToPlayLabel), _topLeftLayout(other._topLeftLayout),
      _topRightLayout(other._topRightLayout), _showEventsPopupButton(other._showEventsPopupButton),
      _myTourButton(other._myTourButton), _bottomParent(other._bottomParent),
      _quickVideoButton(other._quickVideoButton), _offerWallButton(other._offerWallButton),
      _firstPurchaseBonusPrefab(other._firstPurchaseBonusPrefab), _welcomePackPrefab(other._welcomePackPrefab),
      _tokenMysteryBoxPrefab(other._tokenMysteryBoxPrefab), _widgetFrames(other._widgetFrames),
      _myTourContainer(other._myTourContainer) {}

ENGINE_REMAP_REFERENCES(FrontScreen, RunStartScreen)

// ---- Init

void FrontScreen::Init() {
    RunStartScreen::Init();
    if (engine::ui::Label* label = _shopDiscountLabelSingleLine.get())
        label->SetText(Localization::Localized("COOL_DEAL_SINGLE_LINE"));
    if (engine::ui::Label* label = _tapToPlayLabel.get())
        label->SetText(Localization::Localized("FRONT_UI_TAP_TO_PLAY"));
    m_sticker.SetDefaultColors();
    // Both stickers start hidden; CheckForDiscountButton turns one on when a discount calls for
    // it.
    SetActive(_discountStickerNormal, false);
    SetActive(_discountStickerSpecialSale, false);
    HandleSafeArea();
    // Kept in a connection of its own, not among the handlers Hide clears, so pending results are
    // refreshed while the menu is hidden too.
    if (ZurEra::IManager* manager = ZurEra::ZurEraRoot::manager())
        _tournamentChanged = manager->tournamentChanged().Subscribe(
            [](const ZurEra::TournamentChangedEventArgs&) { ZurEra::ZurEraRewardHelper::RefreshPendingResults(); });
    // The buttons of the intro start hidden, so none is seen at its final place before its slide
    // begins.
    for (const engine::Ref<engine::GameObject>& button : _tweenButtons)
        SetActive(button, false);
    if (Tessal::Common::Plugins::DeviceUtility::DeviceUtility::isKindleDevice())
        if (InApp::InAppManager* store = InApp::InAppManager::existingInstance())
            store->RestoreNonConsumablePurchases(InAppData::GetAllProductIds(), false);
    // Also outlives Hide: a video that starts while the menu is hidden still takes the button
    // away.
    if (QuickVideoButtonHelper* helper = m_videoFlash.Helper())
        _quickVideoStarted = helper->onVideoStarted.Subscribe([this] { HandleOnQuickVideoStarted(); });
    // The tour row keeps clear of the offer column on the right.
    if (engine::ui::Widget* tourRow = _myTourContainer.get()) {
        // The new offset has no effect on the layout until UpdateAnchors is called.
        tourRow->rightAnchor.absolute = MY_TOUR_WIDE_RIGHT_OFFSET;
        tourRow->UpdateAnchors();
    }

    m_offers.Make(_topRightLayout.get(), {_firstPurchaseBonusPrefab, _welcomePackPrefab, _tokenMysteryBoxPrefab});
}

namespace {

// The play area loses the insets' height once the layout has settled, a frame on.
engine::Routine ShrinkNextFrame(engine::Ref<engine::ui::Widget> area, int32_t by) {
    // The height is read after the wait, so the settled value is the one reduced, and the
    // reference is tested again because the widget may be gone by then. The change is relative:
    // running this twice would shrink the area twice.
    co_yield {};
    if (engine::ui::Widget* widget = area.get()) widget->SetHeight(widget->height() - by);
}

} // namespace

// Moves the layout clear of the top bar and, on restricted screens, of the insets. With a bottom
// inset of 34 and a top one of 44, the tap label rises by 34, the frames' bottom anchors become
// 34, and the play area loses 78 in height one frame later. The label's shift adds to its present
// position, so this must run once per instance, as Init does.
void FrontScreen::HandleSafeArea() {
    _safeAreaTopOffset = static_cast<float>(TopBar::GetTopBarOffset());
    for (const engine::Ref<engine::ui::Widget>& frame : _widgetFrames)
        if (engine::ui::Widget* widget = frame.get()) widget->topAnchor.absolute = std::round(_safeAreaTopOffset);
    if (Utilities::SafeArea::IsRestricted()) {
        const float bottom = static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
        if (engine::ui::Label* label = _tapToPlayLabel.get()) {
            engine::Vector3 p = label->transform()->localPosition();
            p.y += bottom;
            label->transform()->SetLocalPosition(p);
        }
        // Stored negative, unlike the anchors' offset. m_slides holds references to both offsets,
        // so it sees the values set here although it was built earlier.
        _safeAreaBottomOffset = -bottom;
        for (const engine::Ref<engine::ui::Widget>& frame : _widgetFrames)
            if (engine::ui::Widget* widget = frame.get()) widget->bottomAnchor.absolute = std::round(bottom);
        const engine::ui::BoxCollider* collider = _startButtonCollider.get();
        if (engine::ui::Widget* area = collider ? collider->gameObject()->GetComponent<engine::ui::Widget>() : nullptr)
            Tessal::Common::Utility::CoroutineUtil::StartCoroutine(
                ShrinkNextFrame(engine::Ref<engine::ui::Widget>(area),
                                Utilities::SafeArea::OFFSET_BOTTOM() + Utilities::SafeArea::OFFSET_TOP()));
    }
    // Done last, once all the offsets above are written, so that the widgets anchored to the moved
    // frames are brought up to date as well.
    std::vector<engine::ui::Widget*> widgets;
    gameObject()->GetComponentsInChildren<engine::ui::Widget>(widgets, true);
    for (engine::ui::Widget* widget : widgets)
        if (widget->isAnchored()) widget->UpdateAnchors();
}

// ---- Show and Hide

void FrontScreen::Show() {
    RunStartScreen::Show();
    // Hooked before any popup is queued below, so that the closing of those popups reaches
    // OnPopupClosed.
    HookEvents();
    BundleScreens::frontScreenShown.Invoke();

    // At most one of the two is queued in a showing; the age prompt goes before the consent
    // prompt.
    if (Info::AgeRestriction::shouldDisplayPopup()) {
        Queue(UIScreens::AGE_RESTRICTION_POPUP);
    } else if (Info::AgeRestriction::shouldShowBehaviouralAdsConsentPopup()) {
        Queue(UIScreens::CONSENT_POPUP);
    }
    m_cloudSave.CheckForConflict();

    bool changeLogQueued = false;
    // The order of the operands matters: ShouldDisplayChangeLog records the new version as it
    // answers. An update during the tutorial is therefore used up here without a popup, and is not
    // announced once the tutorial is completed.
    if (ShouldDisplayChangeLog() && TutorialCompleted()) {
        Queue(UIScreens::WELCOME_POPUP);
        UserSave::SetLastTimeAppWasUpdatedOrInstalled(Tessal::CDateTime::UtcNow());
        changeLogQueued = true;
    } else {
        VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
        // On the first showing the call does nothing, since the buttons have not tweened yet; it
        // matters when the player returns to the menu.
        const bool inGame = game && game->IsInGame.Value();
        if (!inGame && CanShowInterstitial()) ShowHomeInterstitial();
    }
    ABTest::ABTestManager::SendPageCountFlurry();

    if (_hasShownBefore) {
        // An intro cut short by Hide never reached its end, so the closing steps are made up for
        // here, before the buttons are animated again.
        if (_wasAnimationInterrupted) OnAnimationsComplete();
        WelcomeBackRewardManager::ShowPopupIfNeeded();
        AnimateButtons();
    } else {
        _hasShownBefore = true;
        // With the change log queued no timer is started: closing that popup calls AnimateButtons
        // through OnPopupClosed, so the intro is not played out behind it.
        if (!changeLogQueued) {
            engine::Ref<FrontScreen> self(this);
            Timer::Timer::ExecuteWithDelay(0.5f, [self] {
                // Hidden in between (a run started at once): the next showing animates.
                if (FrontScreen* screen = self.get(); screen && screen->isActive()) screen->AnimateButtons();
            });
        }
    }
    CheckForDiscountButton();
    // Reported once per save, and only if the menu is reached with the tutorial still open.
    if (!TutorialCompleted() && !UserSave::hasSeenFrontScreenFirstTime()) {
        Flurry::LogEvent("First front screen");
        UserSave::SetHasSeenFrontScreenFirstTime(true);
    }
    // Both flags are written before the popup is queued, so a later showing does not queue the
    // guide again.
    if (OnboardingSave::shouldShowEndGameMissionPopup() && !OnboardingSave::hasShownEndGameMissionPopup()) {
        OnboardingSave::SetShouldShowEndGameMissionPopup(false);
        OnboardingSave::SetHasShownEndGameMissionPopup(true);
        Queue(UIScreens::TUTORIAL_END_GAME_MISSIONS);
    }
    // _firstTimeShown stays true through this whole showing and falls in Hide, so both prompts
    // here and the later welcome slide-in get the same answer.
    m_cloudSave.CheckForIntroduction(_firstTimeShown);
    m_cloudSave.CheckForReminder(_firstTimeShown);
    FrontScreenOfferWall::GetPendingRewards();
    AlignColumn(_topLeftLayout.get(), false);
    // Start of the time window that HandleOnCachedInterstitial measures.
    _frontScreenShowTimeStamp = Tessal::CDateTime::Now();
    if (TutorialCompleted()) {
        FacebookRewardsInfo::PayoutRewardIfPossible();
    } else {
        // During the tutorial the play area opens after a second even if the intro has not
        // finished. The timer holds the collider's reference and not the screen, so it does not
        // depend on the screen still being there.
        engine::Ref<engine::ui::BoxCollider> collider = _startButtonCollider;
        Timer::Timer::ExecuteWithDelay(1.0f, [collider] {
            if (engine::ui::BoxCollider* c = collider.get()) c->SetEnabled(true);
        });
    }
}

void FrontScreen::Hide() {
    RunStartScreen::Hide();
    UnhookEvents();
    InterruptCurrentButtonAnimations();
    // A static flag: one hiding ends the first showing for all instances, for the rest of the
    // process.
    _firstTimeShown = false;
}

void FrontScreen::OnDestroy() {
    // Assigning an empty connection ends the tournament subscription, which Hide leaves alone; the
    // slides are stopped because they refer to this screen's members.
    _tournamentChanged = {};
    m_slides.StopAll();
}

bool FrontScreen::ShouldShowTopBar() const {
    // The bar gives way only to the cloud-save celebration; without a controller it is shown.
    UIScreenController* controller = Controller();
    return !controller || controller->GetCurrentPopupName() != UIScreens::CLOUDSAVE_CELEBRATION_POPUP;
}

void FrontScreen::BackButtonPressed() {
    // The variant is a static of the popup class, so it is set before the popup is pushed.
    ConfirmationPopup::variant = ConfirmationPopupVariant::QuitApplication;
    if (UIScreenController* controller = Controller()) controller->PushPopup(UIScreens::CONFIRMATION_POPUP);
}

void FrontScreen::HookEvents() {
    // Clearing first keeps one set of handlers: two showings without a Hide between them would
    // otherwise run each handler twice per event.
    UnhookEvents();
    _shownHandlers.push_back(
        OvEventsManagerController::OnOvEventChangedHandler.Subscribe([this] { AnimateEventButton(); }));
    _shownHandlers.push_back(UIScreenController::OnLastPopupClosed.Subscribe([this] { OnLastPopupClosed(); }));
    _shownHandlers.push_back(FrontScreenOfferWall::onOfferWallReceived.Subscribe([this] { AnimateOfferwallButton(); }));
    // Subscribed only if the settings exist by now; if they are created later, the next showing
    // picks them up. The same holds for the store below.
    if (Info::OnlineSettings::isInstanced())
        _shownHandlers.push_back(Info::OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler(
            [this] { AnimateWelcomePackButton(); }));
    // Fires for every popup, whereas OnLastPopupClosed is a separate event that leads to the
    // interstitial check.
    _shownHandlers.push_back(
        UIScreenController::OnPopupClosed.Subscribe([this](const std::string&) { OnPopupClosed(); }));
    _shownHandlers.push_back(FrontScreenAds::onVideoStateChanged.Subscribe([this] { AnimateQuickVideoButton(); }));
    _shownHandlers.push_back(
        UIScreenController::OnOverlayManuallyClosed.Subscribe([this] { AnimateQuickVideoButton(); }));
    _shownHandlers.push_back(
        FrontScreenAds::onCachedInterstitial.Subscribe([this](const std::string& slot, bool viewLimitReached) {
            HandleOnCachedInterstitial(slot, viewLimitReached);
        }));
    _shownHandlers.push_back(VARNOK::Orvane::Game::OnMenuScreenShown.Subscribe([this] {
        if (CanShowInterstitial()) ShowHomeInterstitial();
    }));
    _shownHandlers.push_back(
        UI::Screens::PromotionManager::onPromotionStartedHandler.Subscribe([this] { AnimatePromotionButton(); }));
    _shownHandlers.push_back(
        UI::Screens::PromotionManager::onPromotionExpiredHandler.Subscribe([this] { AnimatePromotionButton(); }));
    if (InApp::InAppManager* store = InApp::InAppManager::existingInstance()) {
        _shownHandlers.push_back(store->onProductRequestDone.Subscribe([this] { CheckForDiscountButton(); }));
        _shownHandlers.push_back(
            store->onItemRestored.Subscribe([this](const std::string& id) { OnItemRestored(id); }));
    }
}

void FrontScreen::UnhookEvents() {
    _shownHandlers.clear();
}

void FrontScreen::OnPopupClosed() {
    AnimateButtons();
}

void FrontScreen::OnLastPopupClosed() {
    UIScreenController* controller = Controller();
    // The last popup may have closed over another screen, so the menu must be on top before an
    // advert is tried.
    if (controller && controller->GetTopScreenName() == UIScreens::FRONT_SCREEN && CanShowInterstitial())
        ShowHomeInterstitial();
}

void FrontScreen::OnItemRestored(const std::string& productId) {
    if (productId == WELCOME_PACK_TIER1_ID || productId == WELCOME_PACK_TIER2_ID) AnimateWelcomePackButton();
}

void FrontScreen::HandleOnQuickVideoStarted() {
    SetActive(_quickVideoButton, false);
    // Forgetting the finished slide lets the button slide in again when a video is next available.
    ResetAnimation(AnimatingButton::QuickVideoButton);
}

// ---- after the intro

void FrontScreen::OnAnimationsComplete() {
    _wasAnimationInterrupted = false;
    EnableStartButton();
    // Popups come before the interstitial check at the end, which refuses while one is showing.
    HandlePopups();
    CheckForDiscountButton();
    RewardManager::PayoutNonMysteryBoxRewards();
    // Must be set before the interstitial check below, which would otherwise refuse. Nothing in
    // this class's hide path clears it, so later showings can pass the check at once.
    _buttonsHaveTweened = true;
    m_cloudSave.CheckForWelcomeSlideIn(_firstTimeShown);
    if (CanShowInterstitial()) ShowHomeInterstitial();
}

void FrontScreen::HandlePopups() {
    if (UIScreenController* controller = Controller()) controller->RequeueDelayedPopups();
    UpdateAppPopup::ShowIfNeeded();
    WelcomeBackRewardManager::ShowPopupIfNeeded();
}

void FrontScreen::EnableStartButton() {
    if (engine::ui::BoxCollider* collider = _startButtonCollider.get()) collider->SetEnabled(true);
}

// The common gate for the home interstitial: no refresh under way, intro finished once, tutorial
// completed, no popup showing, adverts initialised and one cached. Callers ask it immediately
// before showing, as any of these can change between events.
bool FrontScreen::CanShowInterstitial() const {
    if (AppRefreshHandler::refreshInProgress() || !_buttonsHaveTweened || !TutorialCompleted()) return false;
    if (UIScreenController::PopupShowing()) return false;
    return FrontScreenAds::isInitialized() && FrontScreenAds::IsHomeInterstitialCached();
}

void FrontScreen::ShowHomeInterstitial() {
    FrontScreenAds::ShowHomeInterstitial();
}

// An advert that arrives late is shown only shortly after the menu appeared, so it does not
// interrupt a player who has been there a while. With the default of 1.5 s, one cached 1.2 s after
// Show passes and one at exactly 1.5 s does not, provided the gate is open by then.
void FrontScreen::HandleOnCachedInterstitial(const std::string& slot, bool viewLimitReached) {
    if (slot != FrontScreenAds::POOL1_INTERSTITIALS || viewLimitReached || !CanShowInterstitial()) return;
    const float timeframe =
        Info::OnlineSettings::isInstanced()
            ? Info::OnlineSettings::instance().GetValue(INTERSTITIAL_FRONTSCREEN_SHOW_ONCACHE_TIMEFRAME,
                                                        DEFAULT_INTERSTITIAL_SHOW_ONCACHE_TIMEFRAME)
            : DEFAULT_INTERSTITIAL_SHOW_ONCACHE_TIMEFRAME;
    // Both times come from CDateTime::Now, so their tick difference is the time since Show.
    const double seconds = static_cast<double>(Tessal::CDateTime::Now().Ticks() - _frontScreenShowTimeStamp.Ticks()) /
                           static_cast<double>(TimeSpan::TicksPerSecond);
    if (seconds < static_cast<double>(timeframe)) ShowHomeInterstitial();
}

// ---- change log

std::string FrontScreen::FormatVersionNumber(const std::string& version) {
    // Keeps what stands before the second dot: "1.62.3" gives "1.62". With one dot the second
    // search finds nothing and substr returns the whole text, as it does for "1.62"; without a dot
    // the text is returned directly.
    const size_t first = version.find('.');
    if (first == std::string::npos) return version;
    const size_t second = version.find('.', first + 1);
    return version.substr(0, second);
}

bool FrontScreen::ShouldDisplayChangeLog() {
    return ShouldDisplayChangeLog(Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
}

// Answers true once per change, because it stores the new version as it goes. From "1.61.2" to
// "1.62.0" it records both and returns true; asked again, it returns false. From "1.62.0" to
// "1.62.3" the shortened forms match and nothing is written. The test is for difference, not for a
// higher number, so going back a version counts too.
bool FrontScreen::ShouldDisplayChangeLog(const std::string& bundleVersion) {
    const std::string lastSeen = UserSave::lastSeenBundleVersion();
    const std::string current = FormatVersionNumber(bundleVersion);
    const std::string last = FormatVersionNumber(lastSeen);
    if (last == current) return false;
    // Uses the value read at the top; reading it after the next line would give the new version.
    UserSave::SetPreviouslySeenBundleVersion(lastSeen);
    UserSave::SetLastSeenBundleVersion(bundleVersion);
    // An empty record means no version was seen before: the version is now stored, but there is no
    // update to announce and the fresh-install flag is left as it is.
    if (last.empty()) return false;
    UserSave::SetIsFreshInstall(false);
    return true;
}

// ---- cloud save and the discount sticker

void FrontScreen::HandleConflictsAfterAppResume() {
    m_cloudSave.HandleConflictsAfterAppResume();
}

void FrontScreen::CheckForDiscountButton() {
    m_sticker.Check();
}

// ---- events of the screen's buttons

void FrontScreen::EventsButtonClicked() {
    const OvEventsManagerController* events = OvEventsManagerController::existing();
    // Without a controller or an active event the tap does nothing.
    IEventManager* manager = events ? events->GetActiveEventManager(OvEventType::None) : nullptr;
    if (!manager) return;
    Queue(manager->GetEventType() == OvEventType::CharacterName ? UIScreens::CHARACTER_NAME_EVENT_POPUP
                                                                : UIScreens::EVENTS_POPUP);
}

void FrontScreen::OfferWallButtonClicked() {
    // The wall can become unavailable after its button was shown; the button is then evaluated
    // again instead of opening the wall.
    if (!FrontScreenOfferWall::IsOfferWallAvailable()) {
        AnimateOfferwallButton();
        return;
    }
    FrontScreenOfferWall::ShowOfferWall(std::string(UIScreens::FRONT_SCREEN));
}

void FrontScreen::FirstPurchaseButtonClicked() {
    Queue(UIScreens::FIRST_PURCHASE_BONUS_POPUP);
}

// ---- pause and resume

void FrontScreen::OnApplicationPause(bool paused) {
    // Only a resume of the visible menu counts; a hidden menu catches up in its next Show.
    if (paused || !isActive()) return;
    _isApplicationResuming = true;
    BundleScreens::frontScreenResumed.Invoke();
    CheckForDiscountButton();
    AnimateButtons();
    StartCoroutine(ResumeNextFrame());
}

void FrontScreen::OnApplicationFocus(bool focused) {
    // Losing focus is treated as a pause and gaining it as a resume, so one return to the app may
    // run the resume path twice.
    OnApplicationPause(!focused);
}

engine::Routine FrontScreen::ResumeNextFrame() {
    co_yield {};
    // If two resumes came close together, two routines wait here; the first clears the flag and
    // the second ends without repeating the work.
    if (!_isApplicationResuming) co_return;
    _isApplicationResuming = false;
    if (FrontScreenAds::isInitialized()) {
        // Evaluated again a frame after the resume, since the advert and discount state may have
        // changed since the immediate pass in OnApplicationPause.
        AnimateQuickVideoButton();
        CheckForDiscountButton();
    }
}
