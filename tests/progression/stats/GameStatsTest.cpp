/*
 * Exercises the GameStats singleton: counters per game and per run, coin and score multipliers,
 * and the entries of active power-ups, together with the saved statistics and stumble reports next
 * to it. Many tests choose a mission set with OnSet, feed events into Stats() and read the mission
 * progress that results. The singleton outlives a single test, so those that need clean totals
 * call ResetGame first, after choosing the set. Missions counted within a run also need
 * SetInRun(true) before the events.
 */
#include "progression/MissionsFixture.h"

#include <memory>
#include <vector>

#include "game/powerups/DoubleCoins.h"
#include "progression/PlayerUpgrades.h"
#include "progression/stats/CharacterStats.h"
#include "progression/stats/StatTools.h"
#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/UserSave.h"
#include "support/RunTestSupport.h"

namespace {

GameStats& Stats() {
    return GameStats::Instance();
}

} // namespace

TEST_F(MissionsTest, GameCountersSpanTheRevivesAndRunCountersOnlyTheLastRun) {
    Stats().ResetGame();
    Stats().CoinsCollectedIncrement(5);
    Stats().JetpackPickupsCollectedIncrement();
    // The second argument tells whether the power-up came from a mystery box; such triggers are
    // counted a second time in the mystery activation count.
    Stats().TriggerPowerup(UpgradeType::coinmagnet, false);
    PickupSpawns::OnPickupSpawned.Invoke(PickupType::Key);
    // Clears the run counters and keeps the game totals, so the five coins so far remain in the
    // game's sum.
    Stats().ResetRun(); // first revive
    Stats().CoinsCollectedIncrement(3);
    Stats().KeyPickupsCollectedIncrement();
    Stats().TriggerPowerup(UpgradeType::coinmagnet, true);
    Stats().ResetRun(); // second revive
    Stats().CoinsCollectedIncrement(2);
    Stats().StumbleCountIncrement();
    Stats().TriggerPowerup(UpgradeType::supersneakers, true);
    PickupSpawns::OnPickupSpawned.Invoke(PickupType::Key);
    PickupSpawns::OnPickupSpawned.Invoke(PickupType::Key);

    // 5 + 3 + 2 over the three stretches, while the run counter holds just the last 2.
    EXPECT_EQ(Stats().CoinsCollected(), 10);
    EXPECT_EQ(Stats().CoinsCollectedRun(), 2);
    EXPECT_EQ(Stats().JetpackPickupsCollected(), 1);
    EXPECT_EQ(Stats().JetpackPickupsCollectedRun(), 0);
    EXPECT_EQ(Stats().KeyPickupsCollected(), 1);
    EXPECT_EQ(Stats().KeyPickupsCollectedRun(), 0);
    EXPECT_EQ(Stats().Stumbles(), 1);
    EXPECT_EQ(Stats().StumblesRun(), 1);
    // The magnet was triggered twice, but both times before the last reset.
    EXPECT_EQ(Stats().GetPowerupActivationCountLastRun(UpgradeType::coinmagnet), 0);
    EXPECT_EQ(Stats().GetPowerupActivationCountLastRun(UpgradeType::supersneakers), 1);
    EXPECT_EQ(Stats().GetMysteryPowerupActivationCountLastRun(UpgradeType::supersneakers), 1);
    // Three keys spawned in the game, one of them before the first revive.
    EXPECT_EQ(Stats().GetPickupCountSpawnedLastRun(PickupType::Key), 2);
    EXPECT_EQ(Stats().GetPickupCountSpawnedLastRun(PickupType::JetPack), 0);

    Stats().ResetGame();
    EXPECT_EQ(Stats().CoinsCollected(), 0);
    EXPECT_EQ(Stats().JetpackPickupsCollected(), 0);
    EXPECT_EQ(Stats().Stumbles(), 0);
}

