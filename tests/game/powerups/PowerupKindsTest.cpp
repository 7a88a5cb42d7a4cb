/*
 * Runs the timed power-ups through a real collection and checks their duration, ending, pausing,
 * re-pickup and the flags they set elsewhere. A test adds a modifier, steps frames or the
 * collection, and often rewrites the timeLeft of its record to reach an ending without waiting for
 * it. Kinds is the table for the tests that treat five power-ups alike; the other tests cover what
 * is special to the sneakers, the jump, the long magnet and the score flags. Tests that loop over
 * cases restart the fixture for each one, so objects have to be fetched again after SetUp.
 */
#include "support/PowerupTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace runtest;

class PowerupKindsTest : public PowerupFixture {
protected:
    // One row of the table. The modifier is looked up through get and the effect through effectOn
    // at the time of the call, so a row stays usable after the fixture has been restarted.
    struct Kind {
        const char* name;
        UpgradeType type;
        std::function<CharacterModifier*(CharacterModifierCollection&)> get;
        std::function<bool()> effectOn;
        float duration;    // seconds at tier 0
        bool runsAtZero;   // still running in the frame its time left is exactly 0
        const char* sound; // its power-down sound
    };
    // The sound names must match those GiveSounds assigns, since the tests count plays by name.
    std::vector<Kind> Kinds() {
        return {
            {"super sneakers", UpgradeType::supersneakers, [](auto& c) { return c.SuperSneakes(); },
             [this] { return character->IsJumpingHigher() && SuperSneakers::Instance()->isActive(); }, 10.0f, false,
             "sneakers down"},
            {"double jump", UpgradeType::doubleJump, [](auto& c) { return c.DoubleJump(); },
             [this] { return DoubleJump::doubleJumpEnabled && character->IsDoubleJumping(); }, 15.0f, true,
             "jump down"},
            {"double coins", UpgradeType::doubleCoinsMysteryPowerup, [](auto& c) { return c.DoubleCoins(); },
             [] { return DoubleCoins::HasDoubleCoinsModifier; }, 15.0f, true, "coins down"},
            {"double score", UpgradeType::doubleMultiplier, [](auto& c) { return c.DoubleScoreMultiplier(); },
             [] { return DoubleScoreMultiplier::doubleScoreActive(); }, 10.0f, false, "score down"},
            {"plus multiplier", UpgradeType::plusMultiplier, [](auto& c) { return c.PlusMultiplier(); },
             [] { return PlusMultiplier::plusMultiplierEnabled; }, 15.0f, true, "plus down"},
        };
    }
    // Gives each kind a sound of its own, so a count cannot pick up another kind's ending. It
    // writes to the current collection and has to be called again after each SetUp.
    void GiveSounds() {
        collection->SuperSneakes()->powerDownSound = "sneakers down";
        collection->DoubleJump()->powerDownSound = "jump down";
        collection->DoubleCoins()->powerDownSound = "coins down";
        collection->DoubleScoreMultiplier()->powerDownSound = "score down";
        collection->PlusMultiplier()->powerDownSound = "plus down";
    }
};

TEST_F(PowerupKindsTest, EachKindRunsItsDurationAndEndsWithItsSound) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // The framework has already called SetUp before the first pass, so each pass tears down
        // first and then starts afresh; the framework's own TearDown closes the last one.
        TearDown();
        SetUp();
        StartRun();
        GiveSounds();
        CharacterModifier* modifier = kind.get(*collection);
        collection->Add(*modifier);
        Frame();
        EXPECT_TRUE(kind.effectOn());
        // The 1 counts the Frame above. The limit of 2400 frames is 40 s, well past the longest
        // duration of 15 s, so a kind that fails to end shows up as a wrong count. Ten seconds
        // give 600 frames, and fifteen with the extra frame give 901.
        const int frames = 1 + FramesUntilRemoved(*modifier, 60 * 40);
        // One frame more for the kinds that run on at zero.
        EXPECT_NEAR(frames, kind.duration * 60 + (kind.runsAtZero ? 1 : 0), 1.5f);
        EXPECT_FALSE(kind.effectOn());
        EXPECT_EQ(hooks.audio.Count(kind.sound), 1);
    }
}

