#include "app/session/HeadlessSession.h"

#include "app/session/FrontScreenScene.h"
#include "app/session/GameOverScene.h"
#include "app/session/HeadlessRun.h"
#include "app/session/MenuVisitScene.h"
#include "app/session/ReviveOffer.h"
#include "app/session/RunHost.h"
#include "app/session/RunScene.h"
#include "app/session/SessionFrames.h"
#include "app/session/SessionReport.h"
#include "app/session/SessionServices.h"
#include "app/session/StoreVisitScene.h"
#include "app/session/TournamentPopupsScene.h"
#include "engine/loop/Engine.h"
#include "foundation/Event.h"
#include "foundation/random/pools/Stowage.h"
#include "game/run/Game.h"
#include "progression/missions/MissionsManager.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "tournament/ghosts/FriendGhostHandler.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/ingame/gameover/GameOverScreen.h"
#include "ui/ingame/powerups/SlideinPowerupHelper.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using VARNOK::Components::Utilities::Stowage;
using VARNOK::Orvane::Game;

// The session's record and its parts, each scene holding its own state.
struct State final : SessionHost {
    SessionLog log;
    std::FILE* reportOut = nullptr; // for a report of "-"; none: standard output
    // The coin balance the session's last save wrote, once it is written, and the coins
    // of a run cut short that it kept apart, credited at the next start.
    std::optional<int32_t> savedCoins;
    int32_t savedCutRunCoins = 0;
    SessionServices services;
    SessionFrames frames;
    FrontScreenScene front{log, *this};
    MenuVisitScene menus{log, *this};
    StoreVisitScene store{log, *this};
    TournamentPopupsScene tournamentPopups{log, *this};
    RunScene run{log};
    ReviveOffer revive{log};
    GameOverScene gameOver{log};
    Connection countUpStarted;
    Connection screenChanged;
    Connection bannerShown;
    Connection reviveOffer;
    Connection missionComplete;
    Connection headstartTaken;
    Connection rewardPaid;
    Connection screenWillShow;
    Connection ghostPassed;
    Connection cloned;

    // On a save that has not done the tutorial the front screen shows no menus: what the
    // session does before its first run waits for the first run past the tutorial, from the
    // front screen once the visit after the tutorial run's game over is back there.
    bool MenusOpen() const override { return OnboardingSave::isTutorialCompleted() && !menus.BetweenRunsActive(); }
    bool Celebrating() override { return gameOver.Celebrating(); }
};

State& S() {
    static State state;
    return state;
}

// The session as the run driver sees it: each question goes to the session's own call.
struct RunSide final : RunHost {
    void RunStarted() override { HeadlessSession::RunStarted(); }
    std::optional<RunGesture> NextGesture() override { return HeadlessSession::NextGesture(); }
    void WhileDead() override { HeadlessSession::WhileDead(); }
    bool Celebrating() override { return HeadlessSession::Celebrating(); }
    bool ChoosingCharacter() override { return HeadlessSession::ChoosingCharacter(); }
    bool ChoosingBoard() override { return HeadlessSession::ChoosingBoard(); }
    bool AnsweringWelcomeBack() override { return HeadlessSession::AnsweringWelcomeBack(); }
    bool AnsweringAgeGate() override { return HeadlessSession::AnsweringAgeGate(); }
    bool Pausing() override { return HeadlessSession::Pausing(); }
    bool VisitingChallenges() override { return HeadlessSession::VisitingChallenges(); }
    bool VisitingMenus() override { return HeadlessSession::VisitingMenus(); }
    bool VisitingBetweenRuns() override { return HeadlessSession::VisitingBetweenRuns(); }
    bool VisitingPromotion() override { return HeadlessSession::VisitingPromotion(); }
    bool VisitingWelcomePack() override { return HeadlessSession::VisitingWelcomePack(); }
    bool VisitingTournamentPopups() override { return HeadlessSession::VisitingTournamentPopups(); }
    bool WatchingQuickVideo() override { return HeadlessSession::WatchingQuickVideo(); }
    bool DoublingUp() override { return HeadlessSession::DoublingUp(); }
    bool RunEnded(float distanceMeters, float durationSeconds, const std::string& deathCause) override {
        return HeadlessSession::RunEnded(distanceMeters, durationSeconds, deathCause);
    }
};

