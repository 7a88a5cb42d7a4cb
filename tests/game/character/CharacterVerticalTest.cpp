/*
 * Steps a run frame by frame and checks the runner's vertical speed, height and events through
 * jumps, rolls, glides, hovers and hops. Frames last 1/60 s and gravity is 200 units/s², so free
 * flight can be worked out by hand: after t seconds a speed v has become v - 200 t. The tests call
 * Ready before acting, except the lane hop, which stays in the menu so that nothing else moves the
 * runner. Table rows rebuild the fixture, so subscriptions and objects taken from the scene are
 * fetched again in each row.
 */
#include "engine/loop/Time.h"
#include "game/powerups/DoubleJump.h"
#include "game/powerups/LongMagnet.h"
#include "support/RunTestSupport.h"

#include <cmath>
#include <utility>
#include <vector>

using namespace runtest;

namespace {
// The speed needed to rise h against gravity g is sqrt(2 g h); here g is 200 and h is 20, the
// height of a plain jump.
const float kTakeOff = std::sqrt(2.0f * 200.0f * 20.0f); // 89.44
}

class CharacterVerticalTest : public RunFixture {
protected:
    // The run starts in a stumble, so it is ended here before a test looks at jumps or rolls.
    void Ready() {
        hooks.InstallAll();
        BuildScene();
        StartRunning();
        character->StopStumble();
        Frame();
    }
    // Lifted off the ground as if it had just run off an edge.
    void OffAnEdge() {
        const engine::Vector3 p = character->GamePosition();
        character->SetGamePosition({p.x, 60, p.z});
        // With no speed left over, the fall after the edge depends on the number of frames alone.
        character->verticalSpeed = 0;
    }
    // Returns at once if the runner still stands on the ground, so a jump needs a few frames
    // before this is called. Reaching the limit is not reported; only the caller's later checks
    // would show it.
    void FramesUntilGrounded(int limit = 300) {
        for (int i = 0; i < limit && !character->CharacterController()->isGrounded(); ++i)
            Frame();
    }
};

