/*
 * Keeps the HUD of a run in step with the run's state. Events subscribed in Init push coins,
 * multiplier, pause and revive changes into the widgets, while Update polls the score and drives
 * two colour animations. Init must finish before Update does anything, since it records the widget
 * positions and widths that later resizing starts from. A second set of subscriptions lives from
 * Show to Hide, together with the pause on background downloads. The multiplier label doubles as
 * storage: its text is read back to find how far the count has come. Gauge work is handed to
 * m_gauges.
 */
#include "ui/ingame/hud/IngameScreen.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/hunt/PrizeIconPrefabData.h"
#include "events/hunt/WeeklyHuntManager.h"
#include "foundation/components/TimeScaleManager.h"
#include "game/powerups/DoubleCoins.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/HeadstartState.h"
#include "platform/deviceutility/IOSViewController.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/ScoreMultiplierInfo.h"
#include "progression/missions/MissionsManager.h"
#include "progression/stats/GameStats.h"
#include "social/SocialManager.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/OnboardingSave.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/ingame/hud/HoverboardClickAnimationManager.h"
#include "ui/ingame/hud/HoverboardClickingAnimationHelper.h"
#include "ui/ingame/pause/CountdownPopupManager.h"
#include "ui/ingame/powerups/SlideinPowerupHelper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

using VARNOK::Common::Managers::TimeScaleManager;
using VARNOK::Orvane::Game;
using VARNOK::Orvane::StateSystem::GameStateMachine;

// What the HUD shows of the weekly hunt: the active period's counts. Whether a period
// is active only when asked: the hunt notes a fresh period's first look.
IngameScreen::HuntCount Hunt(bool askPeriod) {
    IngameScreen::HuntCount count;
    count.huntStillActive = WeeklyHuntManager::IsHuntStillActive();
    // The && keeps the period question from being asked when askPeriod is false, so
    // anyPeriodActive then stays false even during an active period.
    count.anyPeriodActive = askPeriod && WeeklyHuntManager::IsAnyPeriodActive();
    // Without data for the active period both counts keep their zeros, and UpdateHuntLabel then
    // writes "0/0".
    if (const auto period = WeeklyHuntManager::GetPrizeDataForPeriod(WeeklyHuntData::GetActivePeriod())) {
        count.itemsCollected = period->itemsCollected;
        count.itemsToCollect = period->itemsToCollect;
    }
    return count;
}

// "x" and the number.
void WriteMultiplier(engine::ui::Label& label, int32_t value) {
    // Sixteen characters hold the "x" and the longest int32_t, which takes eleven with its sign,
    // so to_chars has room for any value and its error code is dropped.
    char text[16] = {'x'};
    const auto [end, ec] = std::to_chars(text + 1, text + sizeof text, value);
    (void)ec;
    // An unchanged text is not set again; SetMultiplierLabel often arrives here with the number
    // already shown.
    if (std::string_view(label.text()) != std::string_view(text, static_cast<size_t>(end - text)))
        label.SetText(std::string_view(text, static_cast<size_t>(end - text)));
}

// The number after the "x"; 0 when there is none.
int32_t ReadMultiplier(const engine::ui::Label& label) {
    // Reverses WriteMultiplier: "x12" gives 12. from_chars leaves value untouched when no digits
    // follow, which is where the 0 comes from. A change to the label's format has to be made in
    // both functions, because SetMultiplierLabel counts on from the number read here.
    const std::string& text = label.text();
    int32_t value = 0;
    if (text.size() > 1) std::from_chars(text.data() + 1, text.data() + text.size(), value);
    return value;
}

} // namespace

