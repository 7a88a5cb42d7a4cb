#include "engine/loop/Time.h"
#include "support/RunTestSupport.h"

using namespace runtest;

class DieWhenGroundedStateTest : public RunFixture {};

TEST_F(DieWhenGroundedStateTest, DeathFollowsOnTheGroundOrAfterFourStillFramesButNeverAtTimeScaleZero) {
    struct Case {
        const char* what;
        bool lifted;        // in the air, falling
        bool controllerOff; // the controller reports nothing, the runner cannot move
        bool frozen;        // time scale 0
        int expectedFrames; // frames in the state until death; -1 never
    };
    const Case cases[] = {
        {"on the ground", false, false, false, 1},
        // 30 = 100 t^2 at t = 0.548 s: about 33 frames, then the grounded frame.
        {"falling from 30 units", true, false, false, 34},
        {"stuck on something that is no ground", true, true, false, 4},
        {"frozen", true, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        hooks.InstallAll();
        BuildScene();
        StartRunning();
        if (c.lifted) {
            character->SetGamePosition({0, 30, character->GamePosition().z});
            character->verticalSpeed = 0;
            character->CharacterController()->Move({0, 0, 0.01f}); // not grounded any more
        }
        game->Die();
        ASSERT_EQ(StateId(), 7);
        if (c.controllerOff) character->CharacterController()->SetEnabled(false);
        if (c.frozen) engine::Time::SetTimeScale(0);
        int frames = -1;
        for (int i = 1; i <= 120; ++i) {
            Frame();
            if (StateId() == 8) {
                frames = i;
                break;
            }
        }
        EXPECT_NEAR(frames, c.expectedFrames, c.expectedFrames > 10 ? 1 : 0);
    }
}
