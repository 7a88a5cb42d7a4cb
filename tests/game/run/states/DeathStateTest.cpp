#include "support/RunTestSupport.h"

#include <cmath>

using namespace runtest;

class DeathStateTest : public RunFixture {
protected:
    // A real death; returns once the death state is current.
    void DieAndWaitForDeathState() {
        hooks.InstallAll();
        BuildScene();
        StartRunning();
        Frames(90);
        game->Die();
        for (int i = 0; i < 10 && StateId() != 8; ++i)
            Frame();
        ASSERT_EQ(StateId(), 8);
    }
    static void Tap() { Finger::Touch(engine::TouchPhase::Ended, {540, 960}); }
    // Frames until the menu is current, at most `limit`; -1 when it never is.
    int FramesUntilMenu(int limit, const std::vector<int>& tapFrames = {}) {
        for (int i = 1; i <= limit; ++i) {
            for (int t : tapFrames)
                if (t == i) Tap();
            Frame();
            if (StateId() == 0) return i;
        }
        return -1;
    }
};

TEST_F(DeathStateTest, WithoutThePopupTheRunEndsAtThreeSecondsOrOnTheFirstTapAfterHalfASecond) {
    struct Case {
        const char* what;
        std::vector<int> taps; // frames counted from the death state's entry
        int endsAt;            // the frame the menu is current
    };
    // The game over waits one frame after the decision.
    const Case cases[] = {
        {"no tap", {}, 181},
        {"a tap before half a second does nothing", {12}, 181},
        {"a tap after half a second", {12, 40}, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        log.calls.clear();
        DieAndWaitForDeathState();
        // Three seconds of 1/60 s frames in single precision may take one frame more.
        EXPECT_NEAR(FramesUntilMenu(300, c.taps), c.endsAt, c.taps.size() > 1 ? 0 : 1);
        EXPECT_TRUE(log.Has("ui.GameOver"));
        EXPECT_FALSE(log.Has("ui.QueuePopup SaveMePopup"));
    }
}

TEST_F(DeathStateTest, ThePopupIsQueuedOnceAtHalfASecondAndThenTheStateWaitsForIt) {
    hooks.ui.canQueueSaveMe = true;
    DieAndWaitForDeathState();
    Frames(29);
    EXPECT_FALSE(log.Has("ui.QueuePopup SaveMePopup"));
    Frame();
    EXPECT_EQ(log.Count("ui.QueuePopup SaveMePopup"), 1);
    EXPECT_EQ(FramesUntilMenu(300, {10, 20, 200}), -1);
    EXPECT_EQ(log.Count("ui.QueuePopup SaveMePopup"), 1);
    EXPECT_FALSE(log.Has("ui.GameOver"));
    // The popup's choice: a declined revive ends the run.
    game->StartCoroutine(game->SkipRevive());
    EXPECT_NEAR(FramesUntilMenu(10), 6, 1); // a tenth of a second
    EXPECT_TRUE(log.Has("ui.GameOver"));
}

TEST_F(DeathStateTest, ThePauseScreenHoldsEverythingButTheClock) {
    hooks.ui.pauseScreen = true;
    DieAndWaitForDeathState();
    EXPECT_EQ(FramesUntilMenu(240, {60}), -1);
    EXPECT_TRUE(hooks.missions.timeDeaths.empty());
    hooks.ui.pauseScreen = false;
    EXPECT_EQ(FramesUntilMenu(5), 2);
}

TEST_F(DeathStateTest, TheTimeOfDeathIsReportedOncePerDeath) {
    DieAndWaitForDeathState();
    const float atDeath = game->ElapsedGameDuration();
    FramesUntilMenu(300);
    ASSERT_EQ(hooks.missions.timeDeaths.size(), 1u);
    // Whole seconds of the game when the report is made, half a second in.
    EXPECT_EQ(hooks.missions.timeDeaths[0], static_cast<int32_t>(std::floor(atDeath + 0.5f)));
    // A second death of the same game reports again.
    StartRunning();
    game->Die();
    FramesUntilMenu(300);
    EXPECT_EQ(hooks.missions.timeDeaths.size(), 2u);
}

TEST_F(DeathStateTest, ARunStartedRightAfterTheGameOverIsNotSentBackToTheMenu) {
    DieAndWaitForDeathState();
    ASSERT_GT(FramesUntilMenu(300), 0);
    game->StartNewGame();
    Frames(3);
    EXPECT_EQ(StateId(), 2);
    EXPECT_EQ(log.Count("ui.GameOver"), 1);
}