// Copies the template's references and leaves out the running state, so a copy starts with a score
// of -1, no connections and _inited false. m_gauges is left to its default initializer on purpose:
// it then refers to this copy's own _turboHeadstart and _scoreBooster rather than to those of the
// source. A new template reference has to be added here as well as to the ENGINE_REFERENCES list.
IngameScreen::IngameScreen(const IngameScreen& other)
    : UIScreen(other), engine::ui::IMessageReceiver(other), scoreLabel(other.scoreLabel), scoreBG(other.scoreBG),
      multiplierLabel(other.multiplierLabel), multiplierLabelAnchor(other.multiplierLabelAnchor),
      _multiplier(other._multiplier), multiplierBG(other.multiplierBG), coinLabel(other.coinLabel),
      coinBG(other.coinBG), slideinPowerupHelper(other.slideinPowerupHelper), _widgetFrames(other._widgetFrames),
      _weeklyHuntCounter(other._weeklyHuntCounter), _huntAmountLabel(other._huntAmountLabel),
      _huntLabelBg(other._huntLabelBg), _huntIcon(other._huntIcon), _huntBgPositioning(other._huntBgPositioning),
      pauseButton(other.pauseButton), debugPauseButton(other.debugPauseButton),
      _hoverboardClickAnimationPrefab(other._hoverboardClickAnimationPrefab),
      _hoverboardClickAnimationAnchor(other._hoverboardClickAnimationAnchor), _turboHeadstart(other._turboHeadstart),
      _scoreBooster(other._scoreBooster) {}

IngameScreen::~IngameScreen() {
    // The comparison matters when another screen has already taken _instance in its Awake: the
    // older one must not clear the newer one's entry.
    if (_instance.get() == this) _instance = {};
}

ENGINE_REMAP_REFERENCES(IngameScreen, UIScreen)

void IngameScreen::Awake() {
    _instance = this;
}

// The callbacks capture a raw this, so their connections are dropped as soon as the object is
// being destroyed.
void IngameScreen::OnDestroy() {
    if (_instance.get() == this) _instance = {};
    _multiplierChanged = {};
    _coinsChanged = {};
    _gameStarted = {};
    _menuShown = {};
    _gameRevived = {};
    _pauseChanged = {};
    _headstartActivated = {};
    _scoreBoostActivated = {};
    _headstartDeactivated = {};
    _reviveOffer = {};
}

bool IngameScreen::allowPowerupsOnRevive() {
    return Info::OnlineSettings::instance().GetValue(ONLINESETTINGS_ALLOW_POWERUPS_ON_REVIVE_KEY,
                                                     ONLINESETTINGS_ALLOW_POWERUPS_ON_REVIVE_DEFAULT);
}

// ---- the screen contract

void IngameScreen::Init() {
    UIScreen::Init();
    // The HUD's own widget spans the screen; its frames hang on its edges.
    if (auto* area = gameObject()->GetComponent<engine::ui::Widget>())
        if (engine::ui::Root* root = gameObject()->GetComponentInParent<engine::ui::Root>(true)) {
            area->SetAnchor(root->transform());
            area->UpdateAnchors();
        }
    // These connections are made once and outlast Hide, so coins, multiplier and run events still
    // reach the HUD while it is hidden.
    _multiplierChanged = ScoreMultiplierInfo::onScoreMultiplierChanged.Subscribe([this] { SetMultiplierLabel(); });
    _coinsChanged = GameStats::Instance().OnCoinsChanged.Subscribe([this] { OnCoinsChanged(); });
    _gameStarted = Game::OnGameStarted.Subscribe([this] { OnGameStarted(); });
    _menuShown = Game::OnMenuScreenShown.Subscribe([this] { OnMenuScreenShown(); });
    _gameRevived = Game::OnGameRevived.Subscribe([this] { OnGameRevived(); });
    if (Game* game = Game::Instance())
        _pauseChanged = game->OnPauseChange.Subscribe([this](bool pause) { m_gauges.OnPauseChange(pause); });

    // The label starts from the raw multiplier so that a running bonus has a number to count up
    // from. With no bonus running, the SetMultiplierLabel call below replaces it with the target
    // at once.
    if (engine::ui::Label* label = multiplierLabel.get()) {
        label->SetColor(MULTIPLIER_LABEL_ORIGINAL_COLOR);
        WriteMultiplier(*label, ScoreMultiplierInfo::rawMultiplier());
    }
    SetMultiplierLabel();
    // This plain text is short-lived: _score starts at -1, so the first Update finds any real
    // score different and rewrites the label with leading zeros.
    if (engine::ui::Label* label = scoreLabel.get()) label->SetText(std::to_string(GameStats::Instance().Score()));
    // The coin count's first text may come with a run's first coin.
    if (engine::ui::Label* label = coinLabel.get()) label->ReserveRoom();

    // The untouched layout is recorded here, before the first Update can move anything.
    // ResizeScoreBox works from these values, so they must not be read again after a resize.
    if (const engine::Transform* box = _multiplier.get()) _originalMultiplierPosition = box->localPosition();
    if (const engine::ui::Label* label = scoreLabel.get())
        _originalScoreLabelPosition = label->transform()->localPosition();
    if (const engine::ui::Sprite* box = scoreBG.get()) _originalWidthForScoreBG = box->width();

    m_gauges.Init();

    if (Utilities::SafeArea::IsRestricted()) {
        for (const engine::Ref<engine::ui::Widget>& frame : _widgetFrames) {
            engine::ui::Widget* widget = frame.get();
            if (!widget) continue;
            // The top offset is negative to push the frame down and the bottom one positive to
            // push it up. The template anchors each frame by one of the two edges, so both are
            // written without asking which applies.
            widget->topAnchor.absolute = -static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
            widget->bottomAnchor.absolute = static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
            widget->ResetAndUpdateAnchors();
        }
    }

    if (HoverboardClickAnimationManager::HasPossibilityOfShowingClickAnimation()) {
        engine::GameObject* prefab = _hoverboardClickAnimationPrefab.get();
        engine::Transform* anchor = _hoverboardClickAnimationAnchor.get();
        if (prefab && anchor) {
            engine::GameObject* hint = engine::Instantiate(prefab, anchor);
            if (auto* helper = hint->GetComponent<HoverboardClickingAnimationHelper>())
                HoverboardClickAnimationManager::Register(helper);
        }
    }
    // Set last, because Update returns until then; an earlier step would place the score box from
    // positions that are still zero.
    _inited = true;
}

