// The runner alone on a bare ground box: not a run frame. No track, coins, pickups
// or HUD (the game scene only); bench_GameFrameBench times a whole run frame. It steps
// the run controller's clocks and ramp, the state machine's running state, the
// runner's gravity, movement, ground probes and kill switch, its trigger capsule's
// contacts, the input manager reading a finger that rests on the screen, the follow
// camera and the floating origin; and the same during a headstart flight. Reports the
// step's cost and the heap allocations of a steady one (the "allocs/frame" counter;
// it must read 0).
#include "BenchSave.h"
#include "EngineScope.h"
#include "FrameAllocations.h"
#include "SteadyRun.h"

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/utilities/text/Layers.h"
#include "game/character/Character.h"
#include "game/hooks/RunUpgrades.h"
#include "game/run/Game.h"
#include "game/run/GameScene.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/HeadstartState.h"
#include "game/run/states/RunningState.h"
#include "track/GamePositionRoot.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using runbench::RestingFinger;
using runbench::StartSteadyRun;

using VARNOK::Orvane::StateSystem::GameStateMachine;

// A save game of its own in a fresh folder, with the tutorial done: a normal run.
struct SaveScope {
    BenchSave save{"baregroundrunnerbench"};
};

void Measure(benchmark::State& state, EngineScope& scope) {
    TimeSteps(state, [&scope] {
        RestingFinger(engine::TouchPhase::Stationary);
        scope.Frame();
    });
    state.counters["runner z"] = Character::Instance()->GamePosition().z;
}

void BM_BareGroundRunner_Running(benchmark::State& state) {
    EngineScope scope;
    SaveScope save;
    VARNOK::Orvane::Game* game = StartSteadyRun(scope);
    if (!game) {
        state.SkipWithError("the run did not reach the running state");
        return;
    }
    Measure(state, scope);
    if (game->isDead) state.SkipWithError("the runner died during the measurement");
    GameStateMachine::ResetForTests();
    FloatingOrigin::Remove(FloatingOrigin::instance());
}
BENCHMARK(BM_BareGroundRunner_Running)->Unit(benchmark::kMicrosecond);

// A headstart long enough for any measurement.
class LongFlights : public IRunUpgrades {
public:
    float GetUpgradeDuration(UpgradeType) const override { return 100000.0f; }
};

// One step of a headstart flight past its fly-ahead and its field-of-view change:
// the flight step that carries the runner and writes the camera, the camera placing
// itself in its custom state and the speed stripes scaling with the field of view.
void BM_BareGroundRunner_Flying(benchmark::State& state) {
    EngineScope scope;
    SaveScope save;
    LongFlights durations;
    RunUpgrades::Install(&durations);
    VARNOK::Orvane::Game* game = StartSteadyRun(scope);
    if (!game || !game->Megaheadstart()) {
        state.SkipWithError("the run did not take off");
        RunUpgrades::Remove(RunUpgrades::instance());
        return;
    }
    for (int i = 0; i < 180; ++i) {
        RestingFinger(engine::TouchPhase::Stationary);
        scope.Frame();
    }
    Measure(state, scope);
    if (!GameStateMachine::Instance().IsCurrentState<VARNOK::Orvane::StateSystem::States::HeadstartState>())
        state.SkipWithError("the flight ended during the measurement");
    GameStateMachine::ResetForTests();
    FloatingOrigin::Remove(FloatingOrigin::instance());
    RunUpgrades::Remove(RunUpgrades::instance());
}
BENCHMARK(BM_BareGroundRunner_Flying)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    std::printf("bare ground box: the runner, its camera and input alone, not a run frame "
                "(bench_GameFrameBench times one)\n");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
