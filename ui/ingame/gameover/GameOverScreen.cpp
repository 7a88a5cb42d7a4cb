/*
 * Presents a finished run, reports its score and pays its coins. Init makes the lasting
 * subscriptions and the tab contents, and Show then reports a new run and opens the first tab.
 * SetupBeforeMysteryBox shows the score without the coin bonus; SetupAfterMysteryBox credits the
 * coins and starts CountUp, which ends in CountUpCompleted. That order matters, since each step
 * uses figures the one before left in members. The completed run count, kept in _shownRunCount and
 * _paidRunCount, stops a return to the screen from reporting or paying the same run twice.
 */
#include "ui/ingame/gameover/GameOverScreen.h"

#include "analytics/facade/Flurry.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/query/Readiness.h"
#include "engine/ui/widgets/Label.h"
#include "events/OvEventsManagerController.h"
#include "events/charactername/CharacterNameEventManager.h"
#include "foundation/extensions/MiscExtensions.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/time/CDateTime.h"
#include "game/hooks/VideoAdEvents.h"
#include "localization/Localized.h"
#include "platform/deviceutility/SafeArea.h"
#include "presentation/menu/ModelScreen.h"
#include "progression/hooks/AwardScreens.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/MissionTarget.h"
#include "progression/rewards/CooldownManager.h"
#include "progression/rewards/RewardManager.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "progression/stats/GameStats.h"
#include "social/SocialManager.h"
#include "startup/config/OnlineSettings.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "store/purchase/InAppManager.h"
#include "store/records/InAppData.h"
#include "store/records/InAppItemModel.h"
#include "tournament/ZurEraRewardHelper.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/hooks/GameOverAds.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/ingame/gameover/DoubleCoinsVideoLooks.h"
#include "ui/ingame/gameover/ScoreCounterSoundPlayer.h"
#include "ui/menus/badges/BreadCrumbHelper.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/menus/topbar/TopBar.h"
#include "ui/rewards/celebration/BragCelebrationHandler.h"
#include "ui/social/gameover/GameOverFriendsListHandler.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The friends strip, while it shows on the game-over tab.
GameOverFriendsListHandler* ShownFriendsList(const engine::Ref<engine::GameObject>& container) {
    engine::GameObject* list = container.get();
    // An inactive parent also makes this null, so callers skip the strip while another tab covers
    // it.
    if (!list || !list->activeInHierarchy()) return nullptr;
    return list->GetComponent<GameOverFriendsListHandler>();
}

using UI::Screens::RewardManagement::CelebrationReward;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::CelebrationRewardType;

constexpr float kCountUpWait = 1.2f;         // seconds before the coins count
constexpr float kDoubleUpCountUpWait = 0.5f; // seconds before the double-up counts

// These names go to analytics, in the screen's name and in the tab click event, so a renamed one
// would be logged as a different tab.
const char* TabName(GameOverScreen::ActiveTabState tab) {
    switch (tab) {
    case GameOverScreen::ActiveTabState::GameOver:
        return "GameOver";
    case GameOverScreen::ActiveTabState::LeaderBoard:
        return "LeaderBoard";
    case GameOverScreen::ActiveTabState::ZurEra:
        return "ZurEra";
    }
    // Keeps a value that matches no case from running off the end of the function.
    return "GameOver";
}