// Runs when a run begins and again when it is resumed. With no Game it logs and returns after the
// base class has shown the screen, leaving the subscriptions, the pause button and the downloads
// as they were.
void IngameScreen::Show() {
    UIScreen::Show();
    Game* game = Game::Instance();
    if (!game) {
        engine::Debug::LogError("You must be running the wrong scene");
        return;
    }
    CountdownPopupManager& countdown = CountdownPopupManager::instance();
    const UIScreenController* controller = UIScreenController::Instance();
    const bool focused = controller ? controller->IsApplicationFocused() : engine::Application::isFocused();
    // A paused game gets its three-second countdown only while the application has the focus;
    // otherwise the screen appears with the game still paused.
    if (game->IsPaused() && focused) countdown.StartCountdown(3.0f, nullptr);
    // Asked after the possible start above. During a countdown the run is being resumed, so the
    // multiplier is not thrown back to its raw value and the hunt counter keeps its visibility.
    if (!countdown.isCountdownActive()) {
        // Shown again within the run (the application came back without the focus):
        // the run's mission progress so far stays.
        MissionsManager& missions = MissionsManager::Instance();
        if (!missions.inRun()) missions.SetInRun(true);
        if (engine::ui::Label* label = multiplierLabel.get()) {
            label->SetColor(MULTIPLIER_LABEL_ORIGINAL_COLOR);
            WriteMultiplier(*label, ScoreMultiplierInfo::rawMultiplier());
        }
        if (engine::GameObject* counter = _weeklyHuntCounter.get()) {
            // The one place that asks about the period, because here the player is really about to
            // see the counter.
            const HuntCount hunt = Hunt(true);
            counter->SetActive(hunt.huntStillActive && hunt.anyPeriodActive);
        }
    }
    // The run keeps the network to itself: pictures and standings wait for the menus.
    PauseBackgroundDownloads(true);
    // Brings back the button that OnGameReviveOffer hides.
    SetPauseButtonVisibility(true);
    if (engine::GameObject* debug = debugPauseButton.get()) debug->SetActive(Globals::DEBUG_USE_TIMESCALE_PAUSE_BUTTON);
    SubscribeWhileShown();
    // A swipe at the bottom is the runner's roll, not the system's home gesture.
    IOSViewController::SetProtectedEdges(IOSUIRectEdge::Bottom);
    if (OnboardingSave::isTutorialCompleted()) HoverboardClickAnimationManager::CheckIfShouldShowClickAnimation();
}

