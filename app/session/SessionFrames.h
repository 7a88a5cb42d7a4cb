#pragma once
#include "app/player/SimulatedWait.h"
#include "app/session/SessionTimeLimit.h"
#include "engine/Forward.h"

#include <cstdint>
#include <string>

// Each frame of a session, timed and counted for the report: the start-up until the first
// run, the frames' costs, the steady frames' allocations and the pools' clones in them,
// the frames that flushed a file, and each menu frame's top bar against the save; the
// session's waits for the save's writes between frames apart from the frames' costs. It
// also holds the session's bound on simulated time and the run in play's frames.
// Part of HeadlessSession.
class SessionFrames {
public:
    SessionFrames();

    // The bound for the session's runs.
    void Begin(int32_t runs) { m_timeLimit = SessionTimeLimit(runs); }

    // Counts heap allocations with the program's counters (the calling thread's, every thread's).
    void CountAllocationsWith(long long (*thread)(), long long (*allThreads)());
    // The wall clock the frames are timed by (seconds) and what waits for the save's
    // writes; tests give a clock of their own and a wait that moves it.
    using WallClock = double (*)();
    using WriteWait = void (*)();
    void SetClocksForTests(WallClock now, WriteWait waitForWrites);
    // One frame of the engine, timed; its own wall-clock seconds, without the wait
    // for the save's writes that follows a frame out of the steady ones.
    double Step(engine::ManualClock& clock, double seconds);
    // A pool cloned an instance.
    void Cloned() {
        if (m_inSteadyFrame) ++m_steadyClones;
    }
    // The first run starts: the start-up's time from the program's start; false past it.
    bool StartUpEnding();
    void RunStarted();
    void RunEnded() { m_timeLimit.RunEnded(); }

    // The run in play's simulated seconds.
    double runSeconds() const { return m_runTime.seconds(); }
    const SessionTimeLimit& timeLimit() const { return m_timeLimit; }

    // What the report gives.
    bool countsAllocations() const { return m_allocations != nullptr; }
    int64_t startupFrames() const { return m_startupFrames; }
    double startupSeconds() const { return m_startupSeconds; }
    int64_t steadyFrames() const { return m_steadyFrames; }
    long long steadyAllocations() const { return m_steadyAllocations; }
    long long steadyWorkerAllocations() const { return m_steadyWorkerAllocations; }
    int64_t steadyClones() const { return m_steadyClones; }
    int64_t framesThatFlushed() const { return m_framesThatFlushed; }
    double meanFrameMicroseconds() const {
        return m_frameCount > 0 ? m_frameSeconds * 1e6 / static_cast<double>(m_frameCount) : 0.0;
    }
    double worstFrameSeconds() const { return m_worstFrameSeconds; }
    // The longest wait for the save's writes after a frame; in no frame's cost.
    double worstWriteWaitSeconds() const { return m_worstWriteWaitSeconds; }
    // Every thread's allocations since counting began, less the frame thread's.
    long long workerAllocations() const;
    int64_t topBarFrames() const { return m_topBarFrames; }
    int64_t topBarMismatches() const { return m_topBarMismatches; }
    const std::string& firstTopBarMismatch() const { return m_firstTopBarMismatch; }

private:
    bool IsSteadyFrame() const;
    void CheckTopBar();

    WallClock m_now;
    WriteWait m_waitForWrites;
    long long (*m_allocations)() = nullptr;
    long long (*m_allThreadAllocations)() = nullptr;
    // Both counts when counting began: the session's worker-thread allocations are
    // every thread's since then less the frame thread's.
    long long m_allocationsAtStart = 0;
    long long m_allThreadAllocationsAtStart = 0;

    // Start-up: until the first run starts, in frames and in seconds from the program's start.
    bool m_startedUp = false;
    int64_t m_startupFrames = 0;
    double m_startupSeconds = 0;
    int64_t m_frameCount = 0;
    double m_frameSeconds = 0;
    double m_worstFrameSeconds = 0;
    double m_worstWriteWaitSeconds = 0;
    // Frames, start-up's included, in which the frame thread flushed a file to the device.
    int64_t m_framesThatFlushed = 0;
    int64_t m_steadyFrames = 0;
    long long m_steadyAllocations = 0;
    // What other threads allocated while a steady frame ran.
    long long m_steadyWorkerAllocations = 0;
    // Instances the pools cloned inside steady frames: a pool sized below the route's needs.
    bool m_inSteadyFrame = false;
    int64_t m_steadyClones = 0;

    // Ten simulated minutes a run, and the session's own bound.
    SessionTimeLimit m_timeLimit{1};
    // The run in play: its frames and its time since it started.
    int32_t m_runFrame = 0;
    SimulatedWait m_runTime;

    // Menu frames whose top bar was compared with the save's balances, and those
    // where a counter not held by its lock showed another amount.
    int64_t m_topBarFrames = 0;
    int64_t m_topBarMismatches = 0;
    std::string m_firstTopBarMismatch;
};
