/*
 * Checks which clips the driver plays when the runner stumbles, dies, is revived, is hit by a
 * train or is caught by the guard. NameStumbles gives the clip lists one known name each, and
 * Stumble passes a hit straight to the driver and returns the runner's calls, which are compared
 * with an exact, ordered list. Normal hits come from one table shared by a test on foot and a test
 * on the board. The later tests raise the events of the runner, the game, the revive and the
 * guard, which also proves that the driver is subscribed to them.
 */
#include "support/RunPresentationTestSupport.h"

#include "game/camera/CharacterCamera.h"
#include "game/guard/FollowingGuard.h"
#include "game/hooks/FloatingOrigin.h"
#include "game/powerups/CoinMagnet.h"
#include "game/revive/Revive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace presentationtest;
using Calls = std::vector<std::string>;
using H = StumbleHorizontalHit;
using V = StumbleVerticalHit;

namespace {

// Adds known clip names, a way onto the board, and a filtered view of the recorded calls. The
// driver and the collection are used directly, so a test calls StartPresentedRun before these
// helpers.
class StumblePresentationTest : public PresentedRunFixture {
protected:
    // One name per list, so each pick is known.
    void NameStumbles() {
        // The board tests call this after mounting, so that list changes made by mounting cannot
        // replace these names. The expected strings throughout the tests below depend on them.
        CharacterRendering::Animations& a = driver->animations;
        a.RUN = {"run"};
        a.STUMBLE_LEFT_SIDE = {"leftSide"};
        a.STUMBLE_RIGHT_SIDE = {"rightSide"};
        a.STUMBLE_LEFT_CORNER = {"leftCorner"};
        a.STUMBLE_RIGHT_CORNER = {"rightCorner"};
        a.HIT_UPPER = {"hitUpper"};
        a.HIT_MID = {"hitMid"};
        a.STUMBLE = {"stumbleLow"};
        a.STUMBLE_MIX = {"stumbleMix"};
        a.STUMBLEDEATH = {"death"};
        a.HIT_MOVING = {"hitMoving"};
        a.JUMP = {"jump"};
    }
    // The frame lets the board become active. A failed ASSERT returns from this helper only, not
    // from the test that called it.
    void MountBoard() {
        collection->Add(*collection->Hoverboard());
        Frame();
        ASSERT_TRUE(collection->Hoverboard()->isActive());
    }
    // Leaves out entries that begin with "board: " and keeps the rest in order. rfind with
    // position 0 matches at the start only, so the same text further along a call does not drop
    // it.
    Calls RunnerCalls() const {
        Calls runner;
        for (const std::string& call : calls.calls)
            if (call.rfind("board: ", 0) != 0) runner.push_back(call);
        return runner;
    }
    // Clears the record first, so the result belongs to this one hit. It calls the handler
    // directly, without the runner's event.
    Calls Stumble(StumbleType type, H h, V v, bool safe) {
        calls.calls.clear();
        driver->OnStumble(type, h, v, "collider", safe);
        return RunnerCalls();
    }
};

// The first three fields are arguments of the hit; board decides which of the two table tests uses
// the row.
struct NormalCase {
    H horizontal;
    V vertical;
    bool safe;
    bool board;
    Calls expected;
};

} // namespace