// Each member holds a single connection, so when Show runs twice without a Hide between, the
// assignment replaces the old one and a handler is not left subscribed twice.
void IngameScreen::SubscribeWhileShown() {
    _headstartActivated =
        SlideinPowerupHelper::OnHeadstartActivated.Subscribe([this](int32_t tier) { OnHeadstartActivated(tier); });
    _scoreBoostActivated =
        SlideinPowerupHelper::OnScoreBoostActivated.Subscribe([this](int32_t tier) { OnScoreboosterActivated(tier); });
    auto* headstart = GameStateMachine::Instance().GetState<VARNOK::Orvane::StateSystem::States::HeadstartState>(
        GameStateMachine::HeadstartStateId);
    // The state machine may have no headstart state to give; the member then keeps what it held.
    if (headstart)
        _headstartDeactivated = headstart->OnDeactivateTurboHeadstart.Subscribe([this] { OnHeadstartDeactivated(); });
    _reviveOffer = Game::OnGameReviveOffer.Subscribe([this] { OnGameReviveOffer(); });
}

// Undoes what Show set up: the subscriptions, the pause on downloads and the protected screen
// edge. The connections made in Init stay.
void IngameScreen::Hide() {
    UIScreen::Hide();
    SetMultiplierLabel();
    // The countdown is stopped only when its own popup is the current one, so hiding the HUD
    // beneath some other popup leaves the countdown manager alone.
    if (const UIScreenController* controller = UIScreenController::Instance();
        controller && controller->isShowingPopup() && controller->GetCurrentPopupName() == UIScreens::COUNTDOWN_POPUP)
        CountdownPopupManager::instance().StopCountdown();
    _headstartActivated = {};
    _scoreBoostActivated = {};
    _headstartDeactivated = {};
    PauseBackgroundDownloads(false);
    _reviveOffer = {};
    _huntItemCount = {};
    IOSViewController::SetProtectedEdges(IOSUIRectEdge::None);
}

// Show passes true and Hide false, so the two calls have to stay paired or the menus would be left
// without fresh pictures and standings. Either service may be absent and is then skipped.
void IngameScreen::PauseBackgroundDownloads(bool paused) {
    if (SocialManager* social = SocialManager::existing()) social->SetPausePhotoDownloading(paused);
    if (ZurEra::IManager* tournament = ZurEra::ZurEraRoot::manager()) tournament->SetPauseRefreshing(paused);
}

void IngameScreen::OnEnable() {
    UIScreen::OnEnable();
    // Subscribes first and then refreshes at once, since changes made while the HUD was disabled
    // went unheard.
    _huntItemCount = WeeklyHuntManager::itemCountUpdated.Subscribe([this] { UpdateHuntLabel(); });
    UpdateHuntLabel();
}

void IngameScreen::OnApplicationPause(bool paused) {
    if (!paused) UpdateHuntLabel();
}

bool IngameScreen::OnMessage(std::string_view method, const engine::ui::MessageArgument&) {
    return m_gauges.OnMessage(method);
}

// ---- each frame

void IngameScreen::Update() {
    // The order below matters: CalculateScore has to run before Score() is read, or the label
    // would lag a frame behind.
    if (!_inited) return;
    MultiplierAnimationStep();
    GameStats& stats = GameStats::Instance();
    stats.CalculateScore();
    if (stats.Score() != _score) SetScoreLabel(stats.Score());
    if (Game* game = Game::Instance(); game && game->isReadyForSlideinPowerups && !game->IsRunningOnTutorialTrack()) {
        // The flag is a one-time request, cleared before the buttons are shown so that the next
        // frame doesn't show them again. On the tutorial track it is left set and waits until the
        // runner is off that track.
        game->isReadyForSlideinPowerups = false;
        if (SlideinPowerupHelper* buttons = slideinPowerupHelper.get()) buttons->ShowPowerups();
    }
    CoinBlinkStep();
}

// ---- the score

void IngameScreen::SetScoreLabel(int32_t newScore) {
    _score = newScore;
    _digits = Utility::NumberOfDigits(newScore);
    if (engine::ui::Label* label = scoreLabel.get()) {
        char text[48];
        // Pads to six digits: 1234 has four, so two zeros go in front and the label reads
        // "001234". For 1234567 the difference is -1, the loop does not run and the number stands
        // alone.
        int32_t zeros = DIGITS_THAT_FIT_WITHOUT_CHANGEING_THE_BOX_SIZE - _digits;
        char* at = text;
        while (zeros-- > 0)
            *at++ = '0';
        const auto [end, ec] = std::to_chars(at, text + sizeof text, newScore);
        (void)ec;
        label->SetText(std::string_view(text, static_cast<size_t>(end - text)));
    }
    // Resizing depends on the digit count alone, so going from 1234 to 1235 changes the text but
    // moves no widget.
    if (_digits != _lastKnowDigits) {
        ResizeScoreBox(_digits);
        _lastKnowDigits = _digits;
    }
}

