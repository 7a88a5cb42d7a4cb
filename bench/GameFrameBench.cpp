// One frame of the whole headless game in a run on the generated track: start-up
// through the composition root, as the headless game makes it, the game scene in
// the menu, then a run played by the automated player past its intro; every built
// subsystem steps each frame. Reports the frame's cost over the engine's empty
// frame, the heap allocations of a steady frame ("allocs/frame"; the goal is 0) and
// the pools' clones in one ("clones/frame"; a clone fails the benchmark: the pools
// are sized from the route's needs when it is laid),
// and the game-over frame on the frame thread's clock (the save's encoding and durable
// write run on its own thread). Each benchmark builds the game it times in its own scope,
// so the benchmarks interleave safely, and refuses to time an engine whose game is
// gone or holds no track; before anything runs, that refusal is checked on an empty
// engine. The game's singletons (its state machine, the start-up's caches) are the
// process's, as on a phone: a second game in one process would start where the
// first left them. So without a filter of its own the program runs itself once per
// game benchmark, the run frame with its peer (the empty frame) interleaved in one
// process and the game over in another.
#include "AllocationCounter.h"
#include "EngineScope.h"
#include "OwnProcess.h"
#include "WholeGame.h"
#include "bench/RatioReporter.h"

#include "app/console/HeadlessConsole.h"
#include "app/session/HeadlessRun.h"
#include "app/session/HeadlessSession.h"
#include "composition/CompositionRoot.h"
#include "engine/loop/Application.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "foundation/random/pools/Stowage.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/RunningState.h"
#include "storage/save/SaveManager.h"
#include "track/chunks/RouteChunk.h"
#include "track/routes/RouteManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using VARNOK::Components::Utilities::Stowage;
using VARNOK::Orvane::Game;
using VARNOK::Orvane::StateSystem::GameStateMachine;

using runbench::WholeGame;

// Why the engine holds no game to time (its game gone or never made, or not in a
// run), or nothing when it does.
bool TopScreenIs(std::string_view name) {
    const UIScreenController* screens = UIScreenController::Instance();
    return screens && screens->GetTopScreenName() == name;
}

const char* MissingGame() {
    const Game* game = Game::Instance();
    if (!game) return "the engine holds no game: it was shut down or never built";
    if (!RouteManager::IsInstantiated() || !RouteManager::Instance()->CharacterChunksNear().Current)
        return "the game holds no track at the runner";
    return nullptr;
}

void BM_EmptyEngineFrame(benchmark::State& state) {
    EngineScope scope;
    for (auto _ : state)
        scope.Frame();
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond);

constexpr int64_t kSteadyAfterFrames = 360;

