/*
 * Follows the chasing guard through runs: how far behind it stays, when it hides, which of the
 * runner's moves it copies and how it catches. The tests act on the runner or the game, step
 * frames of 1/60 s, then read the guard's distance, height, animations and catch event. A run
 * begins with the guard 10 behind, so tests that need a fresh approach first let it fall back to
 * 50 and hide. Several also call the guard's own methods to place it near or far without waiting.
 */
#include "game/guard/FollowingGuard.h"
#include "game/character/RunnerView.h"
#include "support/PowerupTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace runtest;

class FollowingGuardTest : public PowerupFixture {
protected:
    void StartGuardRun() {
        StartRun();
        guard = FollowingGuard::Instance();
        ASSERT_NE(guard, nullptr);
    }
    // The run starts in a stumble: its decay lets the guard fall back and hide.
    void LetTheGuardFallBack() {
        // The limit is 720 frames, 12 s. A guard that stays visible therefore fails the assertion
        // below instead of hanging the test.
        for (int i = 0; i < 60 * 12 && guard->isShowing(); ++i)
            Frame();
        ASSERT_FALSE(guard->isShowing());
        ASSERT_FLOAT_EQ(guard->DistanceToCharacter(), guard->distanceToCharacterMax);
    }
    // Asks the runner for the stumble rather than telling the guard, so the tests cover the link
    // between the two as well.
    void Stumble() {
        character->RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Middle,
                                  "barrier");
    }
    FollowingGuard* guard = nullptr;
};

TEST_F(FollowingGuardTest, ItClosesInOnAStumbleFallsBackWhenItEndsAndHidesAfterTheFade) {
    StartGuardRun();
    EXPECT_TRUE(guard->isShowing());
    EXPECT_FLOAT_EQ(guard->DistanceToCharacter(), 10.0f);
    // Start from the far distance, so that the next stumble has the whole way from 50 to 10 to
    // close.
    LetTheGuardFallBack();
    Stumble();
    EXPECT_TRUE(guard->isShowing());
    EXPECT_TRUE(guard->CloseToCharacter());
    EXPECT_TRUE(guard->ProximityLoop()->isPlaying());
    struct Sample {
        float seconds; // since the last event
        float distance;
    };
    // Closing from 50 to 10 takes 0.7 s. Half the time covers half the way: 50 - 40 / 2 = 30.
    const Sample closing[] = {{0.35f, 30.0f}, {0.7f, 10.0f}};
    float elapsed = 0;
    for (const Sample& s : closing) {
        // The elapsed time carries over from one sample to the next: 21 frames to the first, 21
        // more to the second. The small margin stops rounding in the summed 1/60 steps from
        // costing an extra frame.
        while (elapsed < s.seconds - 1e-4f) {
            Frame();
            elapsed += 1.0f / 60;
        }
        EXPECT_NEAR(guard->DistanceToCharacter(), s.distance, 0.6f) << "closing at " << s.seconds;
    }
    EXPECT_NEAR(guard->ProximityLoop()->volume(), 0.9f, 1e-3f);
    // The stumble decays after 5 s; the guard falls back over 1.5 s, the loop fades over 3 s.
    while (character->IsStumbling())
        Frame();
    const Sample back[] = {{0.75f, 30.0f}, {1.5f, 50.0f}};
    // Time restarts at the moment the stumble ends. The way back is the slower one: 30 after 45
    // frames and 50 after 90.
    elapsed = 0;
    for (const Sample& s : back) {
        while (elapsed < s.seconds - 1e-4f) {
            Frame();
            elapsed += 1.0f / 60;
        }
        EXPECT_NEAR(guard->DistanceToCharacter(), s.distance, 0.6f) << "falling back at " << s.seconds;
    }
    EXPECT_TRUE(guard->isShowing());
    // The guard is back at 50 but stays visible while its loop fades. 90 + 88 = 178 frames is just
    // short of the 3 s, and 4 more make 182, just past it.
    Frames(88);
    EXPECT_TRUE(guard->isShowing());
    Frames(4);
    EXPECT_FALSE(guard->isShowing());
    EXPECT_FALSE(guard->ProximityLoop()->isPlaying());
}