void IngameScreen::ResizeScoreBox(int32_t newDigits) {
    // Eight digits give extra = 2 and a shift of 22: the multiplier and the score label move 22 to
    // the left and the box becomes 22 wider. Six digits or fewer clamp to 0, which restores the
    // original layout. Positions are computed from the recorded originals, so repeated calls don't
    // add up.
    const int32_t extra = std::clamp(newDigits - DIGITS_THAT_FIT_WITHOUT_CHANGEING_THE_BOX_SIZE, 0, kMaxExtraDigits);
    const float shift = static_cast<float>(DIST_PR_DIGIT * extra);
    if (engine::Transform* box = _multiplier.get())
        box->SetLocalPosition({_originalMultiplierPosition.x - shift, _originalMultiplierPosition.y, 0.0f});
    if (engine::ui::Label* label = scoreLabel.get())
        label->transform()->SetLocalPosition(
            {_originalScoreLabelPosition.x - shift, _originalScoreLabelPosition.y, 0.0f});
    if (engine::ui::Sprite* box = scoreBG.get()) box->SetWidth(_originalWidthForScoreBG + DIST_PR_DIGIT * extra);
}

// ---- the multiplier

bool IngameScreen::BonusIsRunning() const {
    const GameStats& stats = GameStats::Instance();
    return stats.ScoreBoosterActivated() || stats.CharacterDayEventActivated() || stats.plusMultiplierEnabled();
}

// Called both by the multiplier event and by the animation step. A call from the event normally
// finds _lerpFactor at or below 1 and so doesn't advance the count; the step calls with it above
// 1, which adds one. A double score skips the counting and shows the target immediately.
void IngameScreen::SetMultiplierLabel() {
    engine::ui::Label* label = multiplierLabel.get();
    if (!label) return;
    const int32_t target = ScoreMultiplierInfo::scoreMultiplier();
    if (!BonusIsRunning() || GameStats::Instance().doubleScoreActive()) {
        WriteMultiplier(*label, target);
    } else {
        const int32_t shown = ReadMultiplier(*label);
        // Reaching the target takes two more passes to settle: the first sets _doLastIteration,
        // which gives the label one closing fade, and the second sets _isMultiplierLabelUpdated,
        // which stops the animation. With "x10" shown and a target of 12, two passes write 11 and
        // 12 and two more end it.
        if (shown >= target) {
            WriteMultiplier(*label, target);
            if (_doLastIteration) _isMultiplierLabelUpdated = true;
            _doLastIteration = true;
        } else {
            // A target raised above the shown number clears both flags, which is what lets a
            // finished animation start again.
            _doLastIteration = false;
            _isMultiplierLabelUpdated = false;
            WriteMultiplier(*label, _lerpFactor > 1.0f ? shown + 1 : shown);
        }
    }
    ResizeMultiplierBox();
}

void IngameScreen::ResizeMultiplierBox() {
    const engine::ui::Label* label = multiplierLabel.get();
    if (!label) return;
    // The length counts the "x": "x5" is 2 and gets a width of 34, "x12" is 3 and gets 44, and
    // anything longer gets 50.
    const auto length = static_cast<int32_t>(label->text().size());
    if (length == _lastKnownMultiDigits) return;
    if (engine::ui::Sprite* box = multiplierBG.get()) box->SetWidth(length <= 2 ? 34 : length == 3 ? 44 : 50);
    // Must follow the width change, because the label's anchors hang on the box that has just been
    // resized.
    if (engine::ui::Widget* anchor = multiplierLabelAnchor.get()) anchor->ResetAndUpdateAnchors();
    _lastKnownMultiDigits = length;
}