void BM_GameFrame(benchmark::State& state) {
    // Skilled enough to keep running through the measurement; past loading, the intro
    // and the opening speed-up.
    WholeGame game(WholeGame::Mode::Session, 10);
    // A fresh save's first run is the tutorial, which goes on along the normal track
    // once done: the frames timed are the normal track's, the runner on it for ten
    // seconds already.
    const auto onTheTrack = [&] {
        return game.Running() && !Game::Instance()->IsRunningOnTutorialTrack() && !MissingGame();
    };
    if (!game.Start() || !game.RunUntilRunning(60 * 60, 600) || !game.FramesUntil(onTheTrack, 600, 60 * 600)) {
        state.SkipWithError("the game did not reach a steady run");
        return;
    }
    // Only steady frames (below) that end in the running state count their allocations.
    int64_t steady = 0;
    int64_t runFrames = kSteadyAfterFrames + 1; // ten seconds into the normal track already
    long long allocations = 0;
    std::chrono::steady_clock::duration steadyTime{};
    // Clones by the pools inside steady frames: a pool sized below the route's needs.
    bool inFrame = false;
    int64_t clones = 0;
    engine::Connection cloned = Stowage::OnObjectInstantiated.Subscribe([&](engine::Transform*) {
        if (inFrame) ++clones;
    });
    for (auto _ : state) {
        // As the session report counts them: a run's first six seconds (the runner may
        // stand before its first chunk; the route is laid) are no steady frames, nor are
        // the menu's between runs, which hold no track.
        runFrames = game.Running() ? runFrames + 1 : 0;
        const bool running = runFrames > kSteadyAfterFrames;
        if (const char* missing = running ? MissingGame() : Game::Instance() ? nullptr : "the engine holds no game") {
            state.SkipWithError(missing);
            return;
        }
        const long long before = g_allocations.load();
        const int64_t clonesBefore = clones;
        inFrame = running;
        const auto start = std::chrono::steady_clock::now();
        game.Frame();
        const auto spent = std::chrono::steady_clock::now() - start;
        inFrame = false;
        if (running && game.Running()) {
            ++steady;
            steadyTime += spent;
            allocations += g_allocations.load() - before;
        } else {
            clones = clonesBefore;
        }
    }
    if (steady == 0) {
        state.SkipWithError("no frame was a running one");
        return;
    }
    if (clones > 0) {
        state.SkipWithError("a steady frame cloned a template: a pool is smaller than the route needs");
        return;
    }
    // The iteration time holds the menus' frames after a death too; this is a run's.
    state.counters["steady us"] =
        std::chrono::duration<double, std::micro>(steadyTime).count() / static_cast<double>(steady);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(steady);
    state.counters["clones/frame"] = static_cast<double>(clones) / static_cast<double>(steady);
    state.counters["running share"] = static_cast<double>(steady) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(1);

// The frame thread's own time (CPU), so a loaded machine's neighbours do not count.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One iteration per game over: the frame that brings up the game-over screen (the
// payout, the save handed to its thread, the screen shown), timed on the frame
// thread's clock; that is the iteration's time. The first game over also makes the
// game-over screen and the celebration popup from their templates, built (with the
// atlases read) while the loading screen showed ("first ms");
// "worst later ms" is the game-over frame of those after it. "worst ms" is the worst
// wall-clock frame from a death to the next run, menu screens built on the way included
// (the frame alone: the session's wait for the save's writes after it is not the frame's).
void BM_GameOverFrame(benchmark::State& state) {
    WholeGame game(WholeGame::Mode::Session, 1); // a player that dies soon
    if (!game.Start() || !game.RunUntilRunning(60 * 60, 600)) {
        state.SkipWithError("the game did not reach a run");
        return;
    }
    double worstOfAll = 0;
    double first = -1;
    double worstLater = 0;
    for (auto _ : state) {
        double worst = 0;
        std::optional<double> gameOver;
        // A revive, and in the tutorial run a crash sent back to its checkpoint, go back to
        // the run without a game over: play on to the next death.
        for (int death = 0; death < 64 && !gameOver; ++death) {
            // Played up to the death, untimed.
            for (int frame = 0; frame < 60 * 600 && game.Running(); ++frame)
                game.Frame();
            if (game.Running()) {
                state.SkipWithError("the player did not die");
                return;
            }
            for (int frame = 0; frame < 60 * 60 && !game.Running(); ++frame) {
                // The menu between runs holds no track: only the game itself must be there.
                if (!Game::Instance()) {
                    state.SkipWithError("the engine holds no game: it was shut down or never built");
                    return;
                }
                const bool wasOver = TopScreenIs(UIScreens::GAMEOVER_SCREEN);
                const double threadStart = ThreadSeconds();
                const double own = game.Frame();
                const double spent = ThreadSeconds() - threadStart;
                worst = std::max(worst, own);
                if (!gameOver && !wasOver && TopScreenIs(UIScreens::GAMEOVER_SCREEN)) gameOver = spent;
            }
            if (!game.Running()) {
                state.SkipWithError("the next run did not start");
                return;
            }
        }
        if (!gameOver) {
            state.SkipWithError("no game-over screen came between the runs");
            return;
        }
        if (first < 0)
            first = *gameOver;
        else
            worstLater = std::max(worstLater, *gameOver);
        worstOfAll = std::max(worstOfAll, worst);
        state.SetIterationTime(*gameOver);
    }
    state.counters["first ms"] = first * 1e3;
    state.counters["worst later ms"] = worstLater * 1e3;
    state.counters["worst ms"] = worstOfAll * 1e3;
}
BENCHMARK(BM_GameOverFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4)->Repetitions(1);

// The refusal, checked where it must hold: an engine with no game in it.
bool RefusesAnEmptyEngine() {
    EngineScope scope;
    scope.Frame();
    return MissingGame() != nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (!runbench::HasFilter(argc, argv)) {
        const bool passed =
            runbench::RunEachInItsOwnProcess(argc, argv, {"^(BM_GameFrame|BM_EmptyEngineFrame)", "^BM_GameOverFrame"});
        return passed ? 0 : 1;
    }
    if (!RefusesAnEmptyEngine()) {
        std::fprintf(stderr, "the game-frame benchmark would time an empty engine\n");
        return 1;
    }
    RatioReporter reporter({{"BM_GameFrame", "BM_EmptyEngineFrame"}}, "%.1f");
    return RunInterleaved(argc, argv, reporter);
}