// The options for the time before the first run that did nothing, each with why: the
// menus never reached (a fresh folder's only run is its tutorial run, before which the
// front screen shows no menus), or what they found there.
std::vector<SessionNotDone> OptionsNotDone() {
    const State& s = S();
    const SessionLog& log = s.log;
    const bool tutorialOnly = log.normalRuns == 0 && static_cast<int32_t>(log.runs.size()) == log.options.runs &&
                              std::any_of(log.runs.begin(), log.runs.end(),
                                          [](const SessionRunRecord& run) { return run.tutorial.has_value(); });
    const std::string never =
        tutorialOnly ? "the session's only run was the tutorial run, and the front screen shows no menus until the "
                       "tutorial is done (give --runs 2 or more)"
                     : "the session ended before the player reached the menus";
    std::vector<SessionNotDone> notDone;
    s.menus.AddNotDone(never, notDone);
    s.front.AddNotDone(never, notDone);
    s.store.AddNotDone(never, notDone);
    s.tournamentPopups.AddNotDone(never, notDone);
    return notDone;
}

// What the game tells the session, each to the scene that records it.
void Subscribe(State& s) {
    s.reviveOffer = Game::OnGameReviveOffer.Subscribe([] { S().revive.Offered(); });
    // A mission the celebration completes between runs counts with the last run, as its banner does.
    s.missionComplete = MissionsManager::onMissionComplete.Subscribe([](const std::string&, int32_t) {
        if (SessionRunRecord* run = S().log.Shown()) ++run->missionsCompleted;
    });
    s.screenChanged =
        UIScreenController::OnChangedScreen.Subscribe([](const std::string& name) { S().log.ScreenShown(name); });
    s.screenWillShow =
        UIScreenController::OnWillShowScreen.Subscribe([](const std::string&) { S().services.ScreenWillShow(); });
    s.headstartTaken = SlideinPowerupHelper::OnHeadstartActivated.Subscribe([](int32_t) { S().run.HeadstartTaken(); });
    s.bannerShown =
        UIScreenController::OnSlideInShown.Subscribe([](const SlideIn& slideIn) { S().log.BannerShown(slideIn); });
    s.countUpStarted = GameOverScreen::onCountUpStarted.Subscribe([] { S().gameOver.CountUpStarted(); });
    s.rewardPaid = RewardManager::OnRewardPaidOut.Subscribe(
        [](const RewardManager::RewardPtr& reward) { S().gameOver.CelebrationPaid(reward); });
    s.ghostPassed =
        ZurEra::FriendGhostHandler::onTargetPassed.Subscribe([](int32_t score) { S().run.GhostPassed(score); });
    s.cloned = Stowage::OnObjectInstantiated.Subscribe([](engine::Transform*) { S().frames.Cloned(); });
}

void Unsubscribe(State& s) {
    s.screenChanged = {};
    s.screenWillShow = {};
    s.bannerShown = {};
    s.countUpStarted = {};
    s.reviveOffer = {};
    s.missionComplete = {};
    s.run.Disconnect();
    s.headstartTaken = {};
    s.rewardPaid = {};
    s.ghostPassed = {};
    s.cloned = {};
}

} // namespace

void HeadlessSession::Begin(const Options& options, RunOptions& run) {
    // The age gate is answered by the session's taps in any run, a session's or not.
    static RunSide runSide;
    HeadlessRun::PlayIn(runSide);
    State& s = S();
    if (options.runs <= 0) return;
    s.log.options = options;
    s.log.active = true;
    s.frames.Begin(options.runs);
    s.services.Begin();
    s.run.Begin();
    run.automated = true;
    run.playerSeed = options.seed;
    s.menus.Begin();
    Subscribe(s);
}

bool HeadlessSession::Celebrating() {
    return S().gameOver.Celebrating();
}

bool HeadlessSession::ChoosingCharacter() {
    return S().menus.ChoosingCharacter();
}

bool HeadlessSession::ChoosingBoard() {
    return S().menus.ChoosingBoard();
}

bool HeadlessSession::AnsweringWelcomeBack() {
    return S().front.AnsweringWelcomeBack();
}

bool HeadlessSession::AnsweringAgeGate() {
    return S().front.AnsweringAgeGate();
}

bool HeadlessSession::Pausing() {
    State& s = S();
    return s.run.Pausing(s.frames.runSeconds());
}

bool HeadlessSession::VisitingChallenges() {
    return S().menus.VisitingChallenges();
}

bool HeadlessSession::VisitingMenus() {
    return S().menus.VisitingMenus();
}

bool HeadlessSession::VisitingBetweenRuns() {
    return S().menus.VisitingBetweenRuns();
}

bool HeadlessSession::VisitingPromotion() {
    return S().store.VisitingPromotion();
}

bool HeadlessSession::VisitingWelcomePack() {
    return S().store.VisitingWelcomePack();
}