TEST_F(MissionsTest, CoinsWithTheDoubleCoinsUpgradeCountTwiceTheirNumber) {
    OnSet(0); // slot 0: EarnCoin 500
    UserSave::SetHasDoubleCoinsUpgrade(true);
    Stats().ResetGame();
    // Taken as a baseline because the unrewarded coins live in the save and are compared by
    // difference.
    const int32_t unrewarded = InventorySave::unrewardedCoins();
    std::vector<int32_t> increases;
    int changes = 0;
    Connection a = Stats().OnCoinsIncreased.Subscribe([&](int32_t n) { increases.push_back(n); });
    Connection b = Stats().OnCoinsChanged.Subscribe([&] { ++changes; });
    for (int coin = 0; coin < 10; ++coin) {
        // The caller applies the multiplier: one coin picked up is passed on as 2, while the raw
        // counter goes up by 1.
        Stats().CoinsCollectedIncrement(Stats().CoinMultiplier());
        Stats().CoinsCollectedRawIncrement();
    }
    EXPECT_EQ(Stats().CoinsCollected(), 20);
    EXPECT_EQ(Stats().CoinsCollectedRaw(), 10);
    EXPECT_EQ(increases, std::vector<int32_t>(10, 2));
    EXPECT_EQ(changes, 10);
    EXPECT_EQ(InventorySave::unrewardedCoins() - unrewarded, 20);
    // The EarnCoin mission counts the doubled coins, not the ten picked up.
    EXPECT_EQ(Progress(0), 20);

    // Zero and negative amounts are ignored: they neither lower the total nor raise an event.
    Stats().CoinsCollectedIncrement(0);
    Stats().CoinsCollectedIncrement(-3);
    EXPECT_EQ(Stats().CoinsCollected(), 20);
    EXPECT_EQ(changes, 10);
}

// A coin pays twice only while the double-coins effect is on: from the power-up's
// first step, off at once when a re-pickup resets it, on again at the next step.
TEST_F(MissionsTest, ACoinPaysTwiceOnlyWhileTheDoubleCoinsEffectIsOn) {
    struct Case {
        bool upgrade;
        // The multiplier while the effect is off. The upgrade and the effect multiply, so with
        // both a coin counts 2 * 2 = 4.
        int32_t single;
    };
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.upgrade ? "with the upgrade" : "without the upgrade");
        UserSave::SetHasDoubleCoinsUpgrade(c.upgrade);
        // Built anew for each case, so the second one does not start with the effect still running
        // from the first.
        runtest::RunPowerupsScene scene;
        CharacterModifierCollection& powerups = scene.Powerups();
        // A reference to the scene's own power-up: adding the same object a second time is what
        // makes the later Add a re-pickup.
        DoubleCoins& coins = *powerups.DoubleCoins();
        powerups.Add(coins);
        EXPECT_EQ(Stats().CoinMultiplier(), c.single) << "added, not yet begun";
        powerups.Update();
        EXPECT_EQ(Stats().CoinMultiplier(), 2 * c.single);
        powerups.Add(coins);
        EXPECT_EQ(Stats().CoinMultiplier(), c.single) << "reset by the re-pickup";
        powerups.Update();
        EXPECT_EQ(Stats().CoinMultiplier(), 2 * c.single);
    }
}

TEST_F(MissionsTest, ResettingAGameRaisesTheCoinEventOnlyWhenCoinsWereCounted) {
    int coins = 0;
    int rolls = 0;
    Connection a = Stats().OnCoinsChanged.Subscribe([&] { ++coins; });
    Connection b = Stats().OnRollsChanged.Subscribe([&] { ++rolls; });
    Stats().ResetGame();
    // Assumes that no coins have been counted when the test starts. The roll event, in contrast,
    // is raised by the reset regardless.
    EXPECT_EQ(coins, 0);
    EXPECT_EQ(rolls, 1);
}

TEST_F(MissionsTest, EveryFifthCompletedRunMakesAtMostOneGuidelineDue) {
    OnboardingSave::SetNumberOfRunsSinceLastGuideline(3);
    // A negative value switches this counter off: it is still -1 after two completed runs, while
    // the overall run count goes up by 2.
    PlayerSave::SetRunsCompletedInCurrentMissionsSet(-1);
    const int32_t runs = PlayerSave::completedRunCount();
    Stats().RunCompleted(); // the fourth
    EXPECT_EQ(OnboardingSave::numberOfRunsSinceLastGuideline(), 4);
    EXPECT_FALSE(OnboardingSave::shouldShowHoverboardPopup());
    EXPECT_FALSE(OnboardingSave::shouldShowFacebookPopup());

    Stats().RunCompleted(); // the fifth: no board used yet
    // The fifth run starts the count over in the same step that makes a guideline due.
    EXPECT_EQ(OnboardingSave::numberOfRunsSinceLastGuideline(), 0);
    EXPECT_TRUE(OnboardingSave::shouldShowHoverboardPopup());
    EXPECT_FALSE(OnboardingSave::shouldShowFacebookPopup());
    EXPECT_EQ(PlayerSave::completedRunCount(), runs + 2);
    EXPECT_EQ(PlayerSave::runsCompletedInCurrentMissionsSet(), -1);

    // Board guideline shown: next in line is the social login.
    OnboardingSave::SetHasShownHoverboardPopup(true);
    // Puts the count one short again, so that a single completed run reaches the fifth.
    OnboardingSave::SetNumberOfRunsSinceLastGuideline(4);
    Stats().RunCompleted();
    EXPECT_TRUE(OnboardingSave::shouldShowFacebookPopup());
    // At most one guideline per round: the mission intro has to wait although the board's turn is
    // over.
    EXPECT_FALSE(OnboardingSave::shouldShowMissionIntroPopup());
}

