#pragma once
#include "app/player/RunGesture.h"
#include "app/session/SessionRecord.h"
#include "engine/Forward.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

// A whole session of the headless game: after start-up the game scene waits in the
// menu, then a number of runs, each started from the menu and played by the
// automated player until the runner dies. The first run starts by a tap on the front
// screen's play area, once its checks and their popups are done. At a death that
// "SaveMePopup" offers, the player taps its keys button once a run while the save
// holds the price (or, when asked, buys a key pack from the not-enough-currency
// popup, or watches the video), else lets its clock run out; "GameOverScreen" then
// pays the run into the save. Between runs the player goes home from it, visits a
// menu screen and buys there (app/player/HeadlessVisits.h); the next run starts from the
// front screen. After the last run the player looks at the standings and leaves from
// the front screen. A fresh save's first run is the tutorial run, played by the swipes
// its arrows ask for (app/player/HeadlessTutorial.h); until the tutorial is done the front
// screen shows no menus, so what the options do before the first run waits for the
// first run past it.
// Optionally a JSON report of the runs and of the frame costs is written at the end,
// with the screens and popups the screen controller showed and the banners it showed
// by kind: those before the first run, and each run's from its start to the next
// run's start. Each banner is also a console line. Each scene is a part of its own
// (app/session/*Scene.h), and so are the frames' figures, the live services' stand-ins
// and the report; the session calls them.
class HeadlessSession {
public:
    // The report's layout (docs/report.schema.json): raised when a key changes meaning, is added or goes.
    static constexpr int32_t kReportFormatVersion = 4;
    // The session's options and a run's record (app/session/SessionRecord.h).
    using Options = SessionOptions;
    using RunRecord = SessionRunRecord;

    // Before the run is begun: the session's run options (the automated player), and
    // the session installed as the run's host.
    static void Begin(const Options& options, RunOptions& run);
    static bool Active();
    // Counts heap allocations when the program has a counter (the headless game does):
    // `thread` gives the calling (frame) thread's, `allThreads` every thread's, so the
    // report tells the worker threads' apart.
    static void CountAllocationsWith(long long (*thread)(), long long (*allThreads)());
    // One frame of the engine, timed for the report: its own wall-clock seconds while
    // the session is active (the wait for the save's writes after it left out), else 0.
    static double Step(engine::ManualClock& clock, double seconds);

    // ---- asked by the run driver, through the session's app/session/RunHost.h
    static void RunStarted();
    static std::optional<RunGesture> NextGesture();
    // Each frame while the runner is dead: the revive, when it is due and paid for.
    static void WhileDead();
    // While the celebration shows: the player opens, speeds up and continues each
    // reward by taps; false when it does not show.
    static bool Celebrating();
    // Before the first run, while the player picks the session's character on the
    // character screen by taps; false once done (or with no character to pick).
    static bool ChoosingCharacter();
    // The same for the session's board on the board screen.
    static bool ChoosingBoard();
    // The player answers the welcome-back popup: a tap on the welcome-back reward, then,
    // while the popup stays (no video ready), its close button. True while it does.
    static bool AnsweringWelcomeBack();
    // The player answers the age gate by taps as an adult (December 1990), and then the
    // consent, ticking the box and allowing. True while either popup shows.
    static bool AnsweringAgeGate();
    // With pauseEachRun, the pause of the run in play: true while it goes on (the
    // run's gestures wait).
    static bool Pausing();
    // With pauseEachRun, before the first run: true while the player visits the
    // challenges screen (the run waits).
    static bool VisitingChallenges();
    // With visitMenus, before the first run: true while the player walks the menus.
    static bool VisitingMenus();
    // Between runs, from the game over: true while the player visits a menu screen
    // (app/player/HeadlessVisits.h), the next run then starts from the front screen.
    static bool VisitingBetweenRuns();
    // With openPromotion, before the first run: true while the player looks at the
    // current promotion's popup (the run waits).
    static bool VisitingPromotion();
    // With openWelcomePack, before the first run: true while the player taps the
    // front screen's welcome-pack button and looks at the pack's popup (the run waits).
    static bool VisitingWelcomePack();
    // With openTournamentPopups, before the first run: true while the player opens and
    // closes the tournament's introduction and its country list (the run waits).
    static bool VisitingTournamentPopups();
    // Before the first run, once a session: while the front screen shows its quick
    // video button, the player taps it and waits for the video's prize. True while it does.
    static bool WatchingQuickVideo();
    // On the game over after a run: while its double-up banner shows, the player taps
    // it and waits for the video's coins. True while it does.
    static bool DoublingUp();
    // Back in the menu after a death: records the run; true when another run follows.
    static bool RunEnded(float distanceMeters, float durationSeconds, const std::string& deathCause);

    // Where a report of "-" goes (standard output unless told).
    static void ReportTo(std::FILE* out);
    // After the save on quit: writes the report; false (with a message on stderr)
    // when it cannot be written.
    static bool Finish();
    // ", runs N, revives R, best D m, coins C, balance B" once runs were played (the balance as the
    // last save wrote it), else empty.
    static std::string Summary();
    // The runs played to their game over so far.
    static int32_t RunsPlayed();
    // A run has not ended within its ten simulated minutes, or the session within its
    // bound (app/session/SessionTimeLimit.h): the session is over, and failed.
    static bool OutOfTime();
    // The run (from 1) that did not end within its time; 0 when none.
    static int32_t RunOutOfTime();
};