// A left or right hit uses the side clip on foot but the corner clip on the board, while corner
// hits use the corner clip in both. A low centre hit changes from stumbleLow to stumbleMix on the
// board. A middle centre hit queues the run only when safe, and an upper one does not queue it
// even then. Values outside the enums are covered too: an unknown vertical on a centre hit plays
// nothing, an unknown horizontal still queues the run.
const std::vector<NormalCase> kNormalCases = {
    {H::Left, V::Upper, false, false, {"Play() leftSide , leftSide", "PlayQueued() run"}},
    {H::Left, V::Lower, false, true, {"Play() leftCorner , leftCorner", "PlayQueued() run"}},
    {H::LeftCorner, V::Middle, false, false, {"Play() leftCorner , leftCorner", "PlayQueued() run"}},
    {H::LeftCorner, V::Middle, false, true, {"Play() leftCorner , leftCorner", "PlayQueued() run"}},
    {H::Center, V::Upper, true, false, {"CrossFade() hitUpper , 0.07"}},
    {H::Center, V::Middle, false, false, {"CrossFade() hitMid , 0.07"}},
    {H::Center, V::Middle, true, false, {"CrossFade() hitMid , 0.07", "CrossFadeQueued() run , 0.3"}},
    {H::Center, V::Middle, true, true, {"CrossFade() hitMid , 0.07", "CrossFadeQueued() run , 0.3"}},
    {H::Center, V::Lower, false, false, {"CrossFade() stumbleLow , 0.05", "CrossFadeQueued() run , 0.5"}},
    {H::Center, V::Lower, false, true, {"CrossFade() stumbleMix , 0.05", "CrossFadeQueued() run , 0.5"}},
    {H::Center, static_cast<V>(7), true, false, {}},
    {H::RightCorner, V::Upper, false, false, {"Play() rightCorner , rightCorner", "PlayQueued() run"}},
    {H::RightCorner, V::Upper, false, true, {"Play() rightCorner , rightCorner", "PlayQueued() run"}},
    {H::Right, V::Upper, false, false, {"Play() rightSide , rightSide", "PlayQueued() run"}},
    {H::Right, V::Upper, false, true, {"Play() rightCorner , rightCorner", "PlayQueued() run"}},
    {static_cast<H>(5), V::Upper, false, false, {"PlayQueued() run"}},
    {static_cast<H>(-1), V::Middle, true, true, {"PlayQueued() run"}},
};

TEST_F(StumblePresentationTest, NormalStumblesOnFootFollowTheHitTable) {
    StartPresentedRun();
    NameStumbles();
    for (size_t i = 0; i < kNormalCases.size(); ++i) {
        const NormalCase& c = kNormalCases[i];
        // Skipped rows still count, so the number in a failure message is the row's position in
        // the full table, starting at 0.
        if (c.board) continue;
        EXPECT_EQ(Stumble(StumbleType::Normal, c.horizontal, c.vertical, c.safe), c.expected) << "case " << i;
    }
}

TEST_F(StumblePresentationTest, NormalStumblesWhileTheBoardRunsFollowTheHitTable) {
    StartPresentedRun();
    // Mounted before the lists are named; the expected calls rely on the names still being in
    // place when the hits come.
    MountBoard();
    NameStumbles();
    for (size_t i = 0; i < kNormalCases.size(); ++i) {
        const NormalCase& c = kNormalCases[i];
        if (!c.board) continue;
        EXPECT_EQ(Stumble(StumbleType::Normal, c.horizontal, c.vertical, c.safe), c.expected) << "case " << i;
    }
}

TEST_F(StumblePresentationTest, SideAndBushStumbles) {
    StartPresentedRun();
    NameStumbles();
    struct Case {
        StumbleType type;
        H horizontal;
        Calls expected;
    };
    // A side stumble treats a corner like the side it belongs to, unlike a normal one, and from
    // the centre it has no clip and just queues the run. For a bush the horizontal hit makes no
    // difference.
    const std::vector<Case> onFoot = {
        {StumbleType::Side, H::Left, {"CrossFade() leftSide , 0.2", "CrossFadeQueued() run , 0.02"}},
        {StumbleType::Side, H::LeftCorner, {"CrossFade() leftSide , 0.2", "CrossFadeQueued() run , 0.02"}},
        {StumbleType::Side, H::Center, {"CrossFadeQueued() run , 0.02"}},
        {StumbleType::Side, H::RightCorner, {"CrossFade() rightSide , 0.2", "CrossFadeQueued() run , 0.02"}},
        {StumbleType::Side, H::Right, {"CrossFade() rightSide , 0.2", "CrossFadeQueued() run , 0.02"}},
        {StumbleType::Bush, H::Right, {"CrossFade() stumbleMix , 0.05", "CrossFadeQueued() run , 0.5"}},
        {StumbleType::Bush, H::Center, {"CrossFade() stumbleMix , 0.05", "CrossFadeQueued() run , 0.5"}},
    };
    for (size_t i = 0; i < onFoot.size(); ++i)
        EXPECT_EQ(Stumble(onFoot[i].type, onFoot[i].horizontal, V::Middle, false), onFoot[i].expected) << i;

    // In the air the side stumble queues no run.
    character->Jump();
    // Guards the two checks below: on the ground the side stumble would queue the run. The bush
    // stumble queues it in the air as well.
    ASSERT_TRUE(character->IsJumping());
    EXPECT_EQ(Stumble(StumbleType::Side, H::Left, V::Middle, false), (Calls{"CrossFade() leftSide , 0.2"}));
    EXPECT_EQ(Stumble(StumbleType::Bush, H::Left, V::Middle, false),
              (Calls{"CrossFade() stumbleMix , 0.05", "CrossFadeQueued() run , 0.5"}));
}