TEST_F(FollowingGuardTest, ASecondStumbleWhileCloseDoesNotRestartTheCatchUp) {
    StartGuardRun();
    LetTheGuardFallBack();
    Stumble();
    Frames(21); // 0.35 s
    const float halfway = guard->DistanceToCharacter();
    // The guard is about halfway in. A restarted catch-up would put it back near its starting
    // distance, so being nearer one frame later shows that the first approach went on.
    Stumble();
    Frame();
    EXPECT_LT(guard->DistanceToCharacter(), halfway);
    // Falling back while far does nothing; nor on an inactive guard.
    Frames(60);
    // Places the guard far behind. The reset that follows finds nothing to undo, and the distance
    // stays at 50.
    guard->Restart(false);
    guard->ResetCatchUp();
    Frames(10);
    EXPECT_FLOAT_EQ(guard->DistanceToCharacter(), 50.0f);
    // Now the guard is close, where a reset would normally send it back; because its object is
    // inactive, it must still count as close.
    guard->Restart(true);
    guard->gameObject()->SetActive(false);
    guard->ResetCatchUp();
    EXPECT_TRUE(guard->CloseToCharacter());
}

TEST_F(FollowingGuardTest, ItCopiesAJumpAfterItsDelayAndCountsItOnlyWhenClose) {
    struct Case {
        const char* what;
        bool close;
        int guardJumps;
    };
    const Case cases[] = {{"10 behind", true, 1}, {"50 behind", false, 0}};
    // The jump mission is judged by the guard's distance at the moment the runner jumps, so it is
    // checked before the guard itself has left the ground.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        StartGuardRun();
        // A fixed speed makes the delay a plain division, distance / speed: 10 / 100 is 6 frames
        // and 50 / 100 is 30.
        game->LockGameSpeedTo(100);
        guard->Restart(c.close);
        Frames(30);
        const float ground = guard->Y();
        character->Jump();
        EXPECT_EQ(hooks.missions.guardJump, c.guardJumps);
        const int delayFrames = static_cast<int>(guard->DistanceToCharacter() / 100 * 60); // 0.1 s or 0.5 s
        // One frame short of the delay the guard is still on the ground. Three more take it two
        // frames past the delay, with room for rounding in the frame count.
        Frames(delayFrames - 1);
        EXPECT_FLOAT_EQ(guard->Y(), ground);
        Frames(3);
        EXPECT_GT(guard->Y(), ground);
        EXPECT_EQ(guard->GuardAnimation()->IsPlaying("Guard_Jump"), true);
    }
}