TEST_F(PowerupKindsTest, AtExactlyZeroSomeKindsRunOnAndAStoppedKindMakesNoSound) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        TearDown();
        SetUp();
        StartRun();
        GiveSounds();
        CharacterModifier* modifier = kind.get(*collection);
        collection->Add(*modifier);
        Frame();
        Record(kind.type)->timeLeft = 0;
        // Steps the collection directly instead of through a whole Frame, so the record is judged
        // right after being set to exactly 0.
        collection->Update();
        EXPECT_EQ(collection->IsActive(*modifier), kind.runsAtZero);
        // A kind that ended at zero has already played its sound once; one that runs on has played
        // nothing yet.
        EXPECT_EQ(hooks.audio.Count(kind.sound), kind.runsAtZero ? 0 : 1);

        // Puts both groups in the same state before the stop: a kind that ended starts again, one
        // that ran on is picked up a second time.
        collection->Add(*modifier);
        collection->Update();
        collection->Stop();
        // Removal is checked after another Update, which lets the collection act on the stop.
        collection->Update();
        EXPECT_FALSE(collection->IsActive(*modifier));
        EXPECT_FALSE(kind.effectOn());
        // The same counts as before the second Add, so being stopped added no sound for either
        // group.
        EXPECT_EQ(hooks.audio.Count(kind.sound), kind.runsAtZero ? 0 : 1);
    }
}

