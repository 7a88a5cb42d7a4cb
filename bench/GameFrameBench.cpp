// One frame of the whole headless game in a run on the generated track: start-up
// through the composition root, as the headless game makes it, the game scene in
// the menu, then a run played by the automated player past its intro; every built
// subsystem steps each frame. Reports
// the frame's cost over the engine's empty frame and the heap allocations of a
// steady frame ("allocs/frame"; the goal is 0, and at most 160 µs a frame).
#include "AllocationCounter.h"
#include "EngineScope.h"
#include "bench/RatioReporter.h"

#include "app/HeadlessConsole.h"
#include "app/HeadlessRun.h"
#include "app/HeadlessSession.h"
#include "composition/CompositionRoot.h"
#include "engine/loop/Application.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/RunningState.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

using VARNOK::Orvane::Game;
using VARNOK::Orvane::StateSystem::GameStateMachine;

constexpr double kFrame = 1.0 / 60.0;

// The game, built once for the process and stepped on its own clock; a run in play
// by a player skilled enough to keep running through the measurement.
class WholeGame {
public:
    static WholeGame* Instance() {
        static std::unique_ptr<WholeGame> game = [] {
            auto made = std::make_unique<WholeGame>();
            return made->Start() ? std::move(made) : nullptr;
        }();
        return game.get();
    }

    void Frame() { HeadlessSession::Step(m_clock, kFrame); }
    bool Running() const {
        const Game* game = Game::Instance();
        return game && !game->isDead &&
               GameStateMachine::Instance().IsCurrentState<VARNOK::Orvane::StateSystem::States::RunningState>();
    }

    ~WholeGame() {
        engine::Application::Quit();
        HeadlessSession::Finish();
        CompositionRoot::Stop();
        engine::Engine::Shutdown();
        engine::Clock::Set(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

private:
    bool Start() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gameframebench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return false;
        m_folder = pattern;
        std::filesystem::create_directories(m_folder / "cache");
        engine::Clock::Set(&m_clock);
        engine::Engine::Shutdown();
        m_quiet.emplace();
        engine::Application::SetPersistentDataPath(m_folder.string());
        engine::Application::SetTemporaryCachePath((m_folder / "cache").string());
        engine::Application::SetTargetFrameRate(60);
        CompositionRoot::Options game;
        game.culture = CultureInfo::GetCultureInfo("en");
        game.menuScene = false;
        CompositionRoot::Start(game);
        HeadlessRun::Options run;
        HeadlessSession::Options session;
        session.runs = 1000;
        session.seed = 3;
        session.skill = 10;
        HeadlessSession::Begin(session, run);
        if (!HeadlessRun::Begin(run)) return false;
        // Past loading, the intro and the opening speed-up.
        for (int frame = 0; frame < 60 * 60 && !(frame > 600 && Running()); ++frame)
            Frame();
        return Running();
    }

    engine::ManualClock m_clock;
    std::filesystem::path m_folder;
    std::optional<headless::QuietConsole> m_quiet;
};

void BM_EmptyEngineFrame(benchmark::State& state) {
    EngineScope scope;
    for (auto _ : state)
        scope.Frame();
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond);

void BM_GameFrame(benchmark::State& state) {
    WholeGame* game = WholeGame::Instance();
    if (!game) {
        state.SkipWithError("the game did not reach a steady run");
        return;
    }
    // A death, the menu and the next run's new track are no steady frames: only
    // frames that start and end in the running state count their allocations.
    int64_t steady = 0;
    long long allocations = 0;
    for (auto _ : state) {
        const bool running = game->Running();
        const long long before = g_allocations.load();
        game->Frame();
        if (running && game->Running()) {
            ++steady;
            allocations += g_allocations.load() - before;
        }
    }
    state.counters["allocs/frame"] = steady > 0 ? static_cast<double>(allocations) / static_cast<double>(steady) : 0;
    state.counters["running share"] = static_cast<double>(steady) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({{"BM_GameFrame", "BM_EmptyEngineFrame"}}, "%.1f");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