TEST_F(FollowingGuardTest, TheCatchSideAndTheTesterIndexChooseTheCatchSet) {
    StartGuardRun();
    auto clip = [](const char* name) { return std::make_shared<engine::AnimationClip>(name, 1.0f); };
    // The expected results show which parts are read: the first clip names the avatar's animation
    // and the last number is the catch-up time.
    guard->caughtLeft = {{clip("left0"), clip("g0"), clip("d0"), 25, 1},
                         {clip("left1"), clip("g1"), clip("d1"), 50, 2}};
    guard->caughtRight = {{clip("right0"), clip("g2"), clip("d2"), 75, 3}};
    // Index 1 picks the second set on the left. The right list has one entry, so the index is past
    // its end there and right0 is still the one chosen.
    guard->debugCatchAnimationToPlay = 1;
    struct Case {
        float pos;
        const char* avatar;
        float catchUpTime;
    };
    // The side changes at exactly 20: 19.99 still takes the left list, 20.0 the right.
    const Case cases[] = {{-3.0f, "left1", 2.0f}, {19.99f, "left1", 2.0f}, {20.0f, "right0", 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        std::string avatar;
        float time = 0;
        Connection caught = guard->OnCatchPlayer.Subscribe([&](const std::string& a, float t, float) {
            avatar = a;
            time = t;
        });
        // The same guard catches three times in a row without a restart, and the event must be
        // raised anew in each pass.
        guard->CatchPlayer(c.pos);
        EXPECT_EQ(avatar, c.avatar);
        EXPECT_FLOAT_EQ(time, c.catchUpTime);
        EXPECT_TRUE(guard->Caught());
    }
}

TEST_F(FollowingGuardTest, ItCatchesTheRunnerWhenItDiesAndNotInPogostickFlight) {
    StartGuardRun();
    int catches = 0;
    Connection caught = guard->OnCatchPlayer.Subscribe([&](const std::string&, float, float) { ++catches; });
    game->PickupPogostick();
    ASSERT_TRUE(game->IsInPogostickMode());
    guard->CatchPlayer(0);
    EXPECT_EQ(catches, 0);
    EXPECT_FALSE(guard->Caught());
    // Going through the menu and starting again leaves pogostick mode, so the second half meets an
    // ordinary run.
    game->StartTopMenu();
    Frame();
    StartRunning();
    game->Die();
    // Death reaches the guard without a direct call. The total of 1 also confirms that the refused
    // catch above raised nothing.
    EXPECT_EQ(catches, 1);
    EXPECT_TRUE(guard->Caught());
    EXPECT_FALSE(guard->enabled());
}

TEST_F(FollowingGuardTest, ALaneChangeInTheAirPlaysNoDodge) {
    StartGuardRun();
    engine::Animation* animation = guard->GuardAnimation();
    Frames(10);
    character->Jump();
    Frames(3);
    // Counted after the jump has had its frames, so anything the jump queued is already included
    // and a difference can come only from the lane change.
    const size_t queued = animation->queuedCount();
    character->ChangeTrackBy(1);
    EXPECT_FALSE(animation->IsPlaying("Guard_DodgeRight"));
    EXPECT_EQ(animation->queuedCount(), queued);
}

// Each dodge and jump queues a return to running. Behind a return already waiting,
// or behind the looping run alone, a queued cross-fade would never start: over runs
// of quick lane changes and jumps the chasers' queues hold at most the one return,
// and the chasers run again once each move is over.
TEST_F(FollowingGuardTest, EachMoveQueuesOneReturnToRunningAndTheQueuesStayBounded) {
    StartGuardRun();
    engine::Animation* const chasers[] = {guard->GuardAnimation(), guard->DogAnimation()};
    ASSERT_NE(chasers[0], nullptr);
    ASSERT_NE(chasers[1], nullptr);
    size_t most = 0;
    // Samples both queues after every frame, because an entry that came and went between two moves
    // would be missed by a check at the end. The maximum is kept across all three runs.
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            for (const engine::Animation* chaser : chasers)
                most = std::max(most, chaser->queuedCount());
        }
    };
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Later runs pass through a death and the menu first, so entries left over from an earlier
        // run would show in the maximum too.
        if (run > 0) {
            game->Die();
            game->StartTopMenu();
            Frame();
            StartRunning();
        }
        play(120);
        // Each pair steps to one side and back, so the runner ends in the lane it began in, and
        // the side alternates from pair to pair. That makes 20 lane changes per run.
        for (int pair = 0; pair < 10; ++pair) {
            const int32_t side = pair % 2 ? -1 : 1;
            character->ChangeTrackBy(side);
            play(6); // the second change comes while the first dodge plays
            character->ChangeTrackBy(-side);
            // The longer wait lets the second dodge finish before the next pair begins.
            play(45);
        }
        character->Jump();
        play(120);
        EXPECT_TRUE(chasers[0]->IsPlaying("Guard_Run"));
        EXPECT_TRUE(chasers[1]->IsPlaying("Dog_Run"));
        EXPECT_FALSE(chasers[0]->IsPlaying("Guard_DodgeLeft") || chasers[0]->IsPlaying("Guard_DodgeRight"));
    }
    EXPECT_LE(most, 1u);
}

TEST_F(FollowingGuardTest, OnceTheRunnerIsDestroyedItsViewReadsEmptyAndTheGuardHoldsItsPlace) {
    StartGuardRun();
    const RunnerViewRef view = IRunnerView::Scene();
    // The scene's view is the runner object itself seen through its interface, which is why
    // destroying the runner must empty the view.
    ASSERT_EQ(view.get(), static_cast<IRunnerView*>(character));
    for (int i = 0; i < 10; ++i)
        Frame();
    engine::Destroy(character);
    Frame();
    EXPECT_FALSE(view);
    const engine::Vector3 held = guard->transform()->position();
    // A landing reported after the runner is gone must not move the guard either. The position is
    // compared exactly after another 60 frames.
    guard->HandleOnLanding(nullptr);
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(guard->transform()->position(), held);
}