TEST_F(PowerupKindsTest, TheSneakersLastLongerAtHigherUpgradeTiers) {
    struct Case {
        int32_t tier;
        float seconds;
    };
    // Tier 9 expects the same 30 s as tier 6, so raising the tier further must neither lengthen
    // the time nor break the lookup.
    const Case cases[] = {{0, 10.0f}, {3, 15.8f}, {6, 30.0f}, {9, 30.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        TearDown();
        SetUp();
        // The tier goes up one step at a time and before the pickup, since the duration is read
        // from the record as soon as Add returns.
        for (int32_t i = 0; i < c.tier; ++i)
            InventorySave::IncreaseTier(UpgradeType::supersneakers);
        StartRun();
        collection->Add(*collection->SuperSneakes());
        EXPECT_NEAR(Record(UpgradeType::supersneakers)->timeLeft, c.seconds, 1e-4f);
    }
}

TEST_F(PowerupKindsTest, FlightPausesTheJumpPowerupsAndResumeSwitchesThemBackOn) {
    StartRun();
    SuperSneakers* sneakers = collection->SuperSneakes();
    DoubleJump* jump = collection->DoubleJump();
    collection->Add(*sneakers);
    collection->Add(*jump);
    collection->Add(*collection->DoubleCoins());
    Frame();
    // Switched on by hand, so the false expected after the pause proves that the pause switched it
    // off.
    hooks.presentation.doubleJumpers = true;
    collection->PauseInJetpackMode();
    EXPECT_FALSE(character->IsJumpingHigher());
    EXPECT_FALSE(sneakers->isActive());
    EXPECT_TRUE(hooks.presentation.sneakerMesh); // the mesh stays
    EXPECT_FALSE(DoubleJump::doubleJumpEnabled);
    EXPECT_FALSE(character->IsDoubleJumping());
    EXPECT_FALSE(hooks.presentation.doubleJumpers);
    // The coins have nothing to do with jumping and serve as the control: their clock must go on
    // while the sneakers' stands still.
    EXPECT_FALSE(collection->DoubleCoins()->Paused());
    const float sneakersLeft = Record(UpgradeType::supersneakers)->timeLeft;
    const float coinsLeft = Record(UpgradeType::doubleCoinsMysteryPowerup)->timeLeft;
    // Thirty frames are half a second, which the coins lose and the sneakers keep.
    Frames(30);
    EXPECT_FLOAT_EQ(Record(UpgradeType::supersneakers)->timeLeft, sneakersLeft);
    EXPECT_NEAR(Record(UpgradeType::doubleCoinsMysteryPowerup)->timeLeft, coinsLeft - 0.5f, 1e-3f);
    collection->Resume();
    EXPECT_TRUE(character->IsJumpingHigher());
    EXPECT_TRUE(sneakers->isActive());
    EXPECT_TRUE(DoubleJump::doubleJumpEnabled);
    EXPECT_TRUE(hooks.presentation.doubleJumpers);
}

TEST_F(PowerupKindsTest, SneakersPickedUpTwiceStayOnWithoutABreak) {
    StartRun();
    SuperSneakers* sneakers = collection->SuperSneakes();
    int ends = 0;
    // Counts the stop event, which must stay silent through the re-pickup and come once at the
    // real end.
    Connection end = sneakers->SuperSneakerOnStop.Subscribe([&] { ++ends; });
    collection->Add(*sneakers);
    Frames(120);
    const float before = sneakers->timeActiveInARow();
    // 120 frames at 60 a second are 2 s, with two frames of slack for when counting starts.
    EXPECT_NEAR(before, 2.0f, 2.0f / 60);
    // Shorter than the 60 frames that follow, so the sneakers would end in that stretch if the
    // second pickup did not refill the time.
    Record(UpgradeType::supersneakers)->timeLeft = 0.5f;
    collection->Add(*sneakers);
    EXPECT_NEAR(Record(UpgradeType::supersneakers)->timeLeft, 10.0f, 1e-4f);
    Frames(60);
    EXPECT_NEAR(sneakers->timeActiveInARow(), before + 1.0f, 2.0f / 60);
    EXPECT_EQ(ends, 0);
    // Even a stop without an ending has to raise the stop event, reset the time in a row and take
    // the mesh away by the next frame.
    collection->StopWithNoEnding();
    Frame();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(sneakers->timeActiveInARow(), 0.0f);
    EXPECT_FALSE(hooks.presentation.sneakerMesh);
}

TEST_F(PowerupKindsTest, TheLongMagnetStaysOnWhileAnyOfItsUsersNeedsIt) {
    struct Case {
        const char* what;
        Info::Boards::BoardId board;
        bool gliderTheme;
        bool on;
    };
    // The board rides in each case and only the sneakers end, so the result depends on the board
    // alone: the glider board keeps the magnet by its id, the starboard through the Glider theme
    // power, and the ordinary board lets it go.
    const Case cases[] = {
        {"sneakers end on an ordinary board", Info::Boards::BoardId::normal, false, false},
        {"sneakers end while the glider board rides", Info::Boards::BoardId::gliderboard, false, true},
        {"sneakers end while a glider theme rides", Info::Boards::BoardId::starboard, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Board, theme and stock are set before the run starts, so the whole run sees the same
        // board.
        PlayerSave::SetCurrentBoardId(c.board);
        if (c.gliderTheme) hooks.inventory.themePowers = {BoardAbility::Glider};
        SetHoverboards(1);
        StartRun();
        LongMagnet* magnet = collection->Hoverboard()->GetComponent<LongMagnet>();
        ASSERT_NE(character->CoinMagnetLongCollider.get(), nullptr);
        auto& trigger = *character->CoinMagnetLongCollider;
        // Heard once from the start, so switching the suction subscribes nothing in a run.
        EXPECT_EQ(trigger.TriggerEnter.SubscriberCount(), 1u);
        collection->Add(*collection->Hoverboard());
        collection->Add(*collection->SuperSneakes());
        Frame();
        EXPECT_TRUE(magnet->LongMagnetSuction().Value());
        EXPECT_TRUE(trigger.Collider()->enabled());
        // A negative time ends every kind, also those that run on at exactly 0.
        Record(UpgradeType::supersneakers)->timeLeft = -1;
        Frame();
        // The suction value and the collider must agree, as one without the other would leave the
        // magnet half on.
        EXPECT_EQ(magnet->LongMagnetSuction().Value(), c.on);
        EXPECT_EQ(trigger.Collider()->enabled(), c.on);
        EXPECT_EQ(trigger.TriggerEnter.SubscriberCount(), 1u);
    }
}

TEST_F(PowerupKindsTest, TheScoreFlagsTellTheScoreOnlyWhenTheyChange) {
    StartRun();
    const int start = hooks.stats.multiplierChanges;
    // The flag is already false, so setting it again must not reach the score.
    DoubleScoreMultiplier::SetDoubleScoreActive(false);
    EXPECT_EQ(hooks.stats.multiplierChanges, start);
    collection->Add(*collection->DoubleScoreMultiplier());
    collection->Add(*collection->PlusMultiplier());
    Frame();
    EXPECT_TRUE(DoubleScoreMultiplier::doubleScoreActive());
    EXPECT_TRUE(PlusMultiplier::plusMultiplierEnabled);
    // One notice for each of the two flags.
    EXPECT_EQ(hooks.stats.multiplierChanges, start + 2);
    DoubleScoreMultiplier::SetDoubleScoreActive(true);
    EXPECT_EQ(hooks.stats.multiplierChanges, start + 2);
    // A re-pickup of the plus multiplier switches it off quietly and on again with a notice.
    collection->Add(*collection->PlusMultiplier());
    // Off as soon as Add returns, before any frame has run; the next Frame switches it on and
    // brings the third notice.
    EXPECT_FALSE(PlusMultiplier::plusMultiplierEnabled);
    EXPECT_EQ(hooks.stats.multiplierChanges, start + 2);
    Frame();
    EXPECT_EQ(hooks.stats.multiplierChanges, start + 3);
    EXPECT_EQ(hooks.ui.messages.size(), 2u);
    collection->Stop();
    Frame();
    // Both flags go off, one notice each, which takes the count from 3 to 5.
    EXPECT_EQ(hooks.stats.multiplierChanges, start + 5);
    EXPECT_TRUE(log.Has("ui.ResetMultiplierLabel"));
}
