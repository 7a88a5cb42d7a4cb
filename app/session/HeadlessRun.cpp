#include "HeadlessRun.h"

#include "app/backend/HeadlessCloudSave.h"
#include "app/backend/HeadlessSocial.h"
#include "app/backend/HeadlessTournament.h"
#include "app/console/HeadlessPickups.h"
#include "app/player/HeadlessAnniversary.h"
#include "app/player/HeadlessDiagnostics.h"
#include "app/player/HeadlessLanguageList.h"
#include "app/player/HeadlessStall.h"
#include "app/player/HeadlessStorePopups.h"
#include "app/player/HeadlessTaps.h"
#include "app/player/SimulatedWait.h"
#include "app/session/RunHost.h"
#include "composition/CompositionRoot.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/query/Readiness.h"
#include "engine/web/WebRequest.h"
#include "foundation/random/MTRandomGen.h"
#include "foundation/random/VarnokRandom.h"
#include "game/character/Character.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/RunningState.h"
#include "progression/records/Upgrades.h"
#include "startup/LoadLevelCtrl.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/popups/ConfirmationPopup.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/ingame/hud/IngameScreen.h"
#include "ui/ingame/powerups/SlideinPowerupButton.h"
#include "ui/ingame/powerups/SlideinPowerupHelper.h"

#include <boost/describe/enum_to_string.hpp>

#include <charconv>
#include <cstdio>
#include <memory>

namespace {

using VARNOK::Orvane::Game;
using VARNOK::Orvane::StateSystem::GameStateMachine;

struct RunResult {
    bool played = false;
    float distanceMeters = 0;
    float runSeconds = 0;
    DeathCause cause = DeathCause::None;
    int32_t boardCrashes = 0;
};

HeadlessRun::Options g_options;
std::vector<HeadlessRun::Step> g_script;
RunResult g_result;
bool g_active = false;
// The session the run is played in, installed by the session before the run begins.
RunHost* g_session = nullptr;

using HeadlessTaps::Touch;

// Starts the run from the menu's play control by a tap, plays the gestures as touches
// and watches for the death.
class RunDriver : public engine::Behaviour {
public:
    void Update() override {
        m_network = false;
        Act();
        if (!g_options.automated) return;
        using Wait = HeadlessStall::Wait;
        HeadlessStall::Frame(RunGoesOn()                                           ? Wait::Playing
                             : m_network || engine::WebRequests::activeCount() > 0 ? Wait::Network
                                                                                   : Wait::Interface);
    }

private:
    // The run in play is under way: neither dead nor paused.
    bool RunGoesOn() const {
        const Game* game = Game::Instance();
        return m_started && game && !game->isDead && !game->IsPaused() &&
               GameStateMachine::Instance().IsCurrentState<VARNOK::Orvane::StateSystem::States::RunningState>();
    }