bool HeadlessSession::VisitingTournamentPopups() {
    return S().tournamentPopups.Visiting();
}

bool HeadlessSession::Active() {
    return S().log.active;
}

void HeadlessSession::CountAllocationsWith(long long (*thread)(), long long (*allThreads)()) {
    S().frames.CountAllocationsWith(thread, allThreads);
}

double HeadlessSession::Step(engine::ManualClock& clock, double seconds) {
    State& s = S();
    if (!s.log.active) {
        engine::Engine::Step(clock, seconds);
        return 0.0;
    }
    return s.frames.Step(clock, seconds);
}

void HeadlessSession::RunStarted() {
    State& s = S();
    if (s.frames.StartUpEnding()) s.front.NoteStart();
    s.frames.RunStarted();
    s.log.running = true;
    s.revive.RunStarted();
    s.log.StartRun();
    if (s.run.RunStarted()) ++s.log.normalRuns;
}

std::optional<RunGesture> HeadlessSession::NextGesture() {
    return S().run.NextGesture();
}

void HeadlessSession::WhileDead() {
    S().revive.WhileDead();
}

bool HeadlessSession::WatchingQuickVideo() {
    return S().front.WatchingQuickVideo();
}

bool HeadlessSession::DoublingUp() {
    return S().gameOver.DoublingUp();
}

bool HeadlessSession::RunEnded(float distanceMeters, float durationSeconds, const std::string& deathCause) {
    State& s = S();
    s.gameOver.RunEnded();
    s.run.RunEnded(distanceMeters, durationSeconds, deathCause);
    s.log.EndRun();
    s.frames.RunEnded();
    const bool another = static_cast<int32_t>(s.log.runs.size()) < s.log.options.runs;
    if (another) s.menus.StartBetweenRuns(static_cast<int32_t>(s.log.runs.size()) - 1);
    return another;
}

void HeadlessSession::ReportTo(std::FILE* out) {
    S().reportOut = out;
}

bool HeadlessSession::Finish() {
    State& s = S();
    Unsubscribe(s);
    const bool active = s.log.active;
    // What the quit recorded after the house-keeping saved (the departure a long
    // absence is measured from) is kept for the next session.
    if (active) {
        SaveManager::Save();
        // The balance the summary tells: what this last save holds.
        s.savedCoins = InventorySave::coins();
        s.savedCutRunCoins = InventorySave::unrewardedCoins();
    }
    // What the strip choices and the menu walk found is told as it happens; options
    // whose menus were never reached are told here.
    if (active)
        for (const SessionNotDone& option : OptionsNotDone())
            if (!option.told) std::printf("runner: %s not done: %s\n", option.option.c_str(), option.reason.c_str());
    if (!active || s.log.options.report.empty()) return true;
    const std::vector<SessionNotDone> notDone = OptionsNotDone();
    const std::string text =
        SessionReport::Text({kReportFormatVersion, s.log, s.frames, s.front, s.menus, s.store, s.services, notDone});
    return SessionReport::Write(s.log.options.report, text, s.reportOut);
}

bool HeadlessSession::OutOfTime() {
    return S().log.active && S().frames.timeLimit().outOfTime();
}

int32_t HeadlessSession::RunOutOfTime() {
    return S().log.active ? S().frames.timeLimit().overRun() : 0;
}

int32_t HeadlessSession::RunsPlayed() {
    return static_cast<int32_t>(S().log.runs.size());
}

std::string HeadlessSession::Summary() {
    const State& s = S();
    const SessionLog& log = s.log;
    // A session cut short in its first run still tells what it saved.
    if (!log.active || (log.runs.empty() && s.savedCutRunCoins <= 0)) return {};
    int32_t revives = 0;
    float best = 0;
    int32_t coins = 0;
    for (const RunRecord& run : log.runs) {
        revives += run.revived ? 1 : 0;
        best = std::max(best, run.distanceMeters);
        coins += run.coins;
    }
    char text[160];
    std::snprintf(text, sizeof text, ", runs %zu, revives %d, best %.1f m, coins %d, balance %d", log.runs.size(),
                  revives, best, coins, s.savedCoins.value_or(InventorySave::coins()));
    std::string summary = text;
    if (s.savedCutRunCoins > 0)
        summary += " (+" + std::to_string(s.savedCutRunCoins) +
                   " coins of the run cut short, saved apart and credited at the next start)";
    std::string visited;
    for (const RunRecord& run : log.runs)
        if (run.visit) visited += (visited.empty() ? "" : " ") + run.visit->screen;
    if (!visited.empty()) summary += ", visited " + visited + ", bought " + std::to_string(s.menus.purchases().size());
    return summary;
}