TEST_F(MissionsTest, OneOfEachPowerUpCountsEachKindOncePerGameWhileSuchAMissionIsOpen) {
    OnSet(33); // slot 0: OneOfEachPowerup 5, counted in a run
    Missions().SetInRun(true);
    Stats().ResetGame();
    // The second jetpack of the same game adds nothing; the magnet is a new kind, which gives 2.
    Stats().JetpackPickupsCollectedIncrement();
    Stats().JetpackPickupsCollectedIncrement();
    Stats().CoinMagnetPickupsCollectedIncrement();
    EXPECT_EQ(Missions().GetMissionInfo(0).progress, 2);
    // Clears the marks of the kinds already seen but not the mission's progress, so a jetpack
    // counts again and leads to 3.
    Stats().ResetGame();
    Stats().JetpackPickupsCollectedIncrement();
    EXPECT_EQ(Missions().GetMissionInfo(0).progress, 3);

    OnSet(0); // no such mission: the pickup leaves its entry unmarked
    Stats().ResetGame();
    Stats().JetpackPickupsCollectedIncrement();
    EXPECT_FALSE(Stats().MissionEachPowerupPickupStatus().at(UpgradeType::jetpack));
}

TEST_F(MissionsTest, AScoreStepPaysTheDistanceAndUpToFourPendingUnitsTimesTheMultiplier) {
    OnSet(2); // raw multiplier 3
    Stats().ResetGame();
    int changed = 0;
    Connection c = Stats().OnScoreChanged.Subscribe([&] { ++changed; });
    // 100 metres times the multiplier of 3 gives 300.
    Stats().SetMetersInCurrentGame(100.0f);
    Stats().CalculateScore();
    ASSERT_EQ(Stats().Score(), 300);
    // Of these 6 units a step pays at most 4. The next one earns (2 metres + 4 units) * 3 = 18,
    // which leads to 318 and leaves 2 units pending.
    Stats().IncreaseAmountNeededToAdjustScoreBy(6);
    Stats().SetMetersInCurrentGame(102.0f);
    Stats().CalculateScore();
    EXPECT_EQ(Stats().Score(), 318);
    // Asking for 0 takes nothing, so the two units stay pending.
    EXPECT_EQ(Stats().ConsumeAmountNeededToAdjustScoreBy(0), 0);
    Stats().CalculateScore(); // no distance gained: nothing paid, no event
    EXPECT_EQ(Stats().Score(), 318);
    EXPECT_EQ(changed, 2);
    // (1 metre + the 2 units left) * 3 = 9, which leads to 327. The step without distance in
    // between must not have used up those units.
    Stats().SetMetersInCurrentGame(103.0f);
    Stats().CalculateScore();
    EXPECT_EQ(Stats().Score(), 327);
    // Returns what it could take, not what was asked for.
    EXPECT_EQ(Stats().ConsumeAmountNeededToAdjustScoreBy(5), 0) << "nothing is left pending";
}

TEST_F(MissionsTest, PickupsScoreThirtyTimesTheMultiplierByKind) {
    struct Case {
        UpgradeType type;
        int32_t points;
    };
    // With a multiplier of 1 the score equals the base points of the pickup.
    OnSet(0); // multiplier 1
    for (const Case c :
         {Case{UpgradeType::mysterybox, 30}, Case{UpgradeType::letters, 30}, Case{UpgradeType::jetpack, 30},
          Case{UpgradeType::coinmagnet, 30}, Case{UpgradeType::saveMeToken, 0}, Case{UpgradeType::hoverboard, 0},
          Case{UpgradeType::pogostick, 0}}) {
        // Starts the score at 0 for each kind, so the points do not add up across the cases.
        Stats().ResetGame();
        Stats().AddScoreForPickup(c.type);
        EXPECT_EQ(Stats().Score(), c.points) << static_cast<int>(c.type);
    }
}

