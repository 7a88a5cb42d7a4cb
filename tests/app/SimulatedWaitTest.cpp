#include "app/player/SimulatedWait.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

class SimulatedWaitTest : public EngineTest {};

struct Case {
    const char* name;
    int frames;
    double frameSeconds;
    float timeScale;
    int askedEvery;  // frames between the frames the wait is counted in
    int asksAFrame;  // how often it is counted within such a frame
    int resetAfter;  // frames after which the wait starts again; 0: never
    double expected; // seconds waited at the end
};

// The wait counts the engine's unscaled frame time of the frames it is counted in:
// the same seconds at any frame rate, on at time scale 0, each frame once, and
// nothing of the frames the player spent elsewhere.
TEST_F(SimulatedWaitTest, CountsTheSimulatedSecondsOfTheFramesItIsCountedIn) {
    const Case cases[] = {
        {"two seconds at 60 frames a second", 120, 1.0 / 60, 1, 1, 1, 0, 2.0},
        {"the same two seconds at 30 frames a second", 60, 1.0 / 30, 1, 1, 1, 0, 2.0},
        {"at time scale 0 the wait goes on", 60, 1.0 / 60, 0, 1, 1, 0, 1.0},
        {"at half speed the wait keeps to unscaled time", 60, 1.0 / 60, 0.5f, 1, 1, 0, 1.0},
        {"counted three times a frame, each frame counts once", 60, 1.0 / 60, 1, 1, 3, 0, 1.0},
        {"frames spent elsewhere do not count", 120, 1.0 / 60, 1, 2, 1, 0, 1.0},
        {"a reset starts the wait from nothing", 90, 1.0 / 60, 1, 1, 1, 30, 1.0},
    };
    for (const Case& c : cases) {
        engine::Engine::Shutdown();
        engine::Time::SetTimeScale(c.timeScale);
        SimulatedWait wait;
        for (int frame = 1; frame <= c.frames; ++frame) {
            Frame(c.frameSeconds);
            if (frame % c.askedEvery == 0)
                for (int ask = 0; ask < c.asksAFrame; ++ask)
                    wait.Tick();
            if (frame == c.resetAfter) wait.Reset();
        }
        EXPECT_NEAR(wait.seconds(), c.expected, 1e-4) << c.name;
    }
}

} // namespace