    void Act() {
        if (m_visitStandings) {
            // Once the celebration over the last game over has been played and its
            // double-up taken, the player goes by taps to the standings and back.
            if (g_session->Celebrating() || g_session->DoublingUp()) return;
            if (!m_lookBegan) {
                m_lookBegan = true;
                HeadlessTournament::BeginLook();
            }
            if (HeadlessTournament::Looking()) return;
            m_visitStandings = false;
            return;
        }
        if (m_holding) {
            // The tournament's exchanges in flight end before the app is left, and the
            // celebration of the last game over is played to its end.
            m_network = HeadlessTournament::Holding() || HeadlessSocial::Busy();
            if (m_network) return;
            if (g_options.automated && g_session->Celebrating()) return;
            if (g_options.automated && g_session->DoublingUp()) return;
            m_holding = false;
            Leave();
            return;
        }
        if (m_leaving) {
            LeaveStep();
            return;
        }
        Game* game = Game::Instance();
        if (!game) return;
        if (!m_started && m_began) {
            // The tap has started the run.
            m_began = false;
            m_awaitingRun = false;
            m_playPressed.reset();
            m_started = true;
            m_random = std::make_unique<VARNOK::Common::Utilities::VarnokRandom>(
                std::make_shared<VARNOK::Common::Utilities::MTRandomGen>(g_options.playerSeed.value_or(1)));
            m_nextRandom = 60;
            // A double tap's four touches: a gesture queued mid-run takes nothing from the heap.
            m_touchFrames.reserve(4);
            return;
        }
        if (!m_started) {
            // A run starts as a player starts one: once loading is done, from the menu,
            if (!LoadLevel::LoadLevelCtrl::startupFinished() ||
                GameStateMachine::Instance().CurrentState()->Id != GameStateMachine::MenuStateId)
                return;
            // and the tournament's exchanges have ended, so that the run's score finds its tournament.
            if ((m_network = HeadlessTournament::Busy())) return;
            // and the social login and exchanges have ended, so the game over finds its backend user.
            if ((m_network = HeadlessSocial::Busy())) return;
            // and the player has been to the cloud-save popups, so the run's progress is synchronised
            // (a flow with its own bound: its exchanges keep to the wall clock).
            if ((m_network = HeadlessCloudSave::Busy())) return;
            // The player answers the age gate and the consent before anything else.
            if (g_session->AnsweringAgeGate()) return;
            // The player plays the celebration over the game over before the next run.
            if (g_options.automated && g_session->Celebrating()) return;
            // Before the first run the player picks the session's character and board.
            if (g_options.automated && g_session->ChoosingCharacter()) return;
            if (g_options.automated && g_session->ChoosingBoard()) return;
            if (g_options.automated && g_session->AnsweringWelcomeBack()) return;
            if (g_options.automated && g_session->VisitingPromotion()) return;
            if (g_options.automated && g_session->VisitingWelcomePack()) return;
            if (g_options.automated && g_session->VisitingTournamentPopups()) return;
            if (g_options.automated && HeadlessAnniversary::WatchingVideo()) return;
            if (g_options.automated && HeadlessDiagnostics::Looking()) return;
            if (g_options.automated && HeadlessLanguageList::Looking()) return;
            if (g_options.automated && HeadlessStorePopups::Looking()) return;
            if (g_options.automated && g_session->DoublingUp()) return;
            // Between runs the player visits a menu screen and plays on from the front screen.
            if (g_options.automated && g_session->VisitingBetweenRuns()) return;
            if (g_options.automated && g_session->WatchingQuickVideo()) return;
            // From a screen (the front screen, the game over), once one shows, with any
            // popup over it dismissed first by the back key: the run's screen goes on top.
            if (!ScreenShown() || DismissPopup()) return;
            if (g_options.automated && g_session->VisitingChallenges()) return;
            if (g_options.automated && g_session->VisitingMenus()) return;
            if (!m_runBegan.Connected()) {
                // Told at once, so that the run's screen goes with the run.
                m_runBegan = Game::OnGameStarted.Subscribe([this] {
                    m_began = true;
                    if (g_options.automated) g_session->RunStarted();
                });
                m_died = Game::OnPlayerDied.Subscribe([](bool onlyTheBoard) {
                    if (onlyTheBoard) ++g_result.boardCrashes;
                });
            }
            // The run-start screen starts the run and shows the run's screen with it.
            TapPlay();
            return;
        }
        ++m_frame;
        if (g_options.automated && g_session->Pausing()) return;
        if (g_options.automated && game->isDead) g_session->WhileDead();
        PlayTouches();
        if (game->isDead && !g_result.played) {
            const Character* character = game->Character();
            g_result.played = true;
            g_result.distanceMeters = Game::ConvertEngineUnitsToGameMeters(character ? character->GamePosition().z : 0);
            g_result.runSeconds = game->ElapsedGameDuration();
            g_result.cause = character ? character->LastDeathCause : DeathCause::None;
        }
        // A revive takes the death back: the run goes on.
        if (!game->isDead && g_result.played && game->IsInGame.Value()) g_result.played = false;
        if (!g_result.played || GameStateMachine::Instance().CurrentState()->Id != GameStateMachine::MenuStateId)
            return;
        if (g_options.automated && g_session->RunEnded(g_result.distanceMeters, g_result.runSeconds,
                                                       boost::describe::enum_to_string(g_result.cause, "?"))) {
            // The next run, started from the menu on the next frame.
            m_started = false;
            m_backPresses = 0;
            m_frame = 0;
            m_touchFrames.clear();
            g_result = RunResult{};
            return;
        }
        m_holding = true;
        // A session's player looks at the tournament's standings before leaving.
        m_visitStandings = g_options.automated;
    }

