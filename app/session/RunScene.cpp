/*
 * Plays the run in progress for an automated player and fills m_log.current with what happens in
 * it. RunStarted notes the game's running totals and RunEnded stores the difference, so the two
 * must bracket each run. In between, NextGesture picks at most one gesture a call, and Pausing
 * moves a small state machine on, answering true while the pause holds the run back. Begin has to
 * come first: without m_player, NextGesture gives no gesture.
 */
#include "app/session/RunScene.h"

#include "app/player/HeadlessTaps.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/query/Readiness.h"
#include "engine/ui/widgets/Label.h"
#include "game/character/Character.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/RunningState.h"
#include "progression/stats/GameStats.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "track/pickups/PickupManager.h"
#include "ui/framework/controller/IResumeGate.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/ingame/hud/IngameScreen.h"
#include "ui/ingame/powerups/SlideinPowerupHelper.h"
#include "ui/rewards/challenges/missions/MissionCell.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

using HeadlessTaps::ReachableNamed;
using VARNOK::Orvane::Game;
using VARNOK::Orvane::StateSystem::GameStateMachine;

// With pauseEachRun: the run goes to the background after 3 s of play; a pause
// screen or countdown that does not come in 10 s is given up.
constexpr double kPauseAfterSeconds = 3;
constexpr double kPauseGiveUpSeconds = 10;