void IngameScreen::MultiplierAnimationStep() {
    engine::ui::Label* label = multiplierLabel.get();
    const GameStats& stats = GameStats::Instance();
    if (!label || !BonusIsRunning() || _isMultiplierLabelUpdated || stats.doubleScoreActive()) return;
    const bool plus = stats.plusMultiplierEnabled();
    // One pass lasts a quarter of a second for the plus multiplier and half a second for the other
    // bonuses, so they count up at about four and two per second.
    _lerpFactor += engine::Time::deltaTime() * (plus ? 4.0f : 2.0f);
    if (_lerpFactor > 1.0f) {
        // The factor is reset after the call, not before: SetMultiplierLabel adds one only while
        // it is still above 1.
        SetMultiplierLabel();
        _lerpFactor = 0;
        return;
    }
    if (!plus) {
        char digits[16];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, ScoreMultiplierInfo::scoreMultiplier());
        (void)ec;
        // The label carries an "x" in front, so the target's digits are searched for inside the
        // text. During the closing fade the colour runs towards the active one, where it rests
        // when the animation stops; before that it pulses towards electric blue.
        const bool atTarget =
            label->text().find(std::string_view(digits, static_cast<size_t>(end - digits))) != std::string::npos;
        label->SetColor(atTarget && _doLastIteration
                            ? engine::Color::Lerp(SCOREBOOSTER_WHITE, SCOREBOOSTER_ACTIVE_COLOR, _lerpFactor)
                            : engine::Color::Lerp(SCOREBOOSTER_WHITE, SCOREBOOSTER_ELECTRICBLUE, _lerpFactor));
    } else if (!_doLastIteration) {
        label->SetColor(engine::Color::Lerp(GlobalColors::MULTIPLIER_DARK_PURPLE, GlobalColors::MULTIPLIER_LIGHT_PURPLE,
                                            _lerpFactor));
    }
}

void IngameScreen::ResetMultiplierLabelColour() {
    engine::ui::Label* label = multiplierLabel.get();
    if (!label) return;
    const GameStats& stats = GameStats::Instance();
    // The plus multiplier is not asked about, so on its own it gets the original colour.
    if (stats.ScoreBoosterActivated() || stats.CharacterDayEventActivated())
        label->SetColor(SCOREBOOSTER_ACTIVE_COLOR);
    else if (label->color() != MULTIPLIER_LABEL_ORIGINAL_COLOR)
        label->SetColor(MULTIPLIER_LABEL_ORIGINAL_COLOR);
}

// ---- the coins

void IngameScreen::OnCoinsChanged() {
    engine::ui::Label* label = coinLabel.get();
    if (!label) return;
    label->SetText(std::to_string(GameStats::Instance().CoinsCollected()));
    const auto length = static_cast<int32_t>(label->text().size());
    // One digit fits in 64 and each further digit adds 12, so 250 coins need 88.
    const int32_t width = length <= 1 ? 64 : 64 + 12 * (length - 1);
    if (engine::ui::Sprite* box = coinBG.get(); box && box->width() != width) box->SetWidth(width);
}

// Fades from light to dark purple in half a second. From a blink count of 0, two finished fades
// raise it to 2 and a third ends in the steady light purple. The factor then keeps growing above
// 1, which holds the label there until the modifier ends or the count is lowered.
void IngameScreen::CoinBlinkStep() {
    engine::ui::Label* label = coinLabel.get();
    if (!label) return;
    if (!DoubleCoins::HasDoubleCoinsModifier) {
        label->SetColor(GlobalColors::COINS_ORIGINAL_COLOR);
        // Starting from zero lets the next double coins begin with a whole fade.
        _lerpFactorCoins = 0;
        return;
    }
    _lerpFactorCoins += 2.0f * engine::Time::deltaTime();
    if (_lerpFactorCoins <= 1.0f) {
        label->SetColor(
            engine::Color::Lerp(GlobalColors::COINS_LIGHT_PURPLE, GlobalColors::COINS_DARK_PURPLE, _lerpFactorCoins));
        return;
    }
    if (DoubleCoins::numberOfAnimationBlinks > 1) {
        label->SetColor(GlobalColors::COINS_LIGHT_PURPLE);
        return;
    }
    ++DoubleCoins::numberOfAnimationBlinks;
    _lerpFactorCoins = 0;
}

// ---- the weekly hunt

