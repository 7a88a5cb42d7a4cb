#pragma once
// The whole game for the game benchmarks, on its own clock over a fresh data folder:
// in the menu alone, or in a session of runs by the automated player.
#include "app/console/HeadlessConsole.h"
#include "app/session/HeadlessRun.h"
#include "app/session/HeadlessSession.h"
#include "composition/CompositionRoot.h"
#include "engine/loop/Application.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/RunningState.h"
#include "storage/save/SaveManager.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace runbench {

class WholeGame {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    enum class Mode { Menu, Session };
    // `skill`: the automated player's, in a session.
    explicit WholeGame(Mode mode, int32_t skill = 10) : m_mode(mode), m_skill(skill) {}
    WholeGame(const WholeGame&) = delete;
    WholeGame& operator=(const WholeGame&) = delete;

    // The game started (and in a session the player's first run asked for); false
    // when it could not be.
    bool Start() {
        m_started = true;
        std::string pattern = (std::filesystem::temp_directory_path() / "wholegamebench-XXXXXX").string();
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
        game.menuScene = m_mode == Mode::Menu;
        CompositionRoot::Start(game);
        if (m_mode == Mode::Menu) return true;
        HeadlessRun::Options run;
        HeadlessSession::Options session;
        session.runs = 1000;
        session.seed = 3;
        session.skill = m_skill;
        HeadlessSession::Begin(session, run);
        return HeadlessRun::Begin(run);
    }
    // One frame; its own wall-clock seconds (in a session, the session's wait for the
    // save's writes after it left out).
    double Frame() {
        if (m_mode == Mode::Session) return HeadlessSession::Step(m_clock, kFrame);
        const auto start = std::chrono::steady_clock::now();
        engine::Engine::Step(m_clock, kFrame);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Frames until `ready` holds for `settle` frames in a row; false when `limit` frames pass first.
    template <class Ready>
    bool FramesUntil(Ready&& ready, int settle, int limit) {
        for (int frame = 0, held = 0; frame < limit; ++frame) {
            Frame();
            held = ready() ? held + 1 : 0;
            if (held >= settle) return true;
        }
        return false;
    }
    // Frames until a run is in play (after at least `atLeast` frames); false when
    // `limit` frames pass first.
    bool RunUntilRunning(int limit, int atLeast = 0) {
        for (int frame = 0; frame < limit && !(frame >= atLeast && Running()); ++frame)
            Frame();
        return Running();
    }
    static bool Running() {
        const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
        return game && !game->isDead &&
               VARNOK::Orvane::StateSystem::GameStateMachine::Instance()
                   .IsCurrentState<VARNOK::Orvane::StateSystem::States::RunningState>();
    }

    ~WholeGame() {
        if (!m_started) return;
        engine::Application::Quit();
        if (m_mode == Mode::Session) HeadlessSession::Finish();
        CompositionRoot::Stop();
        engine::Engine::Shutdown();
        // The save's thread may still be writing into the folder.
        SaveManager::WaitForWrites();
        engine::Clock::Set(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

private:
    Mode m_mode;
    int32_t m_skill;
    bool m_started = false;
    engine::ManualClock m_clock;
    std::filesystem::path m_folder;
    std::optional<headless::QuietConsole> m_quiet;
};

} // namespace runbench
