/*
 * Checks upgrade durations, the count of upgrade tiers and the trophy statistics against the
 * player's save. Tests write tiers straight into the saved inventory and then ask PlayerUpgrades.
 * Run code asks RunUpgrades instead, which passes on these values only after InstallForRun.
 */
#include "RunBonusesFixture.h"

#include "game/hooks/RunUpgrades.h"
#include "progression/PlayerTrophies.h"
#include "progression/PlayerUpgrades.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "support/RunTestSupport.h"

namespace {

using T = UpgradeType;

class PlayerUpgradesTest : public RunTest {
protected:
    // Writes to the save directly, with no purchase and no range check, so a tier above the last
    // one can be tried as well.
    static void SetTier(UpgradeType type, int32_t tier) { InventorySave::upgrades()[type] = tier; }
};

TEST_F(PlayerUpgradesTest, DurationsFollowThePlayersTier) {
    struct Case {
        T type;
        int32_t tier;
        float duration;
        float next;
        bool completed;
    };
    // Jetpack shows the edge: tier 5 lasts 19 with 25 to come, tier 6 is the last, and tier 9 is
    // treated like 6. At the last tier the next duration equals the current one. Types such as
    // hoverboard count as completed already at tier 0.
    const Case cases[] = {
        {T::jetpack, 0, 8.0f, 9.0f, false},         {T::jetpack, 5, 19.0f, 25.0f, false},
        {T::jetpack, 6, 25.0f, 25.0f, true},        {T::jetpack, 9, 25.0f, 25.0f, true},
        {T::supersneakers, 2, 13.4f, 15.8f, false}, {T::doubleMultiplier, 6, 30.0f, 30.0f, true},
        {T::hoverboard, 0, 30.0f, 30.0f, true},     {T::doubleJump, 0, 15.0f, 15.0f, true},
        {T::pogostick, 0, 0.0f, 0.0f, true},        {T::scorebooster, 0, 0.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SetTier(c.type, c.tier);
        SCOPED_TRACE(static_cast<int32_t>(c.type));
        EXPECT_EQ(PlayerUpgrades::GetUpgradeDuration(c.type), c.duration) << c.tier;
        EXPECT_EQ(PlayerUpgrades::GetNextUpgradeDuration(c.type), c.next) << c.tier;
        EXPECT_EQ(PlayerUpgrades::IsCompleted(c.type), c.completed) << c.tier;
    }
}

TEST_F(PlayerUpgradesTest, TheRunsFlightsReadThePlayersDurationsOnceInstalled) {
    SetTier(T::jetpack, 5);
    // Before the install a run reads 0 even though tier 5 is saved.
    EXPECT_EQ(RunUpgrades::GetUpgradeDuration(T::jetpack), 0.0f);
    PlayerUpgrades::InstallForRun();
    EXPECT_EQ(RunUpgrades::GetUpgradeDuration(T::jetpack), 19.0f);
    EXPECT_EQ(RunUpgrades::GetUpgradeDuration(T::headstart2000), 6.0f);
    EXPECT_EQ(RunUpgrades::GetUpgradeDuration(T::pogostick), 0.0f);
    // The hook is shared, so it is taken out again to keep later tests from reading these
    // durations.
    RunUpgrades::Remove(RunUpgrades::instance());
}

TEST_F(PlayerUpgradesTest, AHoverboardFromAMysteryPowerupLastsItsOwnTime) {
    EXPECT_EQ(PlayerUpgrades::GetUpgradeDuration(T::hoverboard), 30.0f);
    runtest::RunPowerupsScene scene;
    // A scene alone changes nothing; the shorter time needs the hoverboard's reward flag, and it
    // leaves other types such as jetpack alone.
    EXPECT_EQ(PlayerUpgrades::GetUpgradeDuration(T::hoverboard), 30.0f);
    scene.Powerups().Hoverboard()->SetIsARewardFromMysteryPowerup(true);
    EXPECT_EQ(PlayerUpgrades::GetUpgradeDuration(T::hoverboard), 15.0f);
    EXPECT_EQ(PlayerUpgrades::GetUpgradeDuration(T::jetpack), 8.0f);
}

TEST_F(PlayerUpgradesTest, UpgradeTiersAreCountedOverThePermanentUpgrades) {
    EXPECT_EQ(PlayerUpgrades::CountUpgradeTiers(), 0);
    SetTier(T::jetpack, 2);
    SetTier(T::coinmagnet, 6);
    SetTier(T::mysteryPowerup, 4); // not a permanent upgrade
    // A type with no entry counts as zero tiers, so the sum is 2 + 6 = 8, with the mystery
    // powerup's 4 left out.
    InventorySave::upgrades().erase(T::doubleMultiplier);
    EXPECT_EQ(PlayerUpgrades::CountUpgradeTiers(), 8);
}

TEST_F(PlayerUpgradesTest, AFoundTrophyCountsTowardItsStatistic) {
    using Trophy = Info::Trophies::Trophy;
    std::vector<std::pair<Stat, int32_t>> changes;
    // The signal carries the new total and not the step, so the second headphones trophy reports
    // 2.
    Connection c = PlayerSave::statChanged.Subscribe([&](Stat s, int32_t v) { changes.emplace_back(s, v); });
    PlayerTrophies::OldTrophySpawned(Trophy::headphones);
    PlayerTrophies::OldTrophySpawned(Trophy::headphones);
    // This value belongs to no statistic: it raises no signal and does not end up under NotSet
    // either.
    PlayerTrophies::OldTrophySpawned(static_cast<Trophy>(8));
    EXPECT_EQ(PlayerSave::GetStatValue(Stat::Headphones), 2);
    EXPECT_EQ(changes, (std::vector<std::pair<Stat, int32_t>>{{Stat::Headphones, 1}, {Stat::Headphones, 2}}));
    EXPECT_EQ(PlayerSave::GetStatValue(Stat::NotSet), 0);
}

} // namespace