TEST_F(MissionsTest, ScoreWithoutPowerUpsCountsWhileOnlyABoardIsActive) {
    OnSet(44); // slot 2: NoPowerUpsWithoutScore, multiplier 30
    Missions().SetInRun(true);
    Stats().ResetGame();
    Stats().TriggerPowerup(UpgradeType::hoverboard, false);
    Stats().SetMetersInCurrentGame(10.0f);
    Stats().CalculateScore();
    // 10 metres times 30: the active board does not stop the mission from counting.
    EXPECT_EQ(Missions().GetMissionInfo(2).progress, 300);
    Stats().TriggerPowerup(UpgradeType::coinmagnet, false);
    // Another 10 metres are scored, but with the magnet active the mission stays at 300.
    Stats().SetMetersInCurrentGame(20.0f);
    Stats().CalculateScore();
    EXPECT_EQ(Missions().GetMissionInfo(2).progress, 300);
}

TEST_F(MissionsTest, TheActivePowerUpCountLeavesTheBoardOut) {
    OnSet(30); // slot 0: ActivePowerups 3
    Stats().ResetGame();
    Stats().TriggerPowerup(UpgradeType::hoverboard, false);
    Stats().TriggerPowerup(UpgradeType::coinmagnet, false);
    // Two power-ups are active, but the mission counts only the magnet. GetActivePowerups below
    // does include the board.
    EXPECT_EQ(Progress(0), 1);
    Stats().TriggerPowerup(UpgradeType::coinmagnet, false);
    EXPECT_EQ(Progress(0), 1) << "a restart replaces the entry";
    EXPECT_EQ(Stats().GetActivePowerups().size(), 2u);
    // Restarting replaces the active entry, yet both triggers count as activations.
    EXPECT_EQ(Stats().GetPowerupActivationCountLastRun(UpgradeType::coinmagnet), 2);
}

TEST_F(MissionsTest, StatisticsRaiseTheirChangeEventOnlyForAChangedValue) {
    std::vector<std::pair<Stat, int32_t>> events;
    Connection c = PlayerSave::statChanged.Subscribe([&](Stat s, int32_t v) { events.emplace_back(s, v); });
    StatTools::SetValue(Stat::KeysCollected, 5);
    StatTools::IncrementValue(Stat::KeysCollected);
    StatTools::IncrementValue(Stat::KeysCollected);
    // The value is already 7 after two increments from 5, so this raises no event; neither does
    // adding 0 further down.
    StatTools::SetValue(Stat::KeysCollected, 7);
    StatTools::SetValue(Stat::CoinsFriends, 1000);
    StatTools::AddValue(Stat::CoinsFriends, 300);
    StatTools::AddValue(Stat::CoinsFriends, 0);
    EXPECT_EQ(events, (std::vector<std::pair<Stat, int32_t>>{{Stat::KeysCollected, 5},
                                                             {Stat::KeysCollected, 6},
                                                             {Stat::KeysCollected, 7},
                                                             {Stat::CoinsFriends, 1000},
                                                             {Stat::CoinsFriends, 1300}}));
    // Shortens the stored list so that the next statistic lies past its end. Reading it must give
    // 0 and grow the list back to 38 entries without touching those already there.
    PlayerSave::editCloud().statValues.resize(30);
    EXPECT_EQ(StatTools::GetValue(Stat::VideoAdsWatchedForKeys), 0);
    EXPECT_EQ(PlayerSave::cloud().statValues.size(), 38u);
    EXPECT_EQ(StatTools::GetValue(Stat::KeysCollected), 7);
}

TEST_F(MissionsTest, StumblesReportTheFirstMatchingBumpOfTheColliderName) {
    struct Case {
        const char* collider;
        int32_t set; // a set with a mission of the expected bump in slot 0 or 2
        int32_t slot;
    };
    // Some names fit more than one bump, and the order of the checks decides:
    // "ramp_side_blocker_jump" contains "blocker_jump" like the bush blocker, but counts for the
    // same mission as "pole".
    const Case cases[] = {
        {"lightSignal_bush", 14, 2},
        {"bush_blocker_jump", 36, 0},
        {"powerbox", 36, 0},
        {"ramp_side_blocker_jump", 7, 0},
        {"blocker_roll_01", 20, 0},
        {"blocker_standard", 20, 0},
        {"pole", 7, 0},
    };
    for (const Case& c : cases) {
        // Choosing the set again also starts its progress over, which the expected 1 relies on
        // where two rows use the same set.
        OnSet(c.set);
        Missions().SetInRun(true); // the train bump of set 7 counts in a run
        CharacterStats::ReportStumble(c.collider);
        EXPECT_EQ(Missions().GetMissionInfo(c.slot).progress, 1) << c.collider;
        Missions().SetInRun(false);
    }
}

