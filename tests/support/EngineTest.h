/*
 * Gives each test a hand-stepped engine: Frames and Frame advance it by seconds passed on the
 * fixture's own clock, 1/60 s by default.
 */
#pragma once
#include "engine/loop/Application.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"

#include <gtest/gtest.h>

// A fresh engine on a manual clock for each test; frames are stepped, never slept.
class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        engine::Clock::Set(&clock);
        engine::Engine::Shutdown();
        engine::Time::SetTimeScale(1);
    }
    void TearDown() override {
        // The engine goes down before the clock is withdrawn, and the global clock pointer must
        // not outlive this fixture.
        engine::Engine::Shutdown();
        engine::Application::ResetForTests();
        engine::Clock::Set(nullptr);
    }
    void Frames(int count, double seconds = kFrame) { engine::Engine::Run(clock, count, seconds); }
    void Frame(double seconds = kFrame) { engine::Engine::Step(clock, seconds); }

    engine::ManualClock clock;
};