    // The app is left as a player leaves it: on the front screen (home first by the
    // game over's home button, a menu button, else the back key), with any popup over
    // it closed by the back key, the back key brings up the quit question and a tap on
    // its "yes" quits on the next frame. Without an interface the app quits at once;
    // a question not answered within its bound is given up, and the app quits.
    void Leave() {
        if (!UIScreenController::Instance()) {
            engine::Application::Quit();
            return;
        }
        m_leaving = true;
        m_leaveSeconds = 0;
        m_sinceLeaveAction = kLeaveSettleSeconds;
        m_answered = false;
        m_quitting = engine::Application::quitting().Subscribe([this] {
            if (m_answered) std::printf("runner: left by the quit question\n");
        });
    }
    void LeaveStep() {
        if (m_leavePressed) {
            HeadlessTaps::LetGo(m_leavePressed);
            m_answered = m_tappingYes;
            m_tappingYes = false;
            return;
        }
        if (m_backKeyDown) {
            engine::Input::SetKey(engine::KeyCode::Escape, false);
            m_backKeyDown = false;
            return;
        }
        const double seconds = engine::Time::unscaledDeltaTime();
        m_leaveSeconds += seconds;
        m_sinceLeaveAction += seconds;
        UIScreenController* screens = UIScreenController::Instance();
        if (!screens || m_leaveSeconds > kLeaveSeconds) {
            std::printf("runner: the quit question was not answered within %.0f s: the app quits\n", kLeaveSeconds);
            m_leaving = false;
            m_answered = false;
            engine::Application::Quit();
            return;
        }
        if (!engine::ui::Readiness::IsReady() || m_sinceLeaveAction < kLeaveSettleSeconds) return;
        const std::string popup = screens->isShowingPopup() ? screens->GetCurrentPopupName() : std::string();
        const bool asked = popup == UIScreens::CONFIRMATION_POPUP &&
                           ConfirmationPopup::variant == ConfirmationPopupVariant::QuitApplication;
        // The yes quits on the next frame; a tap that missed is made again.
        if (m_answered && !asked) return;
        m_answered = false;
        if (asked) {
            const UIScreen* question = screens->GetScreenFromCache(popup);
            if (const std::optional<engine::Vector2> yes =
                    HeadlessTaps::ReachableNamed("RedButton", question ? question->transform() : nullptr))
                PressToLeave(*yes, true);
            return;
        }
        // A popup over the screen (one the screen's checks queued) is closed first; the
        // question comes from the front screen alone.
        const std::string top = screens->GetTopScreenName();
        if (popup.empty() && top != UIScreens::FRONT_SCREEN) {
            const UIScreen* screen = screens->GetScreenFromCache(top);
            for (const char* name : {"HomeButton", "MenuButton", "Menu Button", "MenuTab"})
                if (const std::optional<engine::Vector2> at =
                        HeadlessTaps::ReachableNamed(name, screen ? screen->transform() : nullptr)) {
                    PressToLeave(*at, false);
                    return;
                }
        }
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        m_backKeyDown = true;
        m_sinceLeaveAction = 0;
    }
    void PressToLeave(engine::Vector2 at, bool yes) {
        HeadlessTaps::Press(m_leavePressed, at);
        m_tappingYes = yes;
        m_sinceLeaveAction = 0;
    }

    // A tap on the play control of the screen on top, the front screen's play area or
    // the game over's play button, once the screen's intro lets it take taps: pressed
    // one frame, let go the next. A tap that starts no run within a simulated second is
    // made again.
    void TapPlay() {
        if (m_playPressed) {
            HeadlessTaps::LetGo(m_playPressed);
            m_playRepeat.Reset();
            m_awaitingRun = true;
            return;
        }
        if (m_awaitingRun && m_playRepeat.Tick() < kPlayRepeatSeconds) return;
        m_awaitingRun = false;
        const UIScreenController* screens = UIScreenController::Instance();
        if (!screens || !engine::ui::Readiness::IsReady()) return;
        const std::string top = screens->GetTopScreenName();
        const char* control = top == UIScreens::FRONT_SCREEN      ? "PlayArea"
                              : top == UIScreens::GAMEOVER_SCREEN ? "PlayButton"
                                                                  : nullptr;
        const UIScreen* screen = control ? screens->GetScreenFromCache(top) : nullptr;
        if (!screen) return;
        if (const std::optional<engine::Vector2> play = HeadlessTaps::ReachableNamed(control, screen->transform()))
            HeadlessTaps::Press(m_playPressed, *play);
    }

