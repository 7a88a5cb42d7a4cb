#pragma once
#include "support/EngineTest.h"

#include <chrono>
#include <functional>
#include <thread>

// Real worker threads finish in real time, so tests that hand work back through the
// frame loop step frames until the result is there, within a wall-clock bound.
class ThreadedEngineTest : public EngineTest {
protected:
    static constexpr std::chrono::seconds kLimit{20};

    // Steps frames until done() holds; false when the bound passed first.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::yield();
        }
        return true;
    }

    // Waits, without stepping frames, until done() holds.
    static bool WaitUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
        return true;
    }
};
