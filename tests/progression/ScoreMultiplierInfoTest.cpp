/*
 * Pins down how the score multiplier is composed: the mission set gives a raw value, run bonuses
 * add to it, and double score then doubles the sum. The mission set comes from PlayerSave, the
 * character day and booster flags from GameStats, and the two power-ups from a RunPowerupsScene. A
 * power-up takes effect only once the collection has been updated after it was added, so tests
 * call Update between Add and the check. The last tests cover the change event, including what a
 * listener reads while it is being raised.
 */
#include "RunBonusesFixture.h"

#include "game/hooks/RunStats.h"
#include "game/powerups/DoubleScoreMultiplier.h"
#include "game/powerups/PlusMultiplier.h"
#include "progression/ScoreMultiplierInfo.h"
#include "storage/save/facades/PlayerSave.h"
#include "support/RunTestSupport.h"

namespace {

class ScoreMultiplierInfoTest : public RunTest {};

TEST_F(ScoreMultiplierInfoTest, TheRawMultiplierFollowsTheMissionSet) {
    struct Case {
        int32_t missionSet;
        int32_t raw;
    };
    // The raw value is the set number plus one, held between 1 and 30: set 28 gives 29, set 29
    // gives 30 and set 45 still gives 30. The INT32_MAX row fails if one is added before the upper
    // limit is applied, since the sum would overflow.
    for (Case c : {Case{-1, 1}, Case{0, 1}, Case{1, 2}, Case{11, 12}, Case{28, 29}, Case{29, 30}, Case{45, 30},
                   Case{INT32_MAX, 30}, Case{INT32_MIN, 1}}) {
        PlayerSave::SetCurrentMissionSet(c.missionSet);
        EXPECT_EQ(ScoreMultiplierInfo::rawMultiplier(), c.raw) << c.missionSet;
        EXPECT_EQ(ScoreMultiplierInfo::scoreMultiplier(), c.raw) << c.missionSet;
    }
}

TEST_F(ScoreMultiplierInfoTest, BonusesAddToTheRawMultiplierBeforeDoubling) {
    struct Case {
        const char* what;
        bool characterDay;
        bool booster;
        int32_t boosterTier;
        bool plus;
        bool doubled;
        int32_t expected;
    };
    // Set 11 gives 12. Character day adds 5, booster tiers 1, 2 and 3 add 5, 6 and 7, and a tier
    // outside that range counts as tier 1. The plus multiplier adds 10, and doubling comes last:
    // (12 + 5 + 7 + 10) * 2 = 68. The first row shows that a tier without an active booster adds
    // nothing.
    const Case cases[] = {
        {"none", false, false, 3, false, false, 12},          {"character day", true, false, 1, false, false, 17},
        {"booster tier 1", false, true, 1, false, false, 17}, {"booster tier 2", false, true, 2, false, false, 18},
        {"booster tier 3", false, true, 3, false, false, 19}, {"booster tier 0", false, true, 0, false, false, 17},
        {"booster tier 9", false, true, 9, false, false, 17}, {"plus multiplier", false, false, 1, true, false, 22},
        {"double score", false, false, 1, false, true, 24},   {"everything", true, true, 3, true, true, 68},
    };
    PlayerSave::SetCurrentMissionSet(11);
    // The plus multiplier and the double score are the run's own power-ups.
    runtest::RunPowerupsScene scene;
    CharacterModifierCollection& powerups = scene.Powerups();
    for (const Case& c : cases) {
        Stats().SetCharacterDayEventActivated(c.characterDay);
        Stats().SetScoreBoosterActivated(c.booster);
        Stats().SetScoreBoosterTier(c.boosterTier);
        // The rows share one scene, so the previous row's power-ups have to go first: a plus
        // multiplier left on would turn the 24 of the double score row into 44.
        powerups.Reset();
        if (c.plus) powerups.Add(*powerups.PlusMultiplier());
        if (c.doubled) powerups.Add(*powerups.DoubleScoreMultiplier());
        powerups.Update(); // their first steps switch them on
        EXPECT_EQ(ScoreMultiplierInfo::scoreMultiplier(), c.expected) << c.what;
    }
}

TEST_F(ScoreMultiplierInfoTest, ANewGameDropsTheBoosterAndWithoutARunNoPowerupCounts) {
    PlayerSave::SetCurrentMissionSet(4);
    Stats().SetScoreBoosterActivated(true);
    Stats().SetScoreBoosterTier(2);
    // Set 4 gives 5 and a tier 2 booster adds 6.
    EXPECT_EQ(ScoreMultiplierInfo::scoreMultiplier(), 11);
    Stats().ResetGame();
    EXPECT_EQ(ScoreMultiplierInfo::scoreMultiplier(), 5);
    {
        // The inner block ends the scene before the last check, which then reads the multiplier
        // with no run present.
        runtest::RunPowerupsScene scene;
        scene.Powerups().Add(*scene.Powerups().DoubleScoreMultiplier());
        EXPECT_EQ(ScoreMultiplierInfo::scoreMultiplier(), 5) << "added, not yet begun";
        scene.Powerups().Update();
        EXPECT_EQ(ScoreMultiplierInfo::scoreMultiplier(), 10);
    }
    EXPECT_EQ(ScoreMultiplierInfo::scoreMultiplier(), 5) << "the scene and its power-ups are gone";
}

// The change a power-up's ending announces is read while the power-up is still in
// the active list: what is read then must already leave it out.
TEST_F(ScoreMultiplierInfoTest, ThePowerupsEndingAnnouncesTheMultiplierWithoutIt) {
    struct Case {
        const char* what;
        CharacterModifier* (*kind)(CharacterModifierCollection&);
        int32_t on;
    };
    const Case cases[] = {
        {"double score", [](CharacterModifierCollection& c) -> CharacterModifier* { return c.DoubleScoreMultiplier(); },
         24},
        {"plus multiplier", [](CharacterModifierCollection& c) -> CharacterModifier* { return c.PlusMultiplier(); },
         22},
    };
    PlayerSave::SetCurrentMissionSet(11);
    RunStats::Install(&Stats());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runtest::RunPowerupsScene scene;
        CharacterModifierCollection& powerups = scene.Powerups();
        std::vector<int32_t> announced;
        // The handler reads the multiplier inside the event, not afterwards, so the list holds
        // what a listener sees at that moment.
        Connection changed = ScoreMultiplierInfo::onScoreMultiplierChanged.Subscribe(
            [&] { announced.push_back(ScoreMultiplierInfo::scoreMultiplier()); });
        CharacterModifier* modifier = c.kind(powerups);
        powerups.Add(*modifier);
        powerups.Update();
        ASSERT_NE(modifier->Powerup(), nullptr);
        // A negative time left makes the next Update end the power-up.
        modifier->Powerup()->timeLeft = -1;
        powerups.Update();
        EXPECT_FALSE(powerups.IsActive(*modifier));
        // Exactly two announcements are allowed: the raised value at the start, 12 * 2 = 24 or 12
        // + 10 = 22, and the plain 12 at the end.
        EXPECT_EQ(announced, (std::vector<int32_t>{c.on, 12}));
    }
    RunStats::Remove(&Stats());
}

TEST_F(ScoreMultiplierInfoTest, TheTriggerRaisesTheChangeEvent) {
    ScoreMultiplierInfo::TriggerOnScoreMultiplierChanged(); // no subscriber: nothing happens
    int raised = 0;
    Connection c = ScoreMultiplierInfo::onScoreMultiplierChanged.Subscribe([&] { ++raised; });
    ScoreMultiplierInfo::TriggerOnScoreMultiplierChanged();
    EXPECT_EQ(raised, 1);
}

} // namespace