// The score the HUD's label shows (leading zeros and all); -1 without the HUD.
int32_t HudScore() {
    const IngameScreen* hud = IngameScreen::instance();
    const engine::ui::Label* label = hud ? hud->scoreLabel.get() : nullptr;
    if (!label) return -1;
    // A failed parse leaves value untouched, so text that does not start with a number also reads
    // as -1. "000420" gives 420.
    int32_t value = -1;
    const std::string& text = label->text();
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

void RunScene::Begin() {
    m_player = std::make_unique<AutomatedPlayer>(m_log.options.seed, m_log.options.skill);
}

bool RunScene::RunStarted() {
    m_powerupsAtStart = GameStats::Instance().PickedUpPowerups();
    m_boardTaken = false;
    m_boardsAtStart = OnboardingSave::numberOfHoverboardsUsed();
    m_pause = Pause::None;
    m_pauseWait.Reset();
    m_pausePressed.reset();
    m_tutorial.RunStarted();
    // Asked after m_tutorial.RunStarted, so the answer is about the run that starts now.
    const bool normal = !m_tutorial.Watching();
    WatchPickups();
    return normal;
}

// The manager last subscribed to is kept in m_pickupSource: a call that finds the same one changes
// nothing, and a different one gets a new subscription.
void RunScene::WatchPickups() {
    PickupManager* pickups = PickupManager::Instance();
    if (!pickups || pickups == m_pickupSource) return;
    m_pickupSource = pickups;
    m_pickupCollected = pickups->OnPickupCollected.Subscribe([this](const PickupManager::PickupEventArgs& args) {
        if (!args.Data) return;
        // Looked up when the event fires, so a pickup goes to whichever record is current then.
        // The first of a type adds a pair with 1, the second raises it to 2.
        auto& counts = m_log.current.pickups;
        const PickupType type = args.Data->_pickupType;
        auto it = std::find_if(counts.begin(), counts.end(), [type](const auto& c) { return c.first == type; });
        if (it == counts.end())
            counts.emplace_back(type, 1);
        else
            ++it->second;
    });
}

// Changes nothing itself: a false answer because of a cooldown or an active board is asked again
// on a later call, until NextGesture sets m_boardTaken.
bool RunScene::WantsBoard() const {
    if (m_boardTaken || InventorySave::GetAmount(UpgradeType::hoverboard) < 1) return false;
    if (!GameStateMachine::Instance().IsCurrentState<VARNOK::Orvane::StateSystem::States::RunningState>()) return false;
    const CharacterModifierCollection* powerups = CharacterModifierCollection::Current();
    const IRunModifier* board = powerups ? powerups->Get(RunPowerup::Hoverboard) : nullptr;
    return board && !board->isActive() && !powerups->HoverboardIsInCooldown();
}

void RunScene::RunEnded(float distanceMeters, float durationSeconds, const std::string& deathCause) {
    // The coins and scores come from the game-over screen as it counts them.
    SessionRunRecord& run = m_log.current;
    run.hudScore = HudScore();
    // PickedUpPowerups is a total that outlives the run: 12 at the start and 15 now record 3. The
    // hoverboards below work the same way.
    run.powerups = GameStats::Instance().PickedUpPowerups() - m_powerupsAtStart;
    run.hoverboards = OnboardingSave::numberOfHoverboardsUsed() - m_boardsAtStart;
    run.distanceMeters = distanceMeters;
    run.durationSeconds = durationSeconds;
    run.deathCause = deathCause;
    run.tutorial = m_tutorial.Take();
}

// The order of the checks is the priority: the tutorial's swipes, then the headstart, then the
// board, and only then the player's own decision. An empty result means no gesture this time.
std::optional<RunGesture> RunScene::NextGesture() {
    const Character* runner = Character::Instance();
    const Game* game = Game::Instance();
    if (!m_player || !runner || !game || game->isDead) return std::nullopt;
    if (m_tutorial.Watching()) {
        const std::optional<RunGesture> asked = m_tutorial.Look();
        // On the tutorial's track the player makes the swipes its arrows ask for, and no others.
        if (game->IsRunningOnTutorialTrack()) {
            if (!asked) return std::nullopt;
            // Heeds is asked only when a swipe is wanted, and the tutorial is told the answer
            // either way. A swipe not heeded gives no gesture, rather than falling through to the
            // choices below.
            const bool heeded = m_player->Heeds();
            m_tutorial.Answered(heeded);
            if (heeded) return asked;
            return std::nullopt;
        }
    }
    // A player who owns a headstart takes it once a life, as soon as its button is up.
    const IngameScreen* hud = IngameScreen::instance();
    const SlideinPowerupHelper* buttons = hud ? hud->slideinPowerupHelper.get() : nullptr;
    // Gear 0 means no headstart is already chosen, and a running tween puts the tap off to a later
    // call.
    if (buttons && buttons->HeadstartButtonIsActive() && buttons->currentHeadstartGear() == 0 &&
        InventorySave::GetAmount(UpgradeType::headstart2000) > 0 && !engine::ui::Readiness::runningTweens())
        return RunGesture::Headstart;
    if (WantsBoard()) {
        // Set as the double tap is handed out, not when the board mounts, so a run gets one such
        // tap at most.
        m_boardTaken = true;
        return RunGesture::DoubleTap;
    }
    return m_player->Decide(m_player->Look(*runner));
}

// A pause goes None, Away, Shown, Resuming, Done, and Done lasts until RunStarted sets None again.
// False lets the run go on.
bool RunScene::Pausing(double runSeconds) {
    if (!m_log.active || !m_log.options.pauseEachRun || !m_log.running) return false;
    const Game* game = Game::Instance();
    if (!game) return false;
    switch (m_pause) {
    case Pause::None:
        // Until all of this holds the state stays None, so the pause is tried again on the next
        // call.
        if (runSeconds < kPauseAfterSeconds || game->isDead || TopScreenName() != UIScreens::INGAME_SCREEN ||
            !GameStateMachine::Instance().IsCurrentState<VARNOK::Orvane::StateSystem::States::RunningState>())
            return false;
        // Away from the game, as the home button sends it.
        engine::Application::RaiseFocus(false);
        engine::Application::RaisePause(true);
        m_pause = Pause::Away;
        return true;
    case Pause::Away:
        // Coming back undoes the two signals in reverse order: pause was raised last and is lifted
        // first.
        engine::Application::RaisePause(false);
        engine::Application::RaiseFocus(true);
        m_pause = Pause::Shown;
        m_pauseWait.Reset();
        return true;
    case Pause::Shown: {
        // The press is let go one call after it was made, so the button sees it down and then up.
        // The wait starts afresh for the countdown.
        if (m_pausePressed) {
            HeadlessTaps::LetGo(m_pausePressed);
            m_pause = Pause::Resuming;
            m_pauseWait.Reset();
            return true;
        }
        if (m_pauseWait.Tick() > kPauseGiveUpSeconds) {
            m_pause = Pause::Done;
            return false;
        }
        if (TopScreenName() != UIScreens::PAUSE_SCREEN) return true;
        // TopScreenName gives an empty name without a controller, so having matched the pause
        // screen means Instance() is there.
        const UIScreenController* screens = UIScreenController::Instance();
        const UIScreen* pauseScreen = screens->GetScreenFromCache(UIScreens::PAUSE_SCREEN);
        // Zero cells doubles as "not sampled yet": the search repeats until it finds some, and the
        // time scale is noted along with them.
        if (pauseScreen && m_log.current.pauseMissionCells == 0) {
            std::vector<UI::Pages::MissionsPageInternal::MissionCell*> cells;
            pauseScreen->gameObject()->GetComponentsInChildren<UI::Pages::MissionsPageInternal::MissionCell>(cells,
                                                                                                             false);
            m_log.current.pauseMissionCells = static_cast<int32_t>(cells.size());
            m_log.current.pauseTimeScale = engine::Time::timeScale();
        }
        // The player taps resume once the button takes taps again.
        const auto* gate = pauseScreen ? pauseScreen->GetComponent<IResumeGate>() : nullptr;
        if (gate && gate->IsWaiting()) return true;
        // A button that cannot be reached yet leaves m_pausePressed empty, and the next call looks
        // again until the wait runs out.
        if (const std::optional<engine::Vector2> resume = ReachableNamed("ResumeButton"))
            HeadlessTaps::Press(m_pausePressed, *resume);
        return true;
    }
    case Pause::Resuming:
        // The pause screen is still up after the release, so the tap is made again from Shown.
        if (TopScreenName() == UIScreens::PAUSE_SCREEN) {
            m_pause = Pause::Shown;
            return true;
        }
        // Unscaled time, so the countdown is measured whatever the time scale is.
        m_log.current.resumeCountdownSeconds += engine::Time::unscaledDeltaTime();
        if (game->IsPaused() && m_pauseWait.Tick() < kPauseGiveUpSeconds) return true;
        // Reached when the game runs again or the wait is over. Only the first counts as a pause;
        // one given up still ends in Done.
        if (!game->IsPaused()) ++m_log.current.pauses;
        m_pause = Pause::Done;
        return false;
    case Pause::Done:
        return false;
    }
    return false;
}
