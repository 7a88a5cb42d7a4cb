/*
 * Exercises the list of active powerups: adding, pausing, stopping, resetting and expiring. A test
 * adds powerups, steps once so that their routines start, edits the remaining time in the stats
 * record where needed, and compares the recorded events in order. Adding, pausing, resuming,
 * stopping and resetting are reported during the call itself. Removal is different: a stopped or
 * expired powerup stays active until the collection's next step.
 */
#include "support/PowerupTestSupport.h"

#include <gtest/gtest.h>

using namespace runtest;

class CharacterModifierCollectionTest : public PowerupFixture {};

TEST_F(CharacterModifierCollectionTest, AReAddResetsAndRestartsWithAFullTimerWithoutTheOldEnding) {
    StartRun();
    DoubleJump* jump = collection->DoubleJump();
    jump->SetTriggeredByMysteryPowerup(true);
    collection->Add(*jump);
    Frame();
    ASSERT_NE(Record(UpgradeType::doubleJump), nullptr);
    // Cut short so that the full time found after the second add can only come from the restart.
    Record(UpgradeType::doubleJump)->timeLeft = 3;
    collection->Add(*jump);
    // The reset switched the effect off and cleared the mystery mark before the new
    // routine reads it.
    EXPECT_FALSE(jump->TriggeredByMysteryPowerup());
    EXPECT_FALSE(DoubleJump::doubleJumpEnabled);
    Frame();
    // Neither a removal nor a second "Added" appears: adding a powerup that is already active is
    // reported as a reset alone.
    EXPECT_EQ(events, (std::vector<std::string>{"Added DoubleJump", "Reset DoubleJump"}));
    EXPECT_EQ(hooks.stats.triggered, (std::vector<std::string>{"doubleJump mystery", "doubleJump"}));
    // The restarted timer has run for one frame: 15 - 1/60, about 14.98 s.
    EXPECT_NEAR(Record(UpgradeType::doubleJump)->timeLeft, 15.0f - 1.0f / 60, 1e-4f);
    EXPECT_TRUE(DoubleJump::doubleJumpEnabled);
    EXPECT_EQ(hooks.audio.sounds.size(), 0u);
    EXPECT_EQ(hooks.stats.pickedUpPowerups, 2);
}

TEST_F(CharacterModifierCollectionTest, StopsRaiseOneEventEachAndActOnlyAtTheNextStep) {
    StartRun();
    // With nothing active, both kinds of stop are silent.
    collection->Stop();
    collection->StopWithNoEnding();
    EXPECT_TRUE(events.empty());

    collection->Add(*collection->DoubleCoins());
    collection->Add(*collection->PlusMultiplier());
    Frame();
    events.clear();
    collection->Stop();
    EXPECT_EQ(events, (std::vector<std::string>{"Stopped DoubleCoins", "Stopped PlusMultiplier"}));
    // Stopping the same two again before any step adds two more events, 2 + 2 = 4. The effects
    // checked next are still on, because no step has run yet.
    collection->StopWithNoEnding();
    EXPECT_EQ(events.size(), 4u);
    EXPECT_TRUE(DoubleCoins::HasDoubleCoinsModifier);
    EXPECT_TRUE(collection->IsActive(*collection->DoubleCoins()));
    // Steps the collection by itself rather than a whole frame; this is where the requested stops
    // take effect.
    collection->Update();
    EXPECT_FALSE(DoubleCoins::HasDoubleCoinsModifier);
    EXPECT_FALSE(PlusMultiplier::plusMultiplierEnabled);
    EXPECT_EQ(events.back(), "Removed PlusMultiplier");
    // Stopped early: no power-down sound.
    EXPECT_TRUE(hooks.audio.sounds.empty());
}

TEST_F(CharacterModifierCollectionTest, APausedPowerupIgnoresAStopUntilResumed) {
    StartRun();
    DoubleCoins* coins = collection->DoubleCoins();
    DoubleScoreMultiplier* score = collection->DoubleScoreMultiplier();
    collection->Add(*coins);
    Frame();
    collection->Pause();
    collection->Add(*score); // never paused
    Frame();
    // Meets one paused and one running powerup. The multiplier was added after the pause, so it
    // ends while the coins stay.
    collection->Stop();
    Frames(3);
    EXPECT_TRUE(collection->IsActive(*coins));
    EXPECT_TRUE(DoubleCoins::HasDoubleCoinsModifier);
    EXPECT_FALSE(collection->IsActive(*score));
    events.clear();
    collection->Resume();
    EXPECT_EQ(events, (std::vector<std::string>{"Resumed DoubleCoins"}));
    // The stop asked for during the pause was not lost: the first step after resuming carries it
    // out, with no second call.
    Frame();
    EXPECT_FALSE(collection->IsActive(*coins));
    EXPECT_FALSE(DoubleCoins::HasDoubleCoinsModifier);
}