    static bool ScreenShown() {
        const UIScreenController* screens = UIScreenController::Instance();
        return !screens || !screens->GetTopScreenName().empty();
    }
    // True while the back key is pressed for a popup that shows; a popup that keeps
    // showing through a few presses is left up.
    bool DismissPopup() {
        if (m_backKeyDown) {
            engine::Input::SetKey(engine::KeyCode::Escape, false);
            m_backKeyDown = false;
            return true;
        }
        const UIScreenController* screens = UIScreenController::Instance();
        if (!screens || !screens->isShowingPopup() || m_backPresses >= kMaxBackPresses) return false;
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        m_backKeyDown = true;
        ++m_backPresses;
        return true;
    }
    void PlayTouches() {
        if (m_touchFrames.empty()) QueueNext();
        if (m_touchFrames.empty()) return;
        const auto [phase, position] = m_touchFrames.front();
        m_touchFrames.erase(m_touchFrames.begin());
        Touch(phase, position);
    }
    void QueueNext() {
        HeadlessRun::Gesture gesture;
        if (!g_options.script.empty()) {
            if (m_next >= g_script.size() || g_script[m_next].frame > m_frame) return;
            gesture = g_script[m_next++].gesture;
        } else if (g_options.automated) {
            std::optional<HeadlessRun::Gesture> next = g_session->NextGesture();
            if (!next) return;
            gesture = *next;
        } else {
            if (m_frame < m_nextRandom) return;
            m_nextRandom = m_frame + m_random->Range(20, 60);
            gesture = static_cast<HeadlessRun::Gesture>(m_random->Range(0, 4));
        }
        const engine::Vector2 center{540, 960};
        auto swipe = [&](float dx, float dy) {
            m_touchFrames.push_back({engine::TouchPhase::Began, center});
            m_touchFrames.push_back({engine::TouchPhase::Moved, {center.x + dx, center.y + dy}});
            m_touchFrames.push_back({engine::TouchPhase::Ended, {center.x + dx, center.y + dy}});
        };
        auto tap = [&] {
            m_touchFrames.push_back({engine::TouchPhase::Began, center});
            m_touchFrames.push_back({engine::TouchPhase::Ended, center});
        };
        switch (gesture) {
        case HeadlessRun::Gesture::Up:
            swipe(0, 300);
            break;
        case HeadlessRun::Gesture::Down:
            swipe(0, -300);
            break;
        case HeadlessRun::Gesture::Left:
            swipe(-300, 0);
            break;
        case HeadlessRun::Gesture::Right:
            swipe(300, 0);
            break;
        case HeadlessRun::Gesture::Tap:
            tap();
            break;
        case HeadlessRun::Gesture::DoubleTap:
            tap();
            tap();
            break;
        case HeadlessRun::Gesture::Headstart:
            TapHeadstartButton();
            break;
        case HeadlessRun::Gesture::Jetpack:
            Game::Instance()->PickupJetpack();
            break;
        case HeadlessRun::Gesture::Pogostick:
            Game::Instance()->PickupPogostick();
            break;
        }
    }

    // A tap on the HUD's headstart button where the hit test finds it; nothing while
    // the button is not up.
    void TapHeadstartButton() {
        const IngameScreen* hud = IngameScreen::instance();
        const SlideinPowerupHelper* buttons = hud ? hud->slideinPowerupHelper.get() : nullptr;
        if (!buttons || !buttons->HeadstartButtonIsActive() || !buttons->powerup2Button) return;
        const std::optional<engine::Vector2> centre = HeadlessTaps::TappableAt(*buttons->powerup2Button->gameObject());
        if (!centre) return;
        m_touchFrames.push_back({engine::TouchPhase::Began, *centre});
        m_touchFrames.push_back({engine::TouchPhase::Ended, *centre});
    }

