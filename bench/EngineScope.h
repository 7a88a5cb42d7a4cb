#pragma once
// One benchmark's engine on a stepped clock: a fresh engine on entry; on exit the
// engine is shut down and the real clock is back, so the next benchmark starts clean.
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"

struct EngineScope {
    engine::ManualClock clock;
    EngineScope() {
        engine::Clock::Set(&clock);
        engine::Engine::Shutdown();
    }
    ~EngineScope() {
        engine::Engine::Shutdown();
        engine::Clock::Set(nullptr);
    }
    EngineScope(const EngineScope&) = delete;
    EngineScope& operator=(const EngineScope&) = delete;
    void Frame() { engine::Engine::Step(clock, 1.0 / 60); }
};