TEST_F(CharacterVerticalTest, AJumpJustAfterLeavingTheGroundIsAFullJumpAndALaterOneIsBuffered) {
    struct Case {
        const char* what;
        int framesAfterTheEdge;
        bool jumpsAtOnce;
    };
    // Free fall passes -30 units/s after 0.15 s (9 frames).
    const Case cases[] = {{"0.1 s after the edge", 6, true}, {"0.25 s after the edge", 15, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Ready();
        OffAnEdge();
        // Six frames give -200 * 0.1 = -20, still slower than the -30 limit, so the jump counts as
        // made from the ground. Fifteen give -50, which is too late.
        Frames(c.framesAfterTheEdge);
        character->Jump();
        if (c.jumpsAtOnce) {
            EXPECT_NEAR(character->verticalSpeed, kTakeOff, 1e-3f);
            EXPECT_FALSE(character->inAirJump);
        } else {
            EXPECT_LT(character->verticalSpeed, -30);
            EXPECT_TRUE(character->inAirJump);
            FramesUntilGrounded();
            Frame();
            // Taken on the first grounded frame.
            EXPECT_TRUE(character->IsJumping());
            EXPECT_FALSE(character->inAirJump);
            // Not compared with kTakeOff, because a frame of gravity may already have taken 200 /
            // 60 = 3.3 off the 89.44.
            EXPECT_GT(character->verticalSpeed, 80);
        }
    }
}

TEST_F(CharacterVerticalTest, ASecondJumpInTheAirNeedsTheDoubleJumpAndASuperDoubleJumpUses18) {
    // Set ahead of Ready, which builds the scene: the power-ups used below belong to the full one.
    fullScene = true;
    Ready();
    // The run's own double-jump power-up.
    Powerups().Add(*Powerups().DoubleJump());
    Frame();
    ASSERT_TRUE(character->IsDoubleJumping());
    int doubles = 0;
    Connection d = character->OnDoubleJump.Subscribe([&] { ++doubles; });
    character->Jump();
    // After 0.6 s the speed is 89.44 - 120 = -30.6, just beyond the limit, so the next jump can't
    // pass as a late jump from the ground and has to be the double jump.
    Frames(36); // past the apex, falling faster than -30
    ASSERT_LT(character->verticalSpeed, -30);
    character->Jump();
    EXPECT_EQ(doubles, 1);
    EXPECT_NEAR(character->verticalSpeed, kTakeOff, 1e-3f);
    character->Jump(); // no third
    EXPECT_EQ(doubles, 1);
    FramesUntilGrounded();

    character->SetIsJumpingHigher(true);
    // Zero at both ends and 1 halfway, so the jump height is the peak of the curve.
    character->superSneakersJumpCurve = [](float t) { return 4 * t * (1 - t); };
    Frame();
    character->Jump();
    ASSERT_TRUE(character->CurrentSuperSneakersJump());
    EXPECT_FLOAT_EQ(character->jumpHeightSuperSneakers, 40);
    const float length = character->CurrentSuperSneakersJump()->Length;
    // 0.632 equals sqrt(2 * 40 / 200), the seconds it takes to rise 40 against gravity; multiplied
    // by the running speed it gives the length.
    EXPECT_NEAR(length, 0.632f * game->CurrentSpeed(), 0.5f);
    // Ten frames are 0.17 s, well inside the 0.632 s of the first super jump, so the second is
    // made in the air.
    Frames(10);
    character->Jump();
    EXPECT_FLOAT_EQ(character->jumpHeightSuperSneakers, 18);
    FramesUntilGrounded();
    Frame();
    // The lower height belongs to the jump in the air only: one from the ground sets 40 again.
    character->Jump();
    EXPECT_FLOAT_EQ(character->jumpHeightSuperSneakers, 40);
}

TEST_F(CharacterVerticalTest, ARollInTheAirDropsFastAndFasterStillAfterAFlight) {
    struct Case {
        bool fromHeight;
        float speed;
    };
    // The roll replaces the upward speed, still about 73 after five frames, instead of adding to
    // it.
    for (const Case& c : {Case{false, -kTakeOff}, Case{true, -250}}) {
        TearDown();
        SetUp();
        Ready();
        character->Jump();
        Frames(5);
        character->SetTransitioningFromHeight(c.fromHeight);
        character->Roll();
        EXPECT_NEAR(character->verticalSpeed, c.speed, 1e-3f);
        EXPECT_TRUE(character->IsRolling());
        EXPECT_TRUE(character->SqueezeCollider().Value());
        EXPECT_FLOAT_EQ(character->CharacterController()->height, 4);
        // Neither roll speed is zero, so a second roll that took effect would show.
        character->verticalSpeed = 0;
        character->Roll(); // already rolling: nothing
        EXPECT_EQ(character->verticalSpeed, 0);
        character->EndRoll();
        EXPECT_FALSE(character->SqueezeCollider().Value());
        EXPECT_FLOAT_EQ(character->CharacterController()->height, 10);
    }
}

TEST_F(CharacterVerticalTest, AJumpOverATrainCountsOnlyWhenItEndsOnTheGround) {
    struct Case {
        const char* what;
        bool landOnTrain;
        int expected;
    };
    for (const Case& c : {Case{"landing on the ground", false, 1}, Case{"landing on the train", true, 0}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Ready();
        // The presentation tags the ground when its landing animation starts.
        Connection landing = character->OnLanding.Subscribe([](Character& ch) { ch.UpdateGroundTag(); });
        int overTrain = 0;
        Connection over = character->OnJumpOverTrain.Subscribe([&] { ++overTrain; });
        const float z = character->TransformPosition().z;
        // Both trains begin 30 ahead and are 4 high. The short one ends at 70, before the jump
        // comes down; the long one reaches to 330, so the runner lands on top of it.
        const float length = c.landOnTrain ? 300.0f : 40.0f;
        engine::BoxCollider* train =
            TestTrack::Box("Train", {0, 2, z + 30 + length / 2}, {16, 4, length}, Layers::Instance().Default);
        train->gameObject()->SetTag("HitTrain");
        character->UpdateGroundTag(); // on the ground now
        ASSERT_EQ(character->CurrentRunPosition, RunPositions::ground);
        character->Jump();
        // A jump on level ground lasts 2 * 89.44 / 200 = 0.89 s, about 54 frames, so the landing
        // has happened well before the check.
        Frames(90);
        EXPECT_EQ(overTrain, c.expected);
        EXPECT_EQ(character->CurrentRunPosition, c.landOnTrain ? RunPositions::train : RunPositions::ground);
        EXPECT_EQ(hooks.missions.landOnTrain, c.landOnTrain ? 1 : 0);
    }
}

TEST_F(CharacterVerticalTest, AGliderHoldsItsFallAndAHoverEndsOncePerJump) {
    Ready();
    character->SetIsGliderboard(true);
    character->Jump();
    // The jump peaks after 89.44 / 200 = 0.45 s, about 27 frames, so by now the runner is on its
    // way down.
    Frames(40); // falling
    ASSERT_TRUE(character->IsFalling());
    const float y = character->TransformPosition().y;
    Frames(30);
    EXPECT_GE(character->verticalSpeed, 0);
    EXPECT_NEAR(character->TransformPosition().y, y, 0.5f);
    character->Roll(); // ends the glide at once
    EXPECT_LT(character->verticalSpeed, -80);
    FramesUntilGrounded();
    // Ended by hand so that the hover jumps below don't begin in a roll.
    character->EndRoll();
    Frame();

    character->SetIsGliderboard(false);
    character->SetIsVTol(true);
    int ends = 0;
    Connection v = character->OnVTolEnd.Subscribe([&] { ++ends; });
    // A count of two after two jumps shows both that the end fires once per jump and that the
    // first landing makes the hover available again.
    for (int jump = 0; jump < 2; ++jump) {
        character->Jump();
        // Without these frames the wait below could return while the runner has yet to leave the
        // ground.
        Frames(5); // off the ground
        FramesUntilGrounded(400);
        Frame();
    }
    EXPECT_EQ(ends, 2);
}

TEST_F(CharacterVerticalTest, AScriptedJumpTakesOffAtOnceAndHalfASecondLaterEndsTheDustAndTheLongMagnet) {
    struct Case {
        const char* what;
        bool willPlayAnimation;
        int jumpEvents;
    };
    for (const Case& c : {Case{"with its animation", true, 1}, Case{"without its animation", false, 0}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        fullScene = true;
        Ready();
        LongMagnet* magnet = Powerups().Hoverboard()->GetComponent<LongMagnet>();
        ASSERT_NE(magnet, nullptr);
        magnet->Activate();
        // Checked first so that the false at the end is known to be a change.
        ASSERT_TRUE(magnet->LongMagnetSuction().Value());
        std::vector<std::pair<float, bool>> jumps;
        Connection j = character->OnJump.Subscribe([&](float h, bool sound) { jumps.emplace_back(h, sound); });
        std::vector<bool> dust;
        Connection d = character->OnToggleDust.Subscribe([&](bool on) { dust.push_back(on); });

        // The second argument comes back as the sound flag of OnJump. Without the animation that
        // event is left out, but the take-off is the same.
        character->JumpAdvanced(10, true, c.willPlayAnimation);
        EXPECT_NEAR(character->verticalSpeed, std::sqrt(2.0f * 200.0f * 10.0f), 1e-3f);
        EXPECT_TRUE(character->IsJumping());
        EXPECT_FALSE(character->IsGrounded.Value());
        // Has to be an assertion that stops the test, since jumps[0] is read next.
        ASSERT_EQ(static_cast<int>(jumps.size()), c.jumpEvents);
        if (c.jumpEvents) {
            EXPECT_FLOAT_EQ(jumps[0].first, 10);
            EXPECT_TRUE(jumps[0].second);
        }
        // 25 frames are 0.42 s and the 10 that follow make 0.58 s, so the two checks lie on either
        // side of the half second.
        Frames(25); // under half a second
        EXPECT_TRUE(dust.empty());
        EXPECT_TRUE(magnet->LongMagnetSuction().Value());
        Frames(10);
        EXPECT_EQ(dust, std::vector<bool>{false});
        EXPECT_FALSE(magnet->LongMagnetSuction().Value());
    }
}

TEST_F(CharacterVerticalTest, ALaneSwitchHopFollowsItsParabolaOverTheWayAndLandsAtFourFifths) {
    struct Case {
        float jumpsPerLaneSwitch;
    };
    for (const Case& c : {Case{1}, Case{2}}) {
        SCOPED_TRACE(c.jumpsPerLaneSwitch);
        TearDown();
        SetUp();
        BuildScene(); // in the menu: nothing else moves the runner
        // Raised by 3 so that heights are seen to count from the start point and not from the
        // ground.
        const engine::Vector3 start = character->GamePosition() + engine::Vector3{0, 3, 0};
        const engine::Vector3 end = start + engine::Vector3{0, 0, 100};
        character->SetGamePosition(start);
        std::vector<float> jumps;
        Connection j = character->OnJump.Subscribe([&](float h, bool) { jumps.push_back(h); });
        std::vector<float> landings; // share of the way at each landing
        Connection l = character->OnLanding.Subscribe(
            [&](Character& ch) { landings.push_back((ch.GamePosition().z - start.z) / 100.0f); });

        // The first part of the coroutine runs inside this call, so the jump event is there before
        // a frame has passed.
        character->StartCoroutine(character->LaneSwitchJump(start, end, 20, c.jumpsPerLaneSwitch));
        EXPECT_EQ(jumps, std::vector<float>{20});
        EXPECT_NEAR(character->GamePosition().y, start.y, 1e-3f);
        // The way is made by hand, 15 units a frame; the hop sets only the height.
        for (int step = 1; step <= 7; ++step) {
            const engine::Vector3 p = character->GamePosition();
            character->SetGamePosition({p.x, p.y, start.z + 15.0f * static_cast<float>(step)});
            Frame();
            // The jump count stretches the parabola. At step 4 one jump gives u = 0.6 and a height
            // of 19.2, two give u = 0.3 and 16.8. At step 7 one jump gives u = 1.05, which is 4.2
            // below the start: the height is not held at the end of the way.
            const float u = 0.15f * static_cast<float>(step) / c.jumpsPerLaneSwitch;
            EXPECT_NEAR(character->GamePosition().y, start.y + u * 4 * (1 - u) * 20, 1e-2f) << "step " << step;
        }
        ASSERT_EQ(landings.size(), 1u);
        // The steps fall on 0.75 and 0.9 of the way, so 0.9 is the first one past four fifths. It
        // is the same for both jump counts, because the landing goes by the way covered and not by
        // u.
        EXPECT_NEAR(landings[0], 0.9f, 1e-3f);
        // Past the end the hop is over: the height is left alone.
        character->SetGamePosition({start.x, 7, start.z + 120});
        Frame();
        EXPECT_NEAR(character->GamePosition().y, 7, 1e-3f);
        EXPECT_EQ(landings.size(), 1u);
        EXPECT_EQ(jumps.size(), 1u);
    }
}

TEST_F(CharacterVerticalTest, AForcedForgivingJumpInsideItsWindowTakesOffAtItsOwnHeight) {
    struct Case {
        const char* what;
        float windowAge; // seconds since the window opened
        bool forced;
        bool takesOff;
    };
    const Case cases[] = {
        {"forced inside the window", 0.05f, true, true},
        {"forced after the window", 0.2f, true, false},
        {"not forced, falling fast", 0.05f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Ready();
        OffAnEdge();
        // At -50 an ordinary jump is refused, so a take-off below can only come from the window.
        Frames(15); // past the just-left band
        ASSERT_LT(character->verticalSpeed, -30);
        int calls = 0;
        // The field holds the moment the window opened, so it is set back from the current time,
        // which must be read after the frames above.
        character->SetPieceForgivingJumpTime = engine::Time::timeSinceLevelLoad() - c.windowAge;
        character->SetPieceForgivingJumpHeight = 10;
        character->SetPieceForcedForgivingJump = c.forced;
        character->OnSetPieceForgivingJump = [&] { ++calls; };
        character->Jump();
        EXPECT_EQ(calls, c.takesOff ? 1 : 0);
        EXPECT_EQ(character->IsJumping(), c.takesOff);
        if (c.takesOff) {
            // About 63.2, from the window's own height of 10, and not the 89.44 of a plain jump.
            EXPECT_NEAR(character->verticalSpeed, std::sqrt(2.0f * 200.0f * 10.0f), 1e-3f);
        }
        // A jump the window doesn't grant is buffered like any other late one.
        EXPECT_EQ(character->inAirJump, !c.takesOff);
        // The window is spent either way: the flag and the callback are gone.
        EXPECT_FALSE(character->SetPieceForcedForgivingJump);
        EXPECT_FALSE(static_cast<bool>(character->OnSetPieceForgivingJump));
    }
}