TEST_F(CharacterModifierCollectionTest, ResumeReachesEveryActivePowerupPausedOrNot) {
    StartRun();
    collection->Add(*collection->DoubleCoins());
    collection->Add(*collection->DoubleJump());
    Frame();
    // The flight pause is selective: it reaches the double jump and leaves the double coins
    // running. The resume below reports both all the same.
    collection->PauseInJetpackMode();
    EXPECT_EQ(events.back(), "Paused DoubleJump");
    EXPECT_FALSE(collection->DoubleCoins()->Paused());
    events.clear();
    collection->Resume();
    EXPECT_EQ(events, (std::vector<std::string>{"Resumed DoubleCoins", "Resumed DoubleJump"}));
}

TEST_F(CharacterModifierCollectionTest, ResetEmptiesTheListWithoutRemovedEventsOrEndings) {
    StartRun();
    collection->Add(*collection->DoubleScoreMultiplier());
    collection->Add(*collection->DoubleCoins());
    Frame();
    Record(UpgradeType::doubleMultiplier)->timeLeft = -1; // would end with its sound at the next step
    events.clear();
    collection->Reset();
    EXPECT_EQ(events, (std::vector<std::string>{"Reset DoubleScoreMultiplier", "Reset DoubleCoins"}));
    EXPECT_TRUE(collection->Modifiers().empty());
    EXPECT_FALSE(DoubleScoreMultiplier::doubleScoreActive());
    // Gives a leftover routine two frames to play its ending or report a removal; the event count
    // must stay at the two resets.
    Frames(2);
    EXPECT_TRUE(hooks.audio.sounds.empty());
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(CharacterModifierCollectionTest, TwoPowerupsFinishingInOneFrameLeaveInListOrder) {
    StartRun();
    collection->Add(*collection->PlusMultiplier());
    collection->Add(*collection->DoubleCoins());
    collection->Add(*collection->DoubleScoreMultiplier());
    Frame();
    // The first two entries of the list expire together. Taking out the first must not make the
    // same step skip its neighbour.
    Record(UpgradeType::plusMultiplier)->timeLeft = -0.5f;
    Record(UpgradeType::doubleCoinsMysteryPowerup)->timeLeft = -0.5f;
    events.clear();
    collection->Update();
    EXPECT_EQ(events, (std::vector<std::string>{"Removed PlusMultiplier", "Removed DoubleCoins"}));
    EXPECT_TRUE(collection->IsActive(*collection->DoubleScoreMultiplier()));
}

TEST_F(CharacterModifierCollectionTest, ExpireSoonLeavesOneSecondOnAllButTheScoreMultiplier) {
    StartRun();
    // The ride needs a board in the inventory; without one the hoverboard row would have no record
    // to check.
    SetHoverboards(1);
    collection->Add(*collection->SuperSneakes());
    collection->Add(*collection->DoubleJump());
    collection->Add(*collection->DoubleCoins());
    collection->Add(*collection->PlusMultiplier());
    collection->Add(*collection->Hoverboard());
    collection->Add(*collection->DoubleScoreMultiplier());
    Frame();
    collection->ExpireSoon();
    struct Case {
        UpgradeType type;
        bool oneSecond;
    };
    const Case cases[] = {
        {UpgradeType::supersneakers, true},
        {UpgradeType::doubleJump, true},
        {UpgradeType::doubleCoinsMysteryPowerup, true},
        {UpgradeType::plusMultiplier, true},
        {UpgradeType::hoverboard, true},
        {UpgradeType::doubleMultiplier, false},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message; "?" stands in for a value without a described name.
        SCOPED_TRACE(boost::describe::enum_to_string(c.type, "?"));
        ASSERT_NE(Record(c.type), nullptr);
        if (c.oneSecond)
            EXPECT_FLOAT_EQ(Record(c.type)->timeLeft, 1.0f);
        else
            EXPECT_GT(Record(c.type)->timeLeft, 9.0f);
    }
}

TEST_F(CharacterModifierCollectionTest, ARoutineThatFailsToStartPassesThroughInOneStep) {
    OnboardingSave::SetIsTutorialCompleted(false); // the board is not allowed before the tutorial
    StartRun();
    SetHoverboards(1);
    collection->Add(*collection->Hoverboard());
    // Being added is reported even for a board that may not start. This single step then removes
    // it, leaving no trigger in the stats and the board still in the inventory.
    collection->Update();
    EXPECT_EQ(events, (std::vector<std::string>{"Added Hoverboard", "Removed Hoverboard"}));
    EXPECT_TRUE(hooks.stats.triggered.empty());
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), 1);
}