// Slow at both ends: 0.25 gives about 0.16, 0.5 gives 0.5 and 1 gives 1. The clamp is needed
// because a count's last frame usually passes 1, where the curve falls again: 1.1 would give about
// 0.97.
float SmoothStep(float t) {
    t = engine::Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

// One frame of a count-up over `seconds`: the coin tick for where it stood, then
// where it stands now on the eased curve.
float CountUpStep(float& f, float seconds, ScoreCounterSoundPlayer* sound) {
    if (sound) sound->PlayCoinSound(f);
    // Each frame adds its share of the whole time: with 2 s and a 0.02 s frame, f grows by 0.01. f
    // belongs to the caller and is left unclamped, so that its loop can see the end. The time must
    // not be 0; CountTime gives at least 0.3.
    f += engine::Time::deltaTime() / seconds;
    return SmoothStep(f);
}

// Computed in double, since a float cannot hold every whole number above 16,777,216 and a large
// balance would show wrong digits. From 1000 to 1150 at 0.5 gives 1075, and at 1 the result is
// exactly the target. The difference of the two ends must fit an int32_t.
int32_t Lerp(int32_t from, int32_t to, float s) {
    return static_cast<int32_t>(std::lround(static_cast<double>(from) + static_cast<double>(to - from) * s));
}

using refparts::SetActive;

// An empty reference counts as inactive, so callers need no null test of their own.
bool ActiveInHierarchy(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

using refparts::SetText;

void SetLocalized(const engine::Ref<engine::ui::Label>& label, std::string_view key) {
    SetText(label, Localization::Localized(key));
}

Menus::UIModelController* Models() {
    return Menus::UIModelController::Instance();
}

DoubleCoinsVideoBanner* BannerOf(const engine::Ref<engine::GameObject>& panel) {
    engine::GameObject* o = panel.get();
    return o ? o->GetComponent<DoubleCoinsVideoBanner>() : nullptr;
}

void ShowDoubleUpValue(const engine::Ref<engine::GameObject>& panel, int32_t value) {
    if (DoubleCoinsVideoBanner* banner = BannerOf(panel)) banner->SetCoinVisualValue(value);
}

// A tab's content from its template (kept inactive, so the copy wakes only under its
// tab), at rest under the tab's object and spanning the tab area; found by the
// template's name.
void MakeTabContent(const engine::Ref<engine::GameObject>& contentTemplate, const engine::Ref<engine::GameObject>& tab,
                    engine::ui::Widget* area) {
    const engine::GameObject* original = contentTemplate.get();
    engine::GameObject* parent = tab.get();
    // With no template or no tab object nothing is made and the tab simply stays without this
    // content.
    if (!original || !parent) return;
    engine::GameObject* content = engine::Instantiate(original, parent->transform());
    content->SetName(original->name());
    engine::Transform* t = content->transform();
    t->SetLocalPosition({0.0f, 0.0f, 0.0f});
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::ui::Widget* widget = content->GetComponent<engine::ui::Widget>();
    if (area && widget) {
        widget->SetAnchor(area->transform());
        widget->UpdateAnchors();
    }
    // Switched on last, so that name, place and anchors are set before the copy wakes.
    content->SetActive(true);
}

// Null without a controller and also when the bar is of another type, so each caller tests the
// result.
TopBar* Bar() {
    UIScreenController* controller = UIScreenController::Instance();
    return controller ? dynamic_cast<TopBar*>(controller->topBar()) : nullptr;
}

// One step of a count: on this screen the bar shows its second coin label, which its
// coin setter writes; the label the count started with keeps the target.
void CountTopBarCoins(int32_t coins) {
    TopBar* bar = Bar();
    if (!bar) return;
    bar->SetCoins(coins, false);
    bar->UpdateCoinBoxLayout();
}

} // namespace

// Copies the base, the references to the screen's objects and the initial tab. The run's figures,
// connections, routine handle and helper parts are left to their own initialisers: the
// subscriptions' lambdas hold the original's this and must not be taken over. A new reference
// field has to be added to this list by hand, or a copy goes without it.
GameOverScreen::GameOverScreen(const GameOverScreen& other)
    : RunStartScreen(other), _gameOverTabActive(other._gameOverTabActive),
      _gameOverTabInactive(other._gameOverTabInactive), _leaderboardTabActive(other._leaderboardTabActive),
      _leaderboardTabInactive(other._leaderboardTabInactive), _zurEraTabActive(other._zurEraTabActive),
      _zurEraTabInactive(other._zurEraTabInactive), _gameOverContent(other._gameOverContent),
      _leaderboardContent(other._leaderboardContent), _zurEraContent(other._zurEraContent),
      _leaderboardContentTemplate(other._leaderboardContentTemplate),
      _zurEraContentTemplate(other._zurEraContentTemplate), _tabAreaBackground(other._tabAreaBackground),
      _topContainer(other._topContainer), _leaderboardNotification(other._leaderboardNotification),
      _zurEraNotification(other._zurEraNotification), _topScoreLabel(other._topScoreLabel),
      _scoreLabel(other._scoreLabel), _coinsLabel(other._coinsLabel), _collectedCoinLabel(other._collectedCoinLabel),
      _coinsHorizontalLayout(other._coinsHorizontalLayout), _characterDayEffects(other._characterDayEffects),
      _doubleUpPanel(other._doubleUpPanel), _doubleUpValueLabel(other._doubleUpValueLabel),
      _doubleCoinsPanel(other._doubleCoinsPanel), _doubleCoinsButtonLabel(other._doubleCoinsButtonLabel),
      _doubleCoinsBannerTitle(other._doubleCoinsBannerTitle), _doubleCoinsActiveLabel(other._doubleCoinsActiveLabel),
      _playButtonFill(other._playButtonFill), _playButtonOverlayOff(other._playButtonOverlayOff),
      _middleAnchor(other._middleAnchor), _doubleCoinsBanner(other._doubleCoinsBanner),
      _doubleUpBanner(other._doubleUpBanner), _doubleCoinsActive(other._doubleCoinsActive),
      _doubleCoinsActiveStar(other._doubleCoinsActiveStar),
      _doubleCoinActiveStarElements(other._doubleCoinActiveStarElements),
      _friendsListContainer(other._friendsListContainer), _playButtonLabel(other._playButtonLabel),
      _homeButtonLabel(other._homeButtonLabel), _boostsButtonLabel(other._boostsButtonLabel),
      _breadcrumb(other._breadcrumb), _initialTab(other._initialTab) {}

ENGINE_REMAP_REFERENCES(GameOverScreen, RunStartScreen)

void GameOverScreen::OnEnable() {
    // A check refused for a popup before the screen was enabled again must not let the next
    // closing popup bring up an interstitial.
    m_interstitialSlots.ForgetAttemptOnTopOfPopup();
}

std::string GameOverScreen::GetFlurryName() const {
    // Built from the initial tab, not the current one, so the name stays the same while the player
    // changes tabs.
    return std::string(SCREEN_FLURRY_NAME) + TabName(_initialTab);
}

void GameOverScreen::LogError(std::string_view text) const {
    engine::Debug::LogError(std::string(GAMEOVER_SCREEN_DEBUG_TAG) + std::string(text));
}

// Has to run before the first Show, whose tab change reaches OnTabChanged through the subscription
// made here. It must run once per screen, since HandleSafeArea at its end moves things from where
// they stand.
void GameOverScreen::Init() {
    // Hide logs the result parameters even when no banner was tried, so each key starts with a
    // value.
    for (const char* key : {"HasFill", "IsCharged", "WasBannerShown"})
        _doubleCoinsVideoAttemptParams[key] = "N/A";
    for (const char* key : {"ElementShown", "VideoPayoutAmount", "IsDoubleCoinsVideoClicked"})
        _doubleCoinsVideoResultParams[key] = "N/A";
    _tabChanged = onTabChanged.Subscribe([this](ActiveTabState tab) { OnTabChanged(tab); });
    // One subscription per screen, however often it shows.
    _breadcrumbTab = onTabChanged.Subscribe([this](ActiveTabState tab) {
        if (BreadCrumbHelper* badge = _breadcrumb.get())
            badge->SetupBreadCrumbStateGameOverTab(static_cast<int32_t>(tab));
    });
    if (InApp::InAppManager* store = InApp::InAppManager::instance())
        _purchaseSuccess = store->onPurchaseSuccess.Subscribe([this](const std::string& productId, bool) {
            // Which bottom layout is used depends on the upgrade being owned, so its purchase
            // chooses the layout anew.
            if (productId == DOUBLE_COINS_PRODUCT_ID) SetupBottomElements();
        });
    // The double-up offer depends on a video being cached, so it is decided again once a video has
    // been dismissed, unless a popup is up.
    _videoDismissed = VideoAdEvents::onDismissedVideo.Subscribe([this] {
        if (!UIScreenController::PopupShowing()) SetupBottomElements();
    });
    _currentActiveTab = _initialTab;
    MakeParts();
    // May be empty when the object has no such component; the counts then run without sound.
    _scoreCounterSoundPlayer = gameObject()->GetComponent<ScoreCounterSoundPlayer>();
    SetLocalized(_homeButtonLabel, "FOOTER_HOME_BUTTON_TITLE");
    SetLocalized(_boostsButtonLabel, "FOOTER_BOOSTS_BUTTON_TITLE");
    SetLocalized(_playButtonLabel, "GAMEOVER_UI_PLAY");
    SetLocalized(_topScoreLabel, "GAMEOVER_UI_SCORE");
    SetLocalized(_coinsLabel, "GAMEOVER_UI_COINS");
    const engine::Color midnight = UI::ColorData::instance().midnight;
    for (const engine::Ref<engine::ui::Label>* caption : {&_topScoreLabel, &_coinsLabel})
        if (engine::ui::Label* label = caption->get()) label->SetColor(midnight);
    if (engine::ui::Label* coins = _collectedCoinLabel.get()) coins->SetEffectColor(UI::ColorData::instance().shadow);
    if (engine::ui::Widget* fill = _playButtonFill.get())
        fill->SetColor(engine::Color(GlobalColors::FOOTER_BIG_PLAY_RESUME_COLOR));
    if (engine::GameObject* panel = _doubleCoinsPanel.get()) {
        if (DoubleCoinsVideoBanner* banner = panel->GetComponent<DoubleCoinsVideoBanner>()) {
            if (panel->activeInHierarchy()) banner->AnimateStars();
        } else {
            LogError("DoubleCoins banner script not found. Stars won't be animated.");
        }
    }
    // The button's looks start from its colour.
    if (UIButtonOverlayOff* overlay = _playButtonOverlayOff.get()) overlay->Init();
    SetLocalized(_doubleCoinsActiveLabel, "DOUBLE_COINS_TITLE");
    SetLocalized(_doubleCoinsBannerTitle, "GAMEOVER_DOUBLE_COINS_BANNER_TITLE");
    // Without the product's data there is no price to show, and the button gets the text of
    // NO_PRICE_KEY.
    const InAppData::Product doubleCoins = InAppData::Find(DOUBLE_COINS_PRODUCT_ID);
    if (doubleCoins)
        SetText(_doubleCoinsButtonLabel, doubleCoins->localizedPrice());
    else
        SetLocalized(_doubleCoinsButtonLabel, InAppItemModel::NO_PRICE_KEY);
    // Comes after MakeParts, which anchors the tab contents to the area that is narrowed here.
    HandleSafeArea();
}

// The flag makes a second call do nothing, so each tab gets a single copy of its content however
// often this is called.
void GameOverScreen::MakeParts() {
    if (_partsMade) return;
    _partsMade = true;
    MakeTabContent(_leaderboardContentTemplate, _leaderboardContent, _tabAreaBackground.get());
    MakeTabContent(_zurEraContentTemplate, _zurEraContent, _tabAreaBackground.get());
    if (engine::GameObject* list = _friendsListContainer.get())
        if (auto* friends = list->GetComponent<GameOverFriendsListHandler>()) friends->MakeCellsAhead();
}

// The tabs move down below a notch; the tab area starts below it and ends above a
// home indicator.
void GameOverScreen::HandleSafeArea() {
    // Without a restricted area nothing moves and onAnchorsUpdated is not raised, so a listener
    // cannot count on hearing it.
    if (!Utilities::SafeArea::IsRestricted()) return;
    const auto top = static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
    const auto bottom = static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
    if (engine::ui::Widget* container = _topContainer.get()) {
        engine::Transform* t = container->transform();
        engine::Vector3 position = t->localPosition();
        // Taken from the present position, so calls add up: with an offset of 40, a height of 600
        // becomes 560 and a second call would make it 520.
        position.y -= top;
        t->SetLocalPosition(position);
        container->ResetAndUpdateAnchors();
    }
    if (engine::ui::Widget* area = _tabAreaBackground.get()) {
        // Both edges move inwards: offsets of 44 at the top and 34 at the bottom make the area 78
        // lower in height.
        area->topAnchor.absolute -= top;
        area->bottomAnchor.absolute += bottom;
        area->ResetAndUpdateAnchors();
    }
    onAnchorsUpdated.Invoke();
}

// Has two courses: a run not shown before is scored, reported and saved, while a return for the
// same run only refreshes what may have changed meanwhile. The run's flags are reset before
// ChangeTab, because the layout and the stickers it sets up read them.
void GameOverScreen::Show() {
    // Back on the screen after another, the run it shows has been told and kept already.
    const int32_t run = PlayerSave::completedRunCount();
    // After run 12 a return from the boosts still finds 12 and counts as the same showing; the
    // next completed run makes it 13.
    const bool again = run == _shownRunCount;
    _shownRunCount = run;
    if (!again) {
        _isNewHighscore = false;
        _hasDoubledCoinsThisRun = false;
    }
    // A new run's banner attempt is told once its coins are known, as it is paid: the
    // layout the tab change makes here still has the run before's.
    _firstBannerShowAttempt = again;
    if (engine::GameObject* list = _friendsListContainer.get())
        if (auto* friends = list->GetComponent<GameOverFriendsListHandler>()) friends->Reset();
    // The connections from here to _eventFinished last for one showing, unlike those of Init. Hide
    // clears them, so a connection added here needs its place in the list there, or it goes on
    // firing while the screen is hidden.
    _lastPopupClosed = UIScreenController::OnLastPopupClosed.Subscribe([this] { OnLastPopupClosed(); });
    _popupShown =
        UIScreenController::OnPopupShown.Subscribe([this](const std::string&) { HideEventDecorationsIfPopupIsUp(); });
    _popupClosed =
        UIScreenController::OnPopupClosed.Subscribe([this](const std::string& name) { OnPopupClosed(name); });
    _applicationResumed = UIScreenController::OnApplicationResumed.Subscribe([this] {
        SetUpEventUIElements();
        if (!_countingUpCoins) ReloadFriends();
    });
    _friendsChanged = SocialManager::friendsChangedHandler().Subscribe([this] { ReloadFriends(); });
    _eventStarted = OvEventsManagerController::OnOvEventStartedHandler.Subscribe([this] { SetUpEventUIElements(); });
    _eventFinished = OvEventsManagerController::OnOvEventFinishedHandler.Subscribe([this] { SetUpEventUIElements(); });
    // Forced, because the initial tab may be the current one already, as it is after Init, and a
    // plain call would then return without laying anything out. Forcing also keeps this change out
    // of the tab click event.
    ChangeTab(_initialTab, true);
    m_badge.Update();
    onGameOverScreenShown.Invoke();
    SetLocalized(_playButtonLabel, "GAMEOVER_UI_PLAY");
    if (UIButtonOverlayOff* overlay = _playButtonOverlayOff.get()) overlay->GoToNormalState();
    // The same run ends here. The steps below set the high score, add a reward and submit the
    // score, and must happen once per run.
    if (again) {
        if (BreadCrumbHelper* badge = _breadcrumb.get()) badge->SetupBreadCrumbState();
        HideEventDecorationsIfPopupIsUp();
        SetUpEventUIElements();
        UpdateNotificationStickers();
        return;
    }
    AwardScreens::onGameOverScreenShown.Invoke();

    const GameStats& stats = GameStats::Instance();
    // Kept in a member for SetupAfterMysteryBox, which counts the score up by it. A score of 5000
    // with a bonus of 300 is reported as 5300 right away, while the label still has to climb
    // there.
    _coinsConvertedToScore = GameStats::CoinToScoreConversion(stats.CoinsCollected());
    const int32_t newScore = stats.Score() + _coinsConvertedToScore;
    // Equal to the stored high score is no new one.
    _isNewHighscore = PlayerSave::highScore() < newScore;
    if (_isNewHighscore) {
        // Stored after the comparison above, which needs the old value, and before the stickers
        // are updated below, since HasBeatenAFriend reads the stored one.
        PlayerSave::SetHighScore(newScore);
        auto reward = std::make_shared<CelebrationReward>();
        reward->CelebrationRewardOrigin = CelebrationRewardOrigin::NewHighScore;
        reward->rewardType = CelebrationRewardType::highscore;
        reward->characterId = PlayerSave::currentCharacterId();
        reward->characterOutfitIndex = PlayerSave::currentOutfitIndex();
        RewardManager::AddRewardToUnlock(reward);
        MissionsManager::Instance().PlayerDidThis(MissionTarget::BeatOwnHighscore, 1, -1);
    }
    // The tournament keeps the score when no tournament can take it.
    if (ZurEra::IManager* tournament = ZurEra::ZurEraRoot::manager())
        tournament->SubmitScore(newScore, Tessal::CDateTime::UtcNow());
    if (SocialManager* social = SocialManager::existing()) social->ReportScore(newScore, _isNewHighscore);
    if (BreadCrumbHelper* badge = _breadcrumb.get()) badge->SetupBreadCrumbState();
    HideEventDecorationsIfPopupIsUp();
    SetUpEventUIElements();
    if (OvEventsManagerController* events = OvEventsManagerController::existing())
        events->RestoreBoardAfterEventIfNeeded();
    // Needed again although ChangeTab has done it: at that point a new high score was not known
    // yet.
    UpdateNotificationStickers();
    // Comes last, so that the steps above have made their changes before the save is written.
    SaveManager::Save();
}

// Ends the showing: drops its connections, settles a count still under way, frees the top bar and
// logs the video result. The figures jump to their targets here without CountUpCompleted, which
// would bring up the popup and the ad.
void GameOverScreen::Hide() {
    for (Connection* c : {&_lastPopupClosed, &_popupShown, &_popupClosed, &_applicationResumed, &_friendsChanged,
                          &_eventStarted, &_eventFinished})
        *c = {};
    // Left while the coins count (the disabled screen would stop the routine where it
    // is): the coin bonus still counts for the missions. The rating popup and the interstitial stay with the screen:
    // they would come up over the next one, a new run among them.
    if (_countingUpCoins) {
        StopCoroutine(_countUpRoutine);
        _countUpRoutine = {};
        if (ScoreCounterSoundPlayer* sound = _scoreCounterSoundPlayer.get()) sound->StopScoreSound();
        // With the flag cleared, a later StopCoinsCountUp finds nothing to finish and the missions
        // are not told the same bonus twice.
        _countingUpCoins = false;
        SetScore(_scoreTo);
        SetCollectedCoins(_collectedCoinsTo);
        MissionsManager::Instance().PlayerDidThis(MissionTarget::Score, _scoreTo - _scoreFrom, -1);
    }
    // Done whether or not the run's coins were counting, since the count after a double-up video
    // holds the lock too and releases it only at its own end.
    if (TopBar* bar = Bar()) bar->SetCoinsLock(false);
    m_badge.StopStar();
    // The seen marks last for one showing, so a sticker still due comes back the next time.
    _hasSeenLeaderboardTab = false;
    _hasSeenZurEraTab = false;
    if (Menus::UIModelController* models = Models()) models->DeactivateModelScreen(ModelScreen::GameOver, true);
    // Logged on leaving, because until then a watched video can still turn
    // IsDoubleCoinsVideoClicked to true.
    Flurry::LogEventWithSeveralParameters("DoubleCoinsVideoResult", _doubleCoinsVideoResultParams);
}

// First half of the payment, around the mystery boxes: shows the score without the bonus and arms
// SetupAfterMysteryBox. For a run already paid it puts back the final score and leaves the flag
// unset, so the second half returns at once.
void GameOverScreen::SetupBeforeMysteryBox() {
    // Back on the screen after another (the boosts, the tournament's standings) the
    // controller sets it up again: the run it shows was paid already.
    if (_paidRunCount == PlayerSave::completedRunCount()) {
        SetScore(_scoreTo);
        return;
    }
    // The celebration tester's reward, after the high score's.
    AwardScreens::onGameOverResultsPrepared.Invoke();
    _hasBeenSetupAfterAGame = true;
    // The starting point of the count; the bonus from the coins is added in SetupAfterMysteryBox.
    _scoreFrom = GameStats::Instance().Score();
    SetScore(_scoreFrom);
}

// Credits the run's coins in full at once; the count-up that follows is display only, so leaving
// early loses no coins. It relies on Show for the bonus and on SetupBeforeMysteryBox for the
// starting score.
void GameOverScreen::SetupAfterMysteryBox() {
    if (!_hasBeenSetupAfterAGame) return;
    _collectedCoinsTo = GameStats::Instance().CoinsCollected();
    _scoreTo = _scoreFrom + _coinsConvertedToScore;
    // Read before the coins are credited below, as the balance would otherwise contain them
    // already and _coinboxTo would add them twice. With 900 in the balance and 120 collected, the
    // bar counts from 900 to 1020.
    _coinboxFrom = InventorySave::coins();
    _coinboxTo = _coinboxFrom + _collectedCoinsTo;
    // The top bar's coins count with the screen's, from the balance before the run's coins.
    if (TopBar* bar = Bar()) bar->SetCoinsLock(true);
    InventorySave::SetUnrewardedCoins(0);
    InventorySave::IncreaseCoins(_collectedCoinsTo, "InRun");
    MissionsManager::Instance().PlayerDidThis(MissionTarget::GetExactlyAmountOfCoins, _collectedCoinsTo, -1);
    // The cleared flag stops a repeated call from paying again, and the run count noted next stops
    // SetupBeforeMysteryBox from arming it for the same run.
    _hasBeenSetupAfterAGame = false;
    _paidRunCount = PlayerSave::completedRunCount();
    // The double-up was decided as the screen showed, on the coins of the run before:
    // decide it again on this run's.
    _firstBannerShowAttempt = true;
    // On another tab the layout waits for OnTabChanged, and the attempt flag stays set until then,
    // so the attempt is logged with this run's coins.
    if (_currentActiveTab == ActiveTabState::GameOver) SetupBottomElements();
    _countUpRoutine = StartCoroutine(CountUp());
    if (const OvEventsManagerController* events = OvEventsManagerController::existing())
        if (const auto* letters = events->GetTypeOfActiveEventManager<CharacterNameEventManager>();
            letters && letters->HasCompletedCollectionForSelectedCharacter())
            if (UIScreenController* controller = UIScreenController::Instance())
                controller->QueuePopup(UIScreens::CHARACTER_NAME_EVENT_POPUP);
    OfferSocialLogin();
    HideEventDecorationsIfPopupIsUp();
}

// Offers the social login at most once per paid run. A reward paid out here takes the place of the
// offer, and the counter is then left as it is.
void GameOverScreen::OfferSocialLogin() {
    if (FacebookRewardsInfo::PayoutRewardIfPossible()) return;
    if (!FacebookRewardsInfo::ShouldShowConnectPopupOnGameOver(_facebookShowCounter)) {
        // The counter is what the next game over's question is asked with, so it grows with each
        // one that brings no offer.
        ++_facebookShowCounter;
        return;
    }
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->QueuePopup(UIScreens::FACEBOOK_PROMOTION_POPUP);
    FacebookRewardsInfo::connectPopupLastShownOnGameOver() = Tessal::CDateTime::Now();
    // Starts over after an offer; the next game over without one makes it 2.
    _facebookShowCounter = 1;
}

// Few coins count fast and many slowly, within limits: 0 coins take 0.3 s, 50 take 1.15 s, and 100
// or more take 2 s.
float GameOverScreen::CountTime(int32_t coins) {
    return engine::Mathf::Lerp(0.3f, 2.0f, engine::Mathf::Clamp01(static_cast<float>(coins) / 100.0f));
}

// Shows the run's score, coins and balance climbing together, one step per frame after a short
// wait. Money and totals were settled before it starts, so Hide and StopCoinsCountUp can cut it
// off at any step and put the final figures in place.
engine::Routine GameOverScreen::CountUp() {
    // An animation that runs to its end: the screen has settled only once its figures
    // are final (the count ended, was cut short or the screen was left).
    engine::ui::Readiness::RunningAnimation counting = engine::ui::Readiness::StartAnimation(false);
    const float countTime = CountTime(_collectedCoinsTo);
    _countingUpCoins = true;
    if (TopBar* bar = Bar()) bar->BeforeCountUp(_coinboxTo);
    SetCollectedCoins(0);
    onCountUpStarted.Invoke();
    if (GameOverFriendsListHandler* friends = ShownFriendsList(_friendsListContainer)) friends->ScrollToMyPosition();
    co_yield engine::WaitForSeconds{kCountUpWait};
    ScoreCounterSoundPlayer* sound = _scoreCounterSoundPlayer.get();
    float f = 0.0f;
    // The step that takes f past 1 still writes its figures before the loop ends, and SmoothStep
    // clamps it, so the last frame shows the exact targets.
    while (f < 1.0f) {
        const float s = CountUpStep(f, countTime, sound);
        SetScore(Lerp(_scoreFrom, _scoreTo, s));
        SetCollectedCoins(Lerp(0, _collectedCoinsTo, s));
        CountTopBarCoins(Lerp(_coinboxFrom, _coinboxTo, s));
        // Asked in each frame, because a tab change during the count can hide the panel.
        if (ActiveInHierarchy(_doubleUpPanel)) {
            // At or below the minimum payout the banner stands still at the minimum. Above it, it
            // climbs with the collected coins and stops at the capped payout, so it does not
            // promise more than the video pays.
            const int32_t value = _collectedCoinsTo <= GAMEOVER_DOUBLE_UP_VIDEO_MIN_PAYOUT
                                      ? GAMEOVER_DOUBLE_UP_VIDEO_MIN_PAYOUT
                                      : std::min(Lerp(0, _collectedCoinsTo, s), DoubleUpPayout(_collectedCoinsTo));
            ShowDoubleUpValue(_doubleUpPanel, value);
        }
        co_yield {};
    }
    if (sound) sound->StopScoreSound();
    _countUpRoutine = {};
    ReleaseTopBarCoins();
    // Cleared before CountUpCompleted, which may bring up an ad or popup: should the screen be
    // hidden from there, Hide must not settle the count a second time.
    _countingUpCoins = false;
    CountUpCompleted();
}

// The top bar's coin counter ends on the balance with the run's coins: on this screen
// the bar's own update leaves the counter to the count-up.
void GameOverScreen::ReleaseTopBarCoins() {
    TopBar* bar = Bar();
    if (!bar) return;
    bar->BeforeCountUp(_coinboxTo);
    bar->SetCoinsLock(false);
}

// Skips to the end of the run's count with the same closing steps as CountUp, in the same order,
// so a change to one belongs in the other. It does not touch the count after a double-up video.
void GameOverScreen::StopCoinsCountUp() {
    if (!_countingUpCoins) return;
    StopCoroutine(_countUpRoutine);
    _countUpRoutine = {};
    if (ScoreCounterSoundPlayer* sound = _scoreCounterSoundPlayer.get()) sound->StopScoreSound();
    ReleaseTopBarCoins();
    _countingUpCoins = false;
    CountUpCompleted();
}

// Common end of a finished and a skipped count. It must run once per count, as it tells the
// missions the bonus and may use up an interstitial slot.
void GameOverScreen::CountUpCompleted() {
    if (ActiveInHierarchy(_doubleUpPanel)) ShowDoubleUpValue(_doubleUpPanel, DoubleUpPayout(_collectedCoinsTo));
    SetScore(_scoreTo);
    SetCollectedCoins(_collectedCoinsTo);
    GameOverRatingPrompt::QueueIfDue();
    // Allowed and cached are both asked, and the slot check comes first, so it counts even if the
    // ad has gone by the time it would show.
    if (IsAllowedToShowInterstitial() && GameOverAds::IsInterstitialCached()) GameOverAds::ShowInterstitial();
    // Passes on the coin bonus alone: 300 for a score that climbed from 5000 to 5300.
    MissionsManager::Instance().PlayerDidThis(MissionTarget::Score, _scoreTo - _scoreFrom, -1);
}

void GameOverScreen::OnLastPopupClosed() {
    if (_currentActiveTab == ActiveTabState::GameOver) {
        if (Menus::UIModelController* models = Models()) models->ActivateGameOverModel();
    }
    // Another try is made only after a check was refused for a popup. The flag is tested first, so
    // that closing other popups does not use up a slot.
    if (m_interstitialSlots.attemptedOnTopOfPopup() && IsAllowedToShowInterstitial() &&
        GameOverAds::IsInterstitialCached())
        GameOverAds::ShowInterstitial();
}

// Picking the current tab again does nothing unless forced. A forced change runs the handlers even
// for the same tab and logs no click.
void GameOverScreen::ChangeTab(ActiveTabState newTab, bool overrideChange) {
    if (newTab == _currentActiveTab && !overrideChange) return;
    if (newTab != _currentActiveTab && !overrideChange)
        Flurry::LogEventWithAParameter("Game Over Screen Tabs", "TabClicked", TabName(newTab));
    // Set before the handlers run, since the stickers and the friends list read the current tab
    // from this member.
    _currentActiveTab = newTab;
    onTabChanged.Invoke(newTab);
}

void GameOverScreen::OnTabChanged(ActiveTabState newTab) {
    // The seen marks are set before UpdateNotificationStickers below, which reads them.
    if (newTab == ActiveTabState::LeaderBoard) _hasSeenLeaderboardTab = true;
    if (newTab == ActiveTabState::ZurEra) _hasSeenZurEraTab = true;
    const bool gameOver = newTab == ActiveTabState::GameOver;
    const bool leaderboard = newTab == ActiveTabState::LeaderBoard;
    const bool zurEra = newTab == ActiveTabState::ZurEra;
    // Each tab has a pair of looks of which exactly one shows, and one content, so the switches
    // below must stay in step.
    SetActive(_gameOverTabActive, gameOver);
    SetActive(_gameOverTabInactive, !gameOver);
    SetActive(_leaderboardTabActive, leaderboard);
    SetActive(_leaderboardTabInactive, !leaderboard);
    SetActive(_zurEraTabActive, zurEra);
    SetActive(_zurEraTabInactive, !zurEra);
    // Contents are switched before the bottom elements and friends are set up, because the strip
    // and the double-up panel are looked at by whether they are active in the hierarchy.
    SetActive(_gameOverContent, gameOver);
    SetActive(_leaderboardContent, leaderboard);
    SetActive(_zurEraContent, zurEra);
    m_characterDay.ShowOnTab(gameOver);
    if (gameOver)
        m_badge.Update();
    else
        m_badge.StopStar();
    UpdateNotificationStickers();
    Menus::UIModelController* models = Models();
    if (!gameOver) {
        if (models) models->DeactivateModelScreen(ModelScreen::GameOver, true);
        return;
    }
    if (models) models->ActivateGameOverModel();
    SetupBottomElements();
    // Comes after SetupBottomElements, which switches the strip off before it is placed; a reload
    // skips a strip that does not show.
    ReloadFriends();
}

void GameOverScreen::ReloadFriends() {
    // Changes that arrive on another tab are not lost, since OnTabChanged reloads the list on the
    // way back.
    if (_currentActiveTab != ActiveTabState::GameOver) return;
    if (GameOverFriendsListHandler* friends = ShownFriendsList(_friendsListContainer)) friends->ReloadFriends();
}

void GameOverScreen::SetUpEventUIElements() {
    m_characterDay.SetUp(_currentActiveTab == ActiveTabState::GameOver);
}

void GameOverScreen::HideEventDecorationsIfPopupIsUp() {
    m_characterDay.HideIfPopupIsUp();
}

void GameOverScreen::OnPopupClosed(const std::string& popupName) {
    // With another popup still up the decorations stay hidden; they return when a closing popup
    // leaves none behind.
    if (UIScreenController::PopupShowing() || _currentActiveTab != ActiveTabState::GameOver) return;
    if (popupName == UIScreens::CHARACTER_NAME_EVENT_POPUP)
        if (Menus::UIModelController* models = Models()) models->ActivateGameOverModel();
    m_characterDay.ShowAfterPopup();
}

void GameOverScreen::UpdateNotificationStickers() {
    // On its own tab a sticker goes; elsewhere it shows until its tab has been seen in
    // this showing: the leaderboard's for a new high score or a beaten friend, the
    // tournament's while a finished tournament's result waits to be shown.
    const bool leaderboard = _currentActiveTab != ActiveTabState::LeaderBoard && !_hasSeenLeaderboardTab &&
                             (_isNewHighscore || HasBeatenAFriend());
    SetActive(_leaderboardNotification, leaderboard);
    const ZurEra::IManager* tournament = ZurEra::ZurEraRoot::manager();
    // The helper is asked about results only once there is a manager that holds a tournament.
    const bool results = tournament && tournament->tournament() && ZurEra::ZurEraRewardHelper::ShouldShowResults();
    SetActive(_zurEraNotification, _currentActiveTab != ActiveTabState::ZurEra && !_hasSeenZurEraTab && results);
}

// Compares with the stored high score, which Show has raised before its last sticker update, so
// friends beaten in this run count. Without a social manager the answer is no.
bool GameOverScreen::HasBeatenAFriend() {
    const SocialManager* social = SocialManager::existing();
    return social && !BragCelebrationHandler::SurpassedFriends(social->FriendsSortedByScore(),
                                                               PlayerSave::bragScoreThreshold, PlayerSave::highScore())
                          .empty();
}

int32_t GameOverScreen::DoubleUpPayoutCap() {
    return Info::OnlineSettings::instance().GetValue(DOUBLE_COINS_VIDEO_PAYOUT_CAP_KEY,
                                                     DOUBLE_COINS_VIDEO_PAYOUT_CAP_DEFAULT);
}

// What a video pays: the collected coins, at least the minimum and at most the cap. A cap below 1
// means no cap, and one under the minimum is raised to it. With a minimum of 50 and a cap of 200,
// say, 30 coins pay 50, 120 pay 120 and 500 pay 200.
int32_t GameOverScreen::DoubleUpPayout(int32_t coins) {
    const int32_t cap = DoubleUpPayoutCap();
    const int32_t payout = std::max(coins, GAMEOVER_DOUBLE_UP_VIDEO_MIN_PAYOUT);
    return cap < 1 ? payout : std::min(payout, std::max(cap, GAMEOVER_DOUBLE_UP_VIDEO_MIN_PAYOUT));
}

// Decides on the double-up offer, fills its banner and returns whether it shows, from which
// SetupBottomElements picks the rest of the layout.
bool GameOverScreen::SetupDoubleUpBanner(int32_t coinsCollectedTotal, bool forceShow) {
    const int32_t payout = DoubleUpPayout(coinsCollectedTotal);
    const bool hasFill = GameOverAds::IsDoubleCoinsVideoCached();
    const bool charged = CooldownManager::HasCharge(DOUBLE_COINS_VIDEO_COOLDOWN);
    // Forcing skips the conditions altogether. Otherwise the run needs coins, a charge and a
    // cached video, and must not have been doubled already.
    const bool shown = forceShow || (coinsCollectedTotal > 0 && charged && hasFill && !_hasDoubledCoinsThisRun);
    // The layout is set up several times per run, on tab changes, purchases and dismissed videos,
    // so the flag lets the attempt be logged for the first of them only.
    if (_firstBannerShowAttempt) {
        _doubleCoinsVideoAttemptParams["HasFill"] = hasFill ? "True" : "False";
        _doubleCoinsVideoAttemptParams["IsCharged"] = charged ? "True" : "False";
        _doubleCoinsVideoAttemptParams["WasBannerShown"] = shown ? "True" : "False";
        _doubleCoinsVideoResultParams["ElementShown"] = shown ? "True" : "False";
        _doubleCoinsVideoResultParams["VideoPayoutAmount"] = std::to_string(payout);
        _doubleCoinsVideoResultParams["IsDoubleCoinsVideoClicked"] = "false";
        Flurry::LogEventWithSeveralParameters("DoubleCoinsVideoAttempt", _doubleCoinsVideoAttemptParams);
        _firstBannerShowAttempt = false;
    }
    SetActive(_doubleUpPanel, shown);
    if (DoubleCoinsVideoBanner* banner = BannerOf(_doubleUpPanel); shown && banner) {
        // A new offer starts its shown amount at 0; the one shown so far stays.
        const int32_t showing = banner->displayedAmount();
        // The payout goes into the callback by value, so the video pays the amount offered even if
        // the run's figures change meanwhile.
        banner->Setup({payout, DoubleUpWatched(payout)});
        banner->SetCoinVisualValue(showing);
        // After a visit to another tab the full payout shows at once, since a count that ended
        // meanwhile could not write to the hidden banner. Otherwise fewer coins than the minimum
        // show the minimum, and more leave the amount for CountUp to raise.
        const bool tabVisited = _hasSeenLeaderboardTab || _hasSeenZurEraTab;
        if (coinsCollectedTotal < GAMEOVER_DOUBLE_UP_VIDEO_MIN_PAYOUT || tabVisited)
            banner->SetCoinVisualValue(tabVisited ? payout : GAMEOVER_DOUBLE_UP_VIDEO_MIN_PAYOUT);
    }
    // Runs at each layout, not just the first, and does not ask for a cached video, so it also
    // notes offers that failed for want of one.
    if (charged && payout > 0 && !_hasDoubledCoinsThisRun) GameOverAds::LogAttemptToShowDoubleCoinsButton();
    return shown;
}

// Acts as a press on the banner's button, and only while the panel shows, so a withdrawn offer
// cannot be taken.
void GameOverScreen::WatchDoubleUpVideo() {
    if (!ActiveInHierarchy(_doubleUpPanel)) return;
    if (DoubleCoinsVideoBanner* banner = BannerOf(_doubleUpPanel)) banner->ButtonClicked();
}

// Builds what runs once the video pays. It may be called after the screen is gone, so the
// reference is tested before any member is touched; until then only the captured payout is used.
std::function<void()> GameOverScreen::DoubleUpWatched(int32_t payout) {
    return [this, ref = engine::Ref<GameOverScreen>(this), payout] {
        // The coins are the player's even when the screen is gone by the time the video pays.
        if (!ref.get()) {
            InventorySave::IncreaseCoins(payout, "DoubleCoinsVideo");
            return;
        }
        // The top bar's coins count up with the collected coins, from the balance before the payout.
        if (TopBar* bar = Bar()) bar->SetCoinsLock(true);
        InventorySave::IncreaseCoins(payout, "DoubleCoinsVideo");
        // Keeps later layouts of this run from offering the video again.
        _hasDoubledCoinsThisRun = true;
        SetActive(_doubleUpPanel, false);
        _doubleCoinsVideoResultParams["IsDoubleCoinsVideoClicked"] = "true";
        // The coins are in the balance by now and the routine only shows them, so stopping it part
        // way costs the player nothing.
        StartCoroutine(CountUpDoubleCoinsVideo(payout));
    };
}

// Counts the payout on top of the run's coins, on the label and in the top bar together. After 120
// collected coins, a payout of 120 and a balance now at 1140, the label goes from 120 to 240 and
// the bar from 1020 to 1140.
engine::Routine GameOverScreen::CountUpDoubleCoinsVideo(int32_t coinsToPayout) {
    const int32_t from = _collectedCoinsTo;
    const int32_t to = from + coinsToPayout;
    const float countTime = CountTime(coinsToPayout);
    SetCollectedCoins(from);
    const int32_t totalTo = InventorySave::coins();
    // The balance already holds the payout, so the start is found by taking it off again; the
    // coins must be credited before this routine starts.
    const int32_t totalFrom = totalTo - coinsToPayout;
    if (TopBar* bar = Bar()) bar->BeforeCountUp(totalTo);
    co_yield engine::WaitForSeconds{kDoubleUpCountUpWait};
    ScoreCounterSoundPlayer* sound = _scoreCounterSoundPlayer.get();
    const std::string sun = Tessal::Common::Extensions::MiscExtensions::ToUIHex(UI::ColorData::instance().sun);
    float f = 0.0f;
    while (f < 1.0f) {
        const float s = CountUpStep(f, countTime, sound);
        CountTopBarCoins(Lerp(totalFrom, totalTo, s));
        SetText(_collectedCoinLabel, LocalizedFormat::Format("{0}{1}", sun, Lerp(from, to, s)));
        // The figure grows wider as it gains digits, as from 99 to 100, so the row is aligned
        // again after each new text.
        if (UI::Generic::Layout::HorizontalLayout* row = _coinsHorizontalLayout.get()) row->Align();
        co_yield {};
    }
    if (sound) sound->StopScoreSound();
    if (TopBar* bar = Bar()) bar->SetCoinsLock(false);
}

// Hides the three movable parts first, so nothing stays from the layout before, then picks one of
// three: the video offer, nothing extra for owners of the upgrade, or the purchase panel. The
// offer is tested first and so goes to owners as well.
void GameOverScreen::SetupBottomElements() {
    SetActive(_doubleUpPanel, false);
    SetActive(_doubleCoinsPanel, false);
    SetActive(_friendsListContainer, false);
    if (SetupDoubleUpBanner(_collectedCoinsTo, false)) {
        m_bottom.PlaceFriendsList(true);
        onBottomElementsSetup.Invoke(0.0f);
    } else if (UserSave::hasDoubleCoinsUpgrade()) {
        m_bottom.PlaceFriendsList(false);
        // Only the layout with neither panel passes on a model offset; the other two send 0, which
        // also undoes an earlier offset.
        onBottomElementsSetup.Invoke(CalculateModelOffset());
    } else {
        SetActive(_doubleCoinsPanel, true);
        m_bottom.PlaceFriendsList(true);
        onBottomElementsSetup.Invoke(0.0f);
    }
    m_bottom.SetupMiddleElements();
}

void GameOverScreen::OnDestroy() {
    // StopRoutine and not StopStar, which returns early without the upgrade and works on the
    // star's objects, while here just the routine has to end.
    m_badge.StopRoutine();
}

// The button logs share one event and differ in its parameter, so a new button should log the same
// way.
void GameOverScreen::LogOnHomeClicked() {
    Flurry::LogEventWithAParameter("Game Over Screen Buttons", "ButtonClicked", "Home");
}

void GameOverScreen::LogOnBoostsClicked() {
    Flurry::LogEventWithAParameter("Game Over Screen Buttons", "ButtonClicked", "Boosts");
}

void GameOverScreen::LogOnPlayClicked() {
    Flurry::LogEventWithAParameter("Game Over Screen Buttons", "ButtonClicked", "Play");
}

void GameOverScreen::PlayClicked() {
    LogOnPlayClicked();
    StartRun();
}

// Only starts the purchase. Its success comes back through the subscription made in Init, which
// sets up the bottom elements again; without a store the press is logged and nothing else happens.
void GameOverScreen::OnDoubleCoinsClicked() {
    Flurry::LogEvent("Double Coin button pressed");
    if (InApp::InAppManager* store = InApp::InAppManager::instance()) store->StartPurchase(DOUBLE_COINS_PRODUCT_ID);
}

// Writes the plain figure; the count after a video writes the label itself, to put a colour in
// front of the number.
void GameOverScreen::SetCollectedCoins(int32_t coins) {
    SetText(_collectedCoinLabel, std::to_string(coins));
    // Now and again on the next frame, once the label has printed its new text.
    if (UI::Generic::Layout::HorizontalLayout* row = _coinsHorizontalLayout.get()) row->Align();
}

// Changes the label only; the high score and the tournament get their figure in Show.
void GameOverScreen::SetScore(int32_t score) {
    SetText(_scoreLabel, std::to_string(score));
}