TEST_F(MissionsTest, ABrokenBoardStaysThroughItsBreakEffectAndCoolDownThenIsReset) {
    OnboardingSave::SetIsTutorialCompleted(true);
    runtest::RunPowerupsScene scene;
    Hoverboard& runBoard = *scene.Powerups().Hoverboard();
    // Part of the time the board's entry outlives its end: with 1 second here the entry goes at -6
    // s, which leaves 5 seconds for the cool-down.
    runBoard.WaitForParticlesDelay = 1.0f;
    // A reset makes the board allowed again: until then it is not.
    runBoard.SetIsAllowed(false);
    Stats().ResetGame();
    std::shared_ptr<ActivePowerup> board = Stats().TriggerPowerup(UpgradeType::hoverboard, false);
    std::shared_ptr<ActivePowerup> sneakers = Stats().TriggerPowerup(UpgradeType::supersneakers, false);
    sneakers->Paused = true;
    const float sneakersLeft = sneakers->timeLeft;
    // The entry is not dropped here: its time runs on below zero from 0, and the steps below count
    // on that.
    Stats().RemoveHoverBoardPowerup();
    board->Paused = true; // a paused board still cools down
    // 11 steps of 0.5 make 5.5 seconds, one step short of the end. Halves are exact in binary, so
    // the limit is hit without rounding.
    for (int step = 0; step < 11; ++step)
        Stats().UpdatePowerupTimes(0.5f);
    EXPECT_TRUE(Stats().IsPowerupActive(UpgradeType::hoverboard)) << "at -5.5 s";
    EXPECT_FALSE(runBoard.IsAllowed()) << "not reset yet";
    Stats().UpdatePowerupTimes(0.5f);
    EXPECT_FALSE(Stats().IsPowerupActive(UpgradeType::hoverboard)) << "at -6 s";
    EXPECT_TRUE(runBoard.IsAllowed()) << "the run's board is reset";
    EXPECT_EQ(sneakers->timeLeft, sneakersLeft) << "paused by its power-up";

    Stats().SetIsPausedPowerups(true);
    // Unpaused on its own, so the global pause is the one thing left that can hold its timer.
    sneakers->Paused = false;
    Stats().UpdatePowerupTimes(0.5f);
    EXPECT_EQ(sneakers->timeLeft, sneakersLeft) << "every timer stands still after a death";
}

// Ended entries are reused by later triggers: never one a power-up still holds, and never with its old state.
TEST_F(MissionsTest, APowerUpsEndedEntryIsReusedOnlyOnceNothingHoldsIt) {
    Stats().ResetGame();
    std::shared_ptr<ActivePowerup> held = Stats().TriggerPowerup(UpgradeType::coinmagnet, false);
    // Values that a fresh entry would not have, so a reuse while it is still held would show up
    // below.
    held->timeLeft = 1.0f;
    held->Paused = true;
    // The returned pointer is dropped at once, so after ClearPowerups nothing holds this entry and
    // it is free for reuse, unlike the magnet's.
    Stats().TriggerPowerup(UpgradeType::supersneakers, false)->timeLeft = 1.0f;
    Stats().ClearPowerups();
    std::shared_ptr<ActivePowerup> next = Stats().TriggerPowerup(UpgradeType::doubleMultiplier, false);
    EXPECT_NE(next.get(), held.get());
    EXPECT_EQ(held->type, UpgradeType::coinmagnet) << "the holder's entry keeps its own state";
    EXPECT_EQ(held->timeLeft, 1.0f);

    // The holder lets go, the running one ends: both entries are free.
    ActivePowerup* const released = held.get();
    held.reset();
    // A time below zero with an update of 0 seconds ends the entry without letting time pass. The
    // local pointer must go as well before the entry counts as free.
    next->timeLeft = -1.0f;
    Stats().UpdatePowerupTimes(0.0f);
    next.reset();
    std::shared_ptr<ActivePowerup> again = Stats().TriggerPowerup(UpgradeType::plusMultiplier, false);
    ASSERT_EQ(Stats().GetActivePowerups().size(), 1u);
    EXPECT_EQ(Stats().GetActivePowerups().front(), again);
    EXPECT_EQ(again->type, UpgradeType::plusMultiplier);
    // The magnet's entry was released with Paused set, so this catches a reuse that forgets to
    // clear it. The full duration checked next does the same for the leftover times of 1 and -1.
    EXPECT_FALSE(again->Paused) << "a reused entry starts unpaused" << (again.get() == released ? " (reused)" : "");
    EXPECT_EQ(again->timeLeft, PlayerUpgrades::GetUpgradeDuration(UpgradeType::plusMultiplier));
}