void IngameScreen::UpdateHuntLabel() {
    const HuntCount hunt = Hunt(false);
    const int32_t max = hunt.itemsToCollect;
    // More items than needed are capped, so 130 of 100 reads "100/100". The inner max keeps the
    // upper bound from falling below 0, which std::clamp requires.
    const int32_t collected = std::clamp(hunt.itemsCollected, 0, std::max(max, 0));
    engine::ui::Label* label = _huntAmountLabel.get();
    if (!label) return;
    label->SetEnabled(hunt.huntStillActive);
    label->SetText(std::to_string(collected) + "/" + std::to_string(max));
    const float labelX = label->transform()->localPosition().x;
    // The distances from the label to its background and icon are measured once and reused for
    // each later width.
    if (!_hasCalculatedHuntLabelOffsets) {
        // The counter may not have woken yet: its parts stand where the positioning puts them first.
        if (WeeklyHuntIconPositioning* positioning = _huntBgPositioning.get()) positioning->ForceUpdate();
        if (const engine::ui::Sprite* background = _huntLabelBg.get())
            _huntLabelFrontOffset = background->transform()->localPosition().x - labelX;
        if (const engine::Transform* icon = _huntIcon.get()) _huntLabelBackOffset = icon->localPosition().x - labelX;
        _hasCalculatedHuntLabelOffsets = true;
    }
    // The printed size has to belong to the new text before the background's width is taken from
    // it.
    label->ProcessText();
    if (engine::ui::Sprite* background = _huntLabelBg.get())
        background->SetWidth(engine::Mathf::RoundToInt(label->printedSize().x + std::abs(_huntLabelFrontOffset) +
                                                       std::abs(_huntLabelBackOffset) +
                                                       WeeklyHuntIconPositioning::HUNT_BG_SCALE_OFFSET));
    if (engine::GameObject* counter = _weeklyHuntCounter.get(); counter && counter->activeInHierarchy())
        counter->transform()->SetLocalPosition(WeeklyHuntIconPositioning::INGAME_COUNTER_OBJECT_POSITION);
}

// ---- buttons

void IngameScreen::SetPauseButtonVisibility(bool isActive) {
    if (engine::GameObject* button = pauseButton.get()) button->SetActive(isActive);
}

void IngameScreen::PauseClicked() {
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->PushScreen(UIScreens::PAUSE_SCREEN);
}

// Switches between a stopped clock and the in-game default; the scale in force before the stop is
// not remembered. When no TimeScaleManager exists, its static default is used.
void IngameScreen::ToggleDebugPauseTimescale() {
    if (engine::Time::timeScale() > 0) {
        engine::Time::SetTimeScale(0);
        return;
    }
    const TimeScaleManager* manager = TimeScaleManager::IsInstantiated() ? TimeScaleManager::Instance() : nullptr;
    engine::Time::SetTimeScale(manager ? manager->TimeScaleInGameDefault() : TimeScaleManager::TimeScaleDefault);
}

// This and the next method answer m_gauges through the privately inherited IngameGaugeHost, so the
// gauges need to know nothing of SlideinPowerupHelper. Without buttons the answer is false.
bool IngameScreen::PowerupButtonUp() const {
    const SlideinPowerupHelper* buttons = slideinPowerupHelper.get();
    return buttons && (buttons->ScoreboosterButtonIsActive() || buttons->HeadstartButtonIsActive());
}

float IngameScreen::PowerupButtonsHideDelay() const {
    return SlideinPowerupHelper::DELAY_AMOUNT_FOR_HIDING_THE_POWERUP_BUTTONS();
}

// ---- run events

void IngameScreen::OnGameStarted() {
    // With the last digit count at zero, the first score written in the new run sets the box size
    // afresh after a longer score.
    _lastKnowDigits = 0;
    _digits = 0;
    const Game* game = Game::Instance();
    if (SlideinPowerupHelper* buttons = slideinPowerupHelper.get();
        buttons && game && !game->isReadyForSlideinPowerups) {
        buttons->HidePowerup1(true);
        buttons->HidePowerup2(true);
    }
    m_gauges.HideSpeedometersAtOnce();
}

void IngameScreen::OnMenuScreenShown() {
    m_gauges.ResetScoreboosterGear();
    // Reset at the menu and not in OnGameStarted, so reviveCount() counts from the last time the
    // menu was shown.
    _reviveCount = 0;
}

// Heard only between Show and Hide, unlike the revive itself, whose connection is made in Init.
void IngameScreen::OnGameReviveOffer() {
    SetPauseButtonVisibility(false);
    m_gauges.HideGaugesOnReviveOffer();
}

void IngameScreen::OnGameRevived() {
    ReenableActiveScoreboosters();
    ++_reviveCount;
}
