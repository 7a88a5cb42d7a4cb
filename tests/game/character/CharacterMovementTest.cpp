#include "engine/loop/Time.h"
#include "support/RunTestSupport.h"

using namespace runtest;

class CharacterMovementTest : public RunFixture {
protected:
    // Frames until the run's real death, or -1 within the limit.
    int FramesUntilDeath(int limit = 60) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (game->isDead) return i;
        }
        return -1;
    }
};

TEST_F(CharacterMovementTest, TheKillSwitchEndsARunThatStandsStill) {
    struct Case {
        const char* what;
        bool startStill; // still from the very first arming
        float z;         // game z where it stands
        bool boardStopping;
        int expected; // still frames until death, -1 never
    };
    // The runner's own step runs before the running state's move in this scene, so a
    // standstill shows one frame after the lock: the eleventh still frame it sees is
    // the twelfth after the lock.
    const Case cases[] = {
        {"after moving: the eleventh still frame", false, 0, false, 12},
        {"first arming: the sixth", true, 200, false, 6},
        {"at game z 10 or below: never", true, 5, false, -1},
        {"a board signalled to stop: never", false, 0, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        fullScene = c.boardStopping; // the run's own board
        hooks.InstallAll();
        BuildScene();
        if (c.startStill) {
            character->SetGamePosition({0, 0, c.z});
            game->LockGameSpeedTo(0);
            Frame(); // the switch is not armed yet: this frame only notes the place
            game->StartNewGame();
            EXPECT_EQ(FramesUntilDeath(), c.expected);
        } else {
            StartRunning();
            character->StopStumble();
            Frames(30);
            if (c.boardStopping) {
                // A riding board, paused, is told to stop: it stays stopping until it steps again.
                RideBoard();
                Powerups().Pause();
                Powerups().StopHoverboard();
                ASSERT_TRUE(Powerups().HoverboardIsStopping());
            }
            game->LockGameSpeedTo(0);
            EXPECT_EQ(FramesUntilDeath(), c.expected);
        }
        if (c.expected > 0) {
            EXPECT_EQ(character->LastDeathCause, DeathCause::KillSwitch);
        }
    }
}

TEST_F(CharacterMovementTest, MovementPausesAndTheStumbleDeathRearmTheKillSwitch) {
    hooks.InstallAll();
    BuildScene();
    StartRunning();
    character->StopStumble();
    Frames(30);
    game->LockGameSpeedTo(0);
    Frames(8);
    game->TriggerPause(true); // no counting while paused
    Frames(20);
    game->TriggerPause(false);
    EXPECT_FALSE(game->isDead);
    // The lock's first frame still saw movement, then 7 counted of 10.
    EXPECT_EQ(FramesUntilDeath(), 4);
    // Moving again re-arms.
    TearDown();
    SetUp();
    hooks.InstallAll();
    BuildScene();
    StartRunning();
    character->StopStumble();
    Frames(30);
    game->LockGameSpeedTo(0);
    Frames(8);
    game->LockGameSpeedTo(110);
    Frame();
    game->LockGameSpeedTo(0);
    Frames(9);
    EXPECT_FALSE(game->isDead);
    EXPECT_EQ(FramesUntilDeath(), 3);
}

TEST_F(CharacterMovementTest, WithTheControllerOffTheRunnerMovesOnlyAlongTheGround) {
    hooks.InstallAll();
    BuildScene();
    StartRunning();
    character->StopStumble();
    game->LockGameSpeedTo(120);
    character->CharacterController()->SetEnabled(false);
    const engine::Vector3 start = character->GamePosition();
    character->verticalSpeed = -50;
    character->x = 40;
    Frames(60);
    const engine::Vector3 end = character->GamePosition();
    EXPECT_NEAR(end.z - start.z, 120, 1);
    EXPECT_FLOAT_EQ(end.y, start.y);
    EXPECT_FLOAT_EQ(end.x, 20);
}

TEST_F(CharacterMovementTest, ASuperJumpFollowsItsCurveAndEndsAtItsEnd) {
    hooks.InstallAll();
    BuildScene();
    StartRunning();
    character->StopStumble();
    game->LockGameSpeedTo(120);
    character->SetIsJumpingHigher(true);
    // Still high at the end, so the jump is cut by its length, not by a landing.
    character->superSneakersJumpCurve = [](float t) { return 1 - t / 2; };
    const float y0 = character->GamePosition().y;
    character->Jump();
    const Character::SuperSneakersJump jump = *character->CurrentSuperSneakersJump();
    float zBefore = 0, top = 0;
    for (int i = 0; i < 120 && character->CurrentSuperSneakersJump(); ++i) {
        zBefore = character->GamePosition().z;
        Frame();
        top = std::max(top, character->GamePosition().y - y0);
    }
    EXPECT_FALSE(character->CurrentSuperSneakersJump());
    EXPECT_LT(zBefore, jump.EndGamePositionZ + 120.0f / 60);
    EXPECT_GE(zBefore, jump.EndGamePositionZ); // cleared on the step that starts past the end
    EXPECT_NEAR(top, 40, 1.5f);
    EXPECT_LE(character->verticalSpeed, 0);
}

TEST_F(CharacterMovementTest, InTheAirARampAheadLiftsTheGroundHeightAnEighthAFrame) {
    hooks.InstallAll();
    BuildScene();
    StartRunning();
    character->StopStumble();
    game->LockGameSpeedTo(0);
    const engine::Vector3 p = character->TransformPosition();
    character->SetGamePosition({p.x, 30, p.z});
    character->CharacterController()->Move({0, 0.01f, 0}); // off the ground
    character->CharacterController()->SetEnabled(false);   // and hanging there
    character->LastGroundedY = 0;
    // A ramp whose face is 25 ahead of the runner, at its height (the forward ray's hit height).
    TestTrack::Box("Ramp", {p.x, 30, p.z + 25 + 20}, {16, 60, 40}, Layers::Instance().Ramp);
    character->MoveForward();
    EXPECT_NEAR(character->LastGroundedY, 30 * 0.125f, 1e-3f);
    character->MoveForward();
    EXPECT_NEAR(character->LastGroundedY, 3.75f + (30 - 3.75f) * 0.125f, 1e-3f);
}

TEST_F(CharacterMovementTest, OverlappingTunnelsKeepTheRunnerInsideUntilItLeavesTheLast) {
    hooks.InstallAll();
    BuildScene();
    StartRunning();
    const engine::Vector3 p = character->TransformPosition();
    engine::BoxCollider* a = TestTrack::Box("TunnelA", {p.x, 10, p.z}, {40, 20, 100}, 0);
    engine::BoxCollider* b = TestTrack::Box("TunnelB", {p.x, 15, p.z}, {40, 30, 100}, 0);
    a->gameObject()->SetTag("Orvane");
    b->gameObject()->SetTag("Orvane");
    a->SetIsTrigger(true);
    b->SetIsTrigger(true);
    character->StopColliding = true; // tunnels are handled all the same
    character->OnCharacterTriggerEnter(*a);
    character->OnCharacterTriggerEnter(*b);
    EXPECT_TRUE(character->IsInsideOrvane());
    EXPECT_FLOAT_EQ(character->OrvaneMaxY, 27);
    character->OnCharacterTriggerExit(*a);
    EXPECT_TRUE(character->IsInsideOrvane());
    character->OnCharacterTriggerExit(*b);
    EXPECT_FALSE(character->IsInsideOrvane());
    // Only a trigger volume is a tunnel: a solid with the tag is not entered.
    engine::BoxCollider* solid = TestTrack::Box("Solid", {p.x, 15, p.z}, {40, 30, 100}, 0);
    solid->gameObject()->SetTag("Orvane");
    solid->SetIsTrigger(false);
    character->OnCharacterTriggerEnter(*solid);
    EXPECT_FALSE(character->IsInsideOrvane());
}
