// The session's frame figures on a wall clock of the test's own: the frame's work
// moves it by a millisecond, the wait for the save's writes (a writer's fsyncs) by
// far more.
#include "app/session/SessionFrames.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

constexpr double kWork = 0.001;   // a frame's own work, in seconds
constexpr double kWrites = 0.025; // the save's writes waited for after a frame, in seconds

double g_now = 0;
int g_waits = 0;

double Now() {
    return g_now;
}

void WaitForSlowWrites() {
    ++g_waits;
    g_now += kWrites;
}

class FrameWork : public engine::Behaviour {
public:
    void Update() override { g_now += kWork; }
};

class SessionFramesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_now = 0;
        g_waits = 0;
        frames.SetClocksForTests(Now, WaitForSlowWrites);
        engine::GameObject::Create("work")->AddComponent<FrameWork>();
    }

    SessionFrames frames;
};

// Out of the steady frames the session waits for the save's writes after each frame;
// the frame's figures hold the frame alone and the wait is reported apart.
TEST_F(SessionFramesTest, AFrameIsTimedAloneAndTheWaitForTheSavesWritesApart) {
    frames.Step(clock, kFrame); // start-up
    frames.RunStarted();
    for (int i = 0; i < 3; ++i)
        frames.Step(clock, kFrame);
    EXPECT_EQ(g_waits, 4);
    EXPECT_NEAR(frames.worstFrameSeconds(), kWork, 1e-9);
    EXPECT_NEAR(frames.meanFrameMicroseconds(), kWork * 1e6, 1e-3);
    EXPECT_NEAR(frames.worstWriteWaitSeconds(), kWrites, 1e-9);
}

} // namespace