TEST_F(StumblePresentationTest, ASideStumbleOnTheBoardPlaysNoStumbleButQueuesTheRunSlower) {
    StartPresentedRun();
    MountBoard();
    NameStumbles();
    // The fade back to the run is 0.4 here against 0.02 on foot, and the side that was hit does
    // not matter.
    for (H h : {H::Left, H::Right, H::Center})
        EXPECT_EQ(Stumble(StumbleType::Side, h, V::Upper, false), (Calls{"CrossFadeQueued() run , 0.4"}));
}

TEST_F(StumblePresentationTest, TheRunnersEventsReachTheHandlers) {
    StartPresentedRun();
    NameStumbles();
    calls.calls.clear();
    // Goes through the runner's event instead of the Stumble helper, so it fails if the driver is
    // not subscribed.
    character->OnStumble.Invoke(StumbleType::Normal, H::Center, V::Upper, "wall", false);
    EXPECT_EQ(RunnerCalls(), (Calls{"CrossFade() hitUpper , 0.07"}));

    calls.calls.clear();
    game->OnEndStumbleDeathSequence.Invoke();
    EXPECT_TRUE(driver->IsDeath());
    EXPECT_EQ(RunnerCalls(), (Calls{"CrossFade() death , 0.2"}));

    calls.calls.clear();
    // The event's argument becomes the fade time of the run, 1.5 in the expected call. The start
    // from the checkpoint then plays the run at once, without a fade.
    character->OnTutorialMoveBackToCheckPoint.Invoke(1.5f);
    character->OnTutorialStartFromCheckPoint.Invoke();
    EXPECT_EQ(RunnerCalls(), (Calls{"CrossFade() run , 1.5", "Play() run , run"}));
}

TEST_F(StumblePresentationTest, AReviveClearsTheDeathAndStartsTheJumpAfresh) {
    StartPresentedRun();
    NameStumbles();
    game->OnEndStumbleDeathSequence.Invoke();
    ASSERT_TRUE(driver->IsDeath());
    calls.calls.clear();
    Revive::Instance()->OnRevive.Invoke();
    EXPECT_FALSE(driver->IsDeath());
    EXPECT_EQ(driver->jumpAnimation, "jump");
    // The stop has to come before the jump; the other way round it would end the jump that was
    // just started.
    EXPECT_EQ(RunnerCalls(), (Calls{"Stop() ", "Play() jump , jump"})) << "no coin magnet runs";
}

