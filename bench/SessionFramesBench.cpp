// The two frames a session of the headless game spends its time in, each against an
// empty engine frame timed interleaved in the same process: a steady menu frame (the
// whole game built by the composition root, its front screen up past the intro with
// nothing over it) and a steady run frame (the game in a run played by the automated
// player, the HUD on top). Reports each frame's heap allocations ("allocs/frame"; both
// must read 0). The game's singletons are the process's, so without a filter of its
// own the program runs itself once per game, each with its empty frame.
#include "EngineScope.h"
#include "FrameAllocations.h"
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
#include "engine/ui/query/Readiness.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/RunningState.h"
#include "storage/save/SaveManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using VARNOK::Orvane::Game;
using VARNOK::Orvane::StateSystem::GameStateMachine;

using runbench::WholeGame;

// The front screen on top, nothing over it, its intro over.
bool MenuShows() {
    const UIScreenController* screens = UIScreenController::Instance();
    return screens && screens->GetTopScreenName() == UIScreens::FRONT_SCREEN && !screens->isShowingPopup() &&
           engine::ui::Readiness::IsReady();
}

// A run under way with the HUD on top.
bool RunShowsTheHud() {
    const Game* game = Game::Instance();
    const UIScreenController* screens = UIScreenController::Instance();
    return game && !game->isDead && screens && screens->GetTopScreenName() == UIScreens::INGAME_SCREEN &&
           GameStateMachine::Instance().IsCurrentState<VARNOK::Orvane::StateSystem::States::RunningState>();
}

void BM_EmptyEngineFrame(benchmark::State& state) {
    EngineScope scope;
    TimeFrames(state, [&] { scope.Frame(); });
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond);

void BM_MenuFrame(benchmark::State& state) {
    WholeGame game(WholeGame::Mode::Menu);
    // The fresh save's age question and consent answered by taps, as a player does;
    // then ten seconds on the front screen: its slide-ins and first badges are done.
    if (!game.Start() ||
        !game.FramesUntil([] { return !HeadlessSession::AnsweringAgeGate() && MenuShows(); }, 600, 60 * 120)) {
        state.SkipWithError("the front screen did not come up alone");
        return;
    }
    FrameAllocations counted;
    for (auto _ : state) {
        counted.Count([&] { game.Frame(); });
        if (!MenuShows()) {
            state.SkipWithError("the front screen did not stay alone on top");
            return;
        }
    }
    state.counters["allocs/frame"] = counted.PerFrame();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(1);

void BM_RunFrameWithHud(benchmark::State& state) {
    WholeGame game(WholeGame::Mode::Session);
    // Past the intro and the opening speed-up.
    if (!game.Start() || !game.FramesUntil(RunShowsTheHud, 600, 60 * 60)) {
        state.SkipWithError("the game did not reach a steady run with its HUD");
        return;
    }
    // Only frames that start and end in the run with the HUD count their allocations:
    // a death and the game over are no steady frames.
    FrameAllocations steady;
    int64_t frames = 0;
    for (auto _ : state) {
        ++frames;
        if (RunShowsTheHud())
            steady.Count([&] { game.Frame(); });
        else
            game.Frame();
    }
    if (steady.Frames() == 0) {
        state.SkipWithError("no frame was a run's with the HUD");
        return;
    }
    state.counters["allocs/frame"] = steady.PerFrame();
    state.counters["steady share"] = static_cast<double>(steady.Frames()) / static_cast<double>(frames);
}
BENCHMARK(BM_RunFrameWithHud)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(1);

} // namespace

int main(int argc, char** argv) {
    if (!runbench::HasFilter(argc, argv))
        return runbench::RunEachInItsOwnProcess(
                   argc, argv, {"^(BM_MenuFrame|BM_EmptyEngineFrame)", "^(BM_RunFrameWithHud|BM_EmptyEngineFrame)"})
                   ? 0
                   : 1;
    RatioReporter reporter({{"BM_MenuFrame", "BM_EmptyEngineFrame"}, {"BM_RunFrameWithHud", "BM_EmptyEngineFrame"}},
                           "%.1f");
    return RunInterleaved(argc, argv, reporter);
}
