/*
 * Plays a tournament session against a service given by address, and can walk the player through
 * the standings screen. Configure sets the address before the game starts, and Watch then pays a
 * finished week whenever the tournament changes. Busy is polled before a run, and Settle steps the
 * engine at the end until the exchanges are over, then prints the result. The look is a separate
 * state machine: BeginLook arms it, and each Looking call does at most one input action until it
 * returns false. Session and look each keep their state in a static object, and Stop resets both.
 */
#include "app/backend/HeadlessTournament.h"

#include "app/backend/HeadlessWallClock.h"
#include "app/player/HeadlessTaps.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Event.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/query/Readiness.h"
#include "startup/records/BuildConfiguration.h"
#include "tournament/ZurEraRewardHelper.h"
#include "tournament/ZurEraRoot.h"
#include "tournament/manager/Manager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <vector>

namespace {

// Loopback exchanges end in milliseconds; a service that hangs is cut off by the
// requests' own time-outs well before this.
constexpr auto kMostWait = std::chrono::seconds(15);
constexpr std::string_view kCertificate = "-----BEGIN CERTIFICATE-----";

// asked and holding are two one-time flags for the same refresh request: Busy uses the first for
// the refresh before a run, Holding the second for a last one at the end. paying guards
// PayFinishedWeek against being entered again.
struct State {
    bool configured = false;
    bool paying = false;
    bool holding = false;
    bool asked = false;
    std::optional<std::chrono::steady_clock::time_point> waitUntil;
    engine::Connection changed;
};

State& S() {
    static State state;
    return state;
}

// The manager while a configured session plays (else none), asked for the
// tournament the first time `refreshed` is unset.
ZurEra::IManager* RefreshedOnce(bool& refreshed) {
    // The flag is set only when the request is really made. A call that comes too early, with no
    // manager or the game not playing, returns none and leaves the refresh to a later call.
    ZurEra::IManager* manager = ZurEra::ZurEraRoot::manager();
    if (!S().configured || !manager || !engine::Application::isPlaying()) return nullptr;
    if (!refreshed) {
        refreshed = true;
        manager->RefreshTournament();
    }
    return manager;
}

std::string ReadFile(const std::string& name, bool& ok) {
    std::ifstream file(name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // Tells only whether the file could be opened and read. An empty file passes here, and
    // RootsProblem then refuses it for holding no certificate.
    ok = static_cast<bool>(file);
    return text.str();
}

void PayFinishedWeek() {
    // This runs from the tournament's change event, and the calls below may raise that event
    // again; the nested call returns here, so one reward is not handed out twice.
    if (S().paying) return;
    S().paying = true;
    ZurEra::ZurEraRewardHelper::RefreshPendingResults();
    if (ZurEra::ZurEraRewardHelper::ShouldShowResults()) {
        // Copied before the payment, because the line printed afterwards still needs the week,
        // rank and score.
        const auto reward = ZurEra::ZurEraRewardHelper::GetPendingReward();
        ZurEra::ZurEraRewardHelper::GivePendingRewardSilently();
        std::printf("runner: tournament week %d finished: rank %d with %d, reward paid\n", reward.weekNumber,
                    reward.rank, reward.score);
    }
    S().paying = false;
}

// ---- the look at the standings

// A screen is looked at for half a second once it is ready; a tap or key press gets
// half a second to take effect before the next; a step that does not come about in
// 10 s ends the look, and the menu tab that no tap reaches in 3 s gives way to the back key.
constexpr double kLookSeconds = 0.5;
constexpr double kSettleSeconds = 0.5;
constexpr double kStepSeconds = 10;
constexpr double kMenuTabSeconds = 3;
constexpr int32_t kMaxBackPresses = 8;

// The steps run in the order Home, Tournament, Standings, Back, and each ends when the expected
// screen is on top. pressed and backDown hold an input that is still down, to be released by the
// next Looking call.
struct Look {
    enum class Step { Home, Tournament, Standings, Back };
    bool active = false;
    Step step = Step::Home;
    double inStep = 0;      // simulated seconds in this step
    double sinceAction = 0; // since the last tap or key press
    std::optional<engine::Vector2> pressed;
    bool backDown = false;
    int32_t backPresses = 0;
    std::vector<std::string> seen;
    std::vector<std::string> tapped;
    engine::Connection shown;
};

Look& L() {
    static Look look;
    return look;
}

// Prints the whole look as one line and ends it. Screens A and B with no taps and a time-out on B
// give "runner: standings: seen A, B; tapped nothing; stopped on B"; an empty outcome means the
// look came back to the front screen.
void EndLook(const std::string& outcome) {
    Look& l = L();
    std::string line = "runner: standings: seen";
    for (size_t i = 0; i < l.seen.size(); ++i)
        line += (i == 0 ? " " : ", ") + l.seen[i];
    if (l.seen.empty()) line += " nothing";
    line += "; tapped";
    for (size_t i = 0; i < l.tapped.size(); ++i)
        line += (i == 0 ? " " : ", ") + l.tapped[i];
    if (l.tapped.empty()) line += " nothing";
    if (!outcome.empty()) line += "; " + outcome;
    std::printf("%s\n", line.c_str());
    l.active = false;
    l.shown = {};
}

// Only the step's own clock restarts. sinceAction runs on, so a tap that led to the new step still
// gets its full settling time.
void NextStep(Look::Step step) {
    Look& l = L();
    l.step = step;
    l.inStep = 0;
}

// Only puts the key down; the next Looking call lets it go. The count covers the whole look,
// whatever the press was for.
void PressBack() {
    Look& l = L();
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    l.backDown = true;
    ++l.backPresses;
    l.sinceAction = 0;
}

// A tap on the first of the controls a tap reaches on the screen on top; false when
// none is in reach.
bool TapOne(const UIScreenController& screens, std::initializer_list<const char*> names) {
    Look& l = L();
    const UIScreen* screen = screens.GetScreenFromCache(screens.GetTopScreenName());
    if (!screen) return false;
    // The order of the names is the order of preference: the first one in reach is tapped and the
    // rest are not tried.
    for (const char* name : names)
        if (const std::optional<engine::Vector2> at = HeadlessTaps::ReachableNamed(name, screen->transform())) {
            HeadlessTaps::Press(l.pressed, *at);
            l.tapped.push_back(name);
            l.sinceAction = 0;
            return true;
        }
    return false;
}

bool Refreshing() {
    const ZurEra::IManager* manager = ZurEra::ZurEraRoot::manager();
    return manager && manager->isRefreshing();
}

} // namespace

std::string HeadlessTournament::AddressProblem(const std::string& address) {
    // The player's key pair travels to this address.
    constexpr std::string_view kScheme = "https://";
    if (address.rfind(kScheme, 0) != 0) return "'" + address.substr(0, 60) + "' is not an https address";
    const std::string rest = address.substr(kScheme.size());
    if (rest.empty() || rest[0] == '/' || rest[0] == ':') return "the address names no host";
    for (unsigned char c : address)
        if (c <= 0x20 || c >= 0x7F) return "the address holds a space or a byte that is not printable ASCII";
    return {};
}

std::string HeadlessTournament::RootsProblem(const std::string& file) {
    bool ok = false;
    const std::string text = ReadFile(file, ok);
    if (!ok) return "cannot read the file";
    if (text.find(kCertificate) == std::string::npos) return "the file holds no PEM certificate";
    return {};
}

bool HeadlessTournament::Configure(const Options& options) {
    State& s = S();
    if (options.address.empty()) return true;
    BuildConfiguration values = BuildConfiguration::Get();
    values.tournamentUrl = options.address;
    BuildConfiguration::Replace(std::move(values));
    s.configured = true;
    return true;
}

void HeadlessTournament::Watch() {
    State& s = S();
    if (!s.configured) return;
    s.changed = ZurEra::ZurEraEventsHandler::instance().OnZurEraChangedEvent.Subscribe(
        [](const ZurEra::TournamentChangedEventArgs&) { PayFinishedWeek(); });
}

bool HeadlessTournament::Busy() {
    State& s = S();
    // As the menu does when it shows: the tournament before the first run.
    ZurEra::IManager* manager = RefreshedOnce(s.asked);
    if (!manager) return false;
    const auto& current = ZurEra::Manager::data().currentTournament;
    // A score that the manager cannot submit is not waited for, or it would hold up the session
    // for the full limit.
    const bool scoreWaiting = current && current->unsubmittedScore > 0 && manager->canSubmitScore();
    return headless::WaitOnService(manager->isRefreshing() || scoreWaiting, s.waitUntil, kMostWait);
}

bool HeadlessTournament::Holding() {
    // Queued behind whatever is in flight, so it ends last.
    if (!RefreshedOnce(S().holding)) return false;
    return Busy();
}

// Must run while the game still plays for the last refresh to happen; otherwise it only prints the
// tournament data at hand.
void HeadlessTournament::Settle(engine::ManualClock& clock, double frameSeconds) {
    if (!S().configured) return;
    if (engine::Application::isPlaying()) {
        while (Holding())
            engine::Engine::Step(clock, frameSeconds);
        // Looks once more after the last exchange, as its answer may have finished a week. Nothing
        // is paid when no result is pending.
        PayFinishedWeek();
    }
    const auto& current = ZurEra::Manager::data().currentTournament;
    if (!current || current->id.empty()) {
        std::printf("runner: tournament: none joined\n");
        return;
    }
    std::printf("runner: tournament %s of %s, week %d, score %d submitted%s\n", current->id.c_str(),
                current->country.c_str(), current->sequenceId, current->submittedScore,
                current->unsubmittedScore > 0 ? (", " + std::to_string(current->unsubmittedScore) + " waiting").c_str()
                                              : "");
}

void HeadlessTournament::Stop() {
    L() = Look{};
    State& s = S();
    s.changed = {};
    // Needs the configured flag, so it comes before the state is reset. A session without an
    // address never replaced the configuration and has nothing to restore.
    if (s.configured) BuildConfiguration::Restore();
    s = State{};
}

void HeadlessTournament::BeginLook() {
    Look& l = L();
    l = Look{};
    l.active = true;
    // Starts as if an action had already settled, so the first tap need not wait.
    l.sinceAction = kSettleSeconds;
    const UIScreenController* screens = UIScreenController::Instance();
    // The screen already on top is noted here, since the subscription below only hears of later
    // changes.
    if (screens && !screens->GetTopScreenName().empty()) l.seen.push_back(screens->GetTopScreenName());
    l.shown = UIScreenController::OnChangedScreen.Subscribe([](const std::string& name) {
        Look& look = L();
        // Drops a repeat of the last name only: A, A, B, A is kept as A, B, A.
        if (!name.empty() && (look.seen.empty() || look.seen.back() != name)) look.seen.push_back(name);
    });
}

bool HeadlessTournament::Looking() {
    Look& l = L();
    if (!l.active) return false;
    const UIScreenController* screens = UIScreenController::Instance();
    if (!screens) {
        EndLook("stopped: no interface");
        return false;
    }
    // A press lasts from one call to the next, and a releasing call adds no time. With frames of
    // 0.25 s, a tap is let go in the next call, and the two after that bring sinceAction to 0.5,
    // when the look may act again.
    if (l.pressed) {
        HeadlessTaps::LetGo(l.pressed);
        return true;
    }
    if (l.backDown) {
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        l.backDown = false;
        return true;
    }
    const double seconds = engine::Time::unscaledDeltaTime();
    l.inStep += seconds;
    l.sinceAction += seconds;
    const std::string top = screens->GetTopScreenName();
    using Step = Look::Step;
    // Checked in step order, so a look that begins on the front screen leaves Home in its first
    // timed call, without a tap.
    if (l.step == Step::Home && top == UIScreens::FRONT_SCREEN) NextStep(Step::Tournament);
    if (l.step == Step::Tournament && top == UIScreens::ZURERA_SCREEN) NextStep(Step::Standings);
    if (l.step == Step::Back && top == UIScreens::FRONT_SCREEN) {
        EndLook("");
        return false;
    }
    // Comes before the readiness test, so an interface that never gets ready still ends the look.
    // Time spent under a popup counts towards the step as well.
    if (l.inStep > kStepSeconds) {
        const std::string popup = screens->isShowingPopup() ? " under " + screens->GetCurrentPopupName() : "";
        EndLook("stopped on " + top + popup);
        return false;
    }
    if (!engine::ui::Readiness::IsReady() || l.sinceAction < kSettleSeconds) return true;
    if (screens->isShowingPopup()) {
        // Not the look's: closed by the back key, as the popup allows.
        if (l.backPresses >= kMaxBackPresses) {
            EndLook("stopped: " + screens->GetCurrentPopupName() + " stays over the back key");
            return false;
        }
        PressBack();
        return true;
    }
    switch (l.step) {
    case Step::Home:
        // With no way home in reach, the back key leaves whatever screen is on top, one press per
        // settled call.
        if (!TapOne(*screens, {"HomeButton", "MenuButton", "Menu Button", "MenuTab"})) PressBack();
        break;
    case Step::Tournament:
        // Tried again after each settling time until the tournament screen is on top or the step
        // runs out.
        if (top == UIScreens::FRONT_SCREEN) TapOne(*screens, {"MyTourButton"});
        break;
    case Step::Standings:
        // What the screen shows, once its exchanges have answered.
        if (top == UIScreens::ZURERA_SCREEN && l.inStep >= kLookSeconds && !Refreshing()) NextStep(Step::Back);
        break;
    case Step::Back:
        // The tab is tried on every settled call, also after 3 s; the back key is pressed only
        // when that try finds no tab in reach.
        if (top == UIScreens::ZURERA_SCREEN && !TapOne(*screens, {"MenuTab"}) && l.inStep > kMenuTabSeconds)
            PressBack();
        break;
    }
    return true;
}