TEST_F(StumblePresentationTest, AReviveWhileTheCoinMagnetRunsHoldsTheMagnetAgainAfterTheJump) {
    StartPresentedRun();
    NameStumbles();
    collection->Add(*collection->CoinMagnet());
    Frame();
    ASSERT_TRUE(CoinMagnet::Instance()->IsActive());
    engine::AnimationState* hold = RunnerAnimation()->GetState(CoinMagnet::AnimationNameHoldMagnet);
    ASSERT_NE(hold, nullptr);
    game->OnEndStumbleDeathSequence.Invoke();
    // Switched off by hand after the death, so that an enabled hold below can only be the work of
    // the revive.
    hold->SetEnabled(false);
    calls.calls.clear();
    Revive::Instance()->OnRevive.Invoke();
    // The hold comes last because the stop at the beginning ends it along with everything else.
    EXPECT_EQ(RunnerCalls(), (Calls{"Stop() ", "Play() jump , jump", "Play() hold_magnet , hold_magnet"}));
    EXPECT_TRUE(hold->enabled());

    // Once the magnet has ended a revive plays the jump only.
    CoinMagnet::Instance()->Reset();
    ASSERT_FALSE(CoinMagnet::Instance()->IsActive());
    calls.calls.clear();
    // This revive follows no new death and still stops and plays the jump; only the magnet's call
    // is gone.
    Revive::Instance()->OnRevive.Invoke();
    EXPECT_EQ(RunnerCalls(), (Calls{"Stop() ", "Play() jump , jump"}));
}

TEST_F(StumblePresentationTest, AHitByAMovingTrainCarriesTheRunnerBelowTheCamera) {
    StartPresentedRun();
    NameStumbles();
    calls.calls.clear();
    const engine::Vector3 start = character->GamePosition();
    // Converted to game coordinates, because the runner's position is read in them. Comparing it
    // with the raw transform would mix two origins.
    const engine::Vector3 camera =
        FloatingOrigin::GetGamePosition(CharacterCamera::Instance()->transform()->position());
    // The runner's own movement is held (as in the death that follows the hit).
    character->SetEnabled(false);
    driver->OnHitByTrain();
    EXPECT_EQ(RunnerCalls(), (Calls{"Play() hitMoving , hitMoving"}));
    Frames(15, 0.02); // 0.3 of the 0.5 seconds
    const engine::Vector3 middle = character->GamePosition();
    // After 15 * 0.02 = 0.3 s of a 0.5 s move, 0.6 of the way is done. The target lies 33 below
    // the camera: from height 0 with the camera at 40, it would be 7 and the runner now at 4.2.
    EXPECT_NEAR(middle.x, start.x + (camera.x - start.x) * 0.6f, 0.05f);
    EXPECT_NEAR(middle.y, start.y + (camera.y - 33.0f - start.y) * 0.6f, 0.05f);
}

TEST_F(StumblePresentationTest, TheGuardsCatchFadesInAfterTheDelayOverAFifthOfASecond) {
    StartPresentedRun();
    engine::Animation* animation = RunnerAnimation();
    animation->AddClip(std::make_shared<engine::AnimationClip>("caught", 2.0f), "caught");
    engine::AnimationState* caught = animation->GetState("caught");
    // Set to full first, so that the weight of 0 checked below must come from the catch.
    caught->SetWeight(1.0f);
    FollowingGuard::Instance()->OnCatchPlayer.Invoke("caught", 0.5f, 3.0f);
    EXPECT_TRUE(caught->enabled());
    EXPECT_FLOAT_EQ(caught->weight(), 0.0f);
    // Steps of 0.05 s: still 0 through the delay, 1 exactly 0.2 s after it.
    struct Step {
        int frames;
        float minWeight;
        float maxWeight;
    };
    // Added up, the steps end at 0.45, 0.55, 0.65 and 0.75 s. With a delay of 0.5 s and a fade of
    // 0.2 s the weights are 0, about 0.25, about 0.75 and 1. The bounds are loose during the fade
    // and exact before and after it.
    for (const Step& s : {Step{9, 0.0f, 0.0f}, Step{2, 0.0f, 0.5f}, Step{2, 0.4f, 0.99f}, Step{2, 1.0f, 1.0f}}) {
        Frames(s.frames, 0.05);
        EXPECT_GE(caught->weight(), s.minWeight);
        EXPECT_LE(caught->weight(), s.maxWeight);
    }
    driver->OnStageMenuSequence();
    EXPECT_FALSE(caught->enabled()) << "the menu stage disables the caught state";
}
