#include "app/session/SessionFrames.h"

#include "engine/loop/Engine.h"
#include "engine/resources/DeviceFlush.h"
#include "engine/scene/GameObject.h"
#include "foundation/extensions/MiscExtensions.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/RunningState.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/topbar/TopBar.h"

#include <algorithm>
#include <chrono>

namespace {

using VARNOK::Orvane::Game;
using VARNOK::Orvane::StateSystem::GameStateMachine;
using Clock = std::chrono::steady_clock;

// The intro and the opening speed-up are over by then: frames after it are steady.
// Counted in frames, as the steady figures are: they are costs and allocations per
// frame, and the frames they cover are picked by frame.
constexpr int32_t kSteadyAfterFrames = 360;

// Start-up time counts from the program's start.
const Clock::time_point g_programStart = Clock::now();

double WallSeconds() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

} // namespace

SessionFrames::SessionFrames() : m_now(WallSeconds), m_waitForWrites(SaveManager::WaitForWrites) {}

void SessionFrames::SetClocksForTests(WallClock now, WriteWait waitForWrites) {
    m_now = now ? now : WallSeconds;
    m_waitForWrites = waitForWrites ? waitForWrites : SaveManager::WaitForWrites;
}

void SessionFrames::CountAllocationsWith(long long (*thread)(), long long (*allThreads)()) {
    m_allocations = thread;
    m_allThreadAllocations = allThreads;
    m_allocationsAtStart = thread();
    m_allThreadAllocationsAtStart = allThreads();
}

bool SessionFrames::IsSteadyFrame() const {
    const Game* game = Game::Instance();
    // A paused run is not running: its frames show the pause screen and its countdown.
    return m_startedUp && game && !game->isDead && !game->IsPaused() && m_runFrame > kSteadyAfterFrames &&
           GameStateMachine::Instance().IsCurrentState<VARNOK::Orvane::StateSystem::States::RunningState>();
}

double SessionFrames::Step(engine::ManualClock& clock, double seconds) {
    const bool steady = IsSteadyFrame();
    const bool startingUp = !m_startedUp;
    const long long allocationsBefore = m_allocations ? m_allocations() : 0;
    const uint64_t flushesBefore = engine::DeviceFlushesSoFar().onFrameThread;
    const long long allThreadsBefore = m_allocations ? m_allThreadAllocations() : 0;
    const double start = m_now();
    m_inSteadyFrame = steady;
    engine::Engine::Step(clock, seconds);
    m_inSteadyFrame = false;
    const double frameEnd = m_now();
    // Simulated frames outrun the device: a save written in the menu could still be on
    // its way to the disk when a run is steady, and what waits for it (a purchase's
    // close) would then land in that run's frames, or not, by the machine's load. Out
    // of the steady frames the session lets the disk keep up, as a phone's would. The
    // wait is the session's, not the frame's: it is timed apart.
    if (!steady) m_waitForWrites();
    const double waited = steady ? 0.0 : m_now() - frameEnd;
    m_timeLimit.Tick(seconds);
    if (engine::DeviceFlushesSoFar().onFrameThread != flushesBefore) ++m_framesThatFlushed;
    const double cost = frameEnd - start;
    const long long allocated = m_allocations ? m_allocations() - allocationsBefore : 0;
    const long long allThreadsAllocated = m_allocations ? m_allThreadAllocations() - allThreadsBefore : 0;
    CheckTopBar();
    if (startingUp) {
        ++m_startupFrames;
        return cost;
    }
    ++m_frameCount;
    m_frameSeconds += cost;
    m_worstFrameSeconds = std::max(m_worstFrameSeconds, cost);
    m_worstWriteWaitSeconds = std::max(m_worstWriteWaitSeconds, waited);
    ++m_runFrame;
    m_runTime.Tick();
    if (steady) {
        ++m_steadyFrames;
        m_steadyAllocations += allocated;
        m_steadyWorkerAllocations += allThreadsAllocated - allocated;
    }
    return cost;
}

bool SessionFrames::StartUpEnding() {
    if (m_startedUp) return false;
    m_startupSeconds = std::chrono::duration<double>(Clock::now() - g_programStart).count();
    return true;
}

void SessionFrames::RunStarted() {
    m_startedUp = true;
    m_timeLimit.RunStarted();
    m_runFrame = 0;
    m_runTime.Reset();
}

long long SessionFrames::workerAllocations() const {
    return (m_allThreadAllocations() - m_allThreadAllocationsAtStart) - (m_allocations() - m_allocationsAtStart);
}

// A menu frame: the top bar's coin and key counters, unless held by their lock,
// show the save's balances (compact or in full).
void SessionFrames::CheckTopBar() {
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return;
    const std::string top = screens->GetTopScreenName();
    if (top.empty() || top == UIScreens::INGAME_SCREEN || top == UIScreens::PAUSE_SCREEN) return;
    const TopBar* bar = dynamic_cast<const TopBar*>(screens->topBar());
    if (!bar || !bar->gameObject()->activeInHierarchy()) return;
    ++m_topBarFrames;
    using Tessal::Common::Extensions::MiscExtensions;
    const auto shows = [](const std::string& text, int32_t balance) {
        return text == MiscExtensions::FormatSI(balance) || text == std::to_string(balance);
    };
    const bool coins = bar->coinsLocked() || shows(bar->coinsText(), InventorySave::coins());
    const bool keys = shows(bar->keysText(), InventorySave::keys());
    if (coins && keys) return;
    if (m_topBarMismatches++ == 0)
        m_firstTopBarMismatch = top + ": coins \"" + bar->coinsText() + "\" of " +
                                std::to_string(InventorySave::coins()) + ", keys \"" + bar->keysText() + "\" of " +
                                std::to_string(InventorySave::keys());
}