    // A network exchange, or a flow that waits on one with its own bound, kept the
    // player waiting this frame.
    bool m_network = false;
    static constexpr int32_t kMaxBackPresses = 8;
    bool m_lookBegan = false;
    // Leaving takes at most 30 simulated seconds (a celebration left over the game over
    // is played through by the back key); each tap or key press gets half a second to
    // take effect before the next.
    static constexpr double kLeaveSeconds = 30;
    static constexpr double kLeaveSettleSeconds = 0.5;
    bool m_holding = false;
    bool m_visitStandings = false;
    bool m_leaving = false;
    double m_leaveSeconds = 0;
    double m_sinceLeaveAction = 0;
    std::optional<engine::Vector2> m_leavePressed;
    bool m_tappingYes = false;
    // The quit question's yes was tapped: the app quits on the next frame.
    bool m_answered = false;
    Connection m_quitting;
    bool m_started = false;
    // The run controller has started the run the tap asked for.
    bool m_began = false;
    Connection m_runBegan;
    std::optional<engine::Vector2> m_playPressed;
    // A play tap that started no run within this many simulated seconds is made again.
    static constexpr double kPlayRepeatSeconds = 1.0;
    SimulatedWait m_playRepeat;
    bool m_awaitingRun = false;
    bool m_backKeyDown = false;
    int32_t m_backPresses = 0;
    Connection m_died;
    int64_t m_frame = 0;
    size_t m_next = 0;
    int64_t m_nextRandom = 0;
    std::unique_ptr<VARNOK::Common::Utilities::VarnokRandom> m_random;
    std::vector<std::pair<engine::TouchPhase, engine::Vector2>> m_touchFrames;
};

bool ParseGesture(std::string_view name, HeadlessRun::Gesture& gesture) {
    struct Entry {
        std::string_view name;
        HeadlessRun::Gesture gesture;
    };
    static constexpr Entry kGestures[] = {
        {"up", HeadlessRun::Gesture::Up},
        {"down", HeadlessRun::Gesture::Down},
        {"left", HeadlessRun::Gesture::Left},
        {"right", HeadlessRun::Gesture::Right},
        {"tap", HeadlessRun::Gesture::Tap},
        {"doubletap", HeadlessRun::Gesture::DoubleTap},
        {"headstart", HeadlessRun::Gesture::Headstart},
        {"jetpack", HeadlessRun::Gesture::Jetpack},
        {"pogostick", HeadlessRun::Gesture::Pogostick},
    };
    for (const Entry& e : kGestures)
        if (e.name == name) {
            gesture = e.gesture;
            return true;
        }
    return false;
}

} // namespace

bool HeadlessRun::ParseScript(std::string_view text, std::vector<Step>& steps, std::string& error) {
    steps.clear();
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view entry = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const size_t colon = entry.find(':');
        Step step{};
        const char* first = entry.data();
        const char* last = entry.data() + (colon == std::string_view::npos ? entry.size() : colon);
        auto [end, ec] = std::from_chars(first, last, step.frame);
        if (colon == std::string_view::npos || ec != std::errc{} || end != last || step.frame < 0 ||
            !ParseGesture(entry.substr(colon + 1), step.gesture) ||
            (!steps.empty() && step.frame < steps.back().frame)) {
            error = "bad script entry '" + std::string(entry) + "'";
            return false;
        }
        steps.push_back(step);
    }
    return true;
}

bool HeadlessRun::Begin(const Options& options) {
    if (!options.playerSeed && options.script.empty() && !options.automated) return true;
    std::string error;
    if (!options.script.empty() && !ParseScript(options.script, g_script, error)) {
        std::fprintf(stderr, "runner: %s\n", error.c_str());
        return false;
    }
    g_options = options;
    g_result = RunResult{};
    g_active = true;
    if (!CompositionRoot::LoadTrackContent(error)) {
        std::fprintf(stderr, "runner: %s\n", error.c_str());
        return false;
    }
    // A script or the seeded random player replays touches on the normal track, which a
    // fresh save reaches only past the tutorial: that player counts as having done it. A
    // session's automated player plays the tutorial run a fresh save starts with.
    if (!options.automated) OnboardingSave::SetIsTutorialCompleted(true);
    if (options.hoverboards)
        InventorySave::IncreaseAmount(UpgradeType::hoverboard,
                                      *options.hoverboards - InventorySave::GetAmount(UpgradeType::hoverboard));
    if (options.headstarts)
        InventorySave::IncreaseAmount(UpgradeType::headstart2000,
                                      *options.headstarts - InventorySave::GetAmount(UpgradeType::headstart2000));
    engine::SceneManager::RegisterScene("Game", [](engine::Scene&) {
        CompositionRoot::BuildGameScene(g_options.playerSeed.value_or(1));
        headless::CountPickups();
        engine::GameObject::Create("RunDriver")->AddComponent<RunDriver>();
    });
    engine::SceneManager::LoadScene("Game", engine::LoadSceneMode::Additive);
    return true;
}

void HeadlessRun::PlayIn(RunHost& session) {
    g_session = &session;
}

bool HeadlessRun::Active() {
    return g_active;
}

std::string HeadlessRun::Summary() {
    if (!g_result.played) return g_active ? ", the runner did not die" : "";
    char text[160];
    std::snprintf(text, sizeof text, ", distance %.1f m, run %.2f s, death %s", g_result.distanceMeters,
                  g_result.runSeconds, boost::describe::enum_to_string(g_result.cause, "?"));
    std::string summary = text + headless::PickupsSummary();
    if (g_options.hoverboards) summary += ", board crashes " + std::to_string(g_result.boardCrashes);
    return summary;
}
