/*
 * Drives the missions engine the way the game does, through reports, completions, skips and run
 * ends, and checks the save, the events and the calls to the achievement service. One combined
 * index runs through it all: 0 to 2 are the missions of the current set, and the achievements
 * follow from 3. A report goes to each open entry with its target, and an entry that reaches its
 * goal may finish the set and move the save to the next. The save, the engine and the statistics
 * are shared, so tests choose a set with OnSet first and close each run they open.
 */
#include "engine/CountedAllocations.h"
#include "progression/MissionsFixture.h"
#include "storage/save/facades/DataManagerRecords.h"

#include <string>
#include <vector>

#include "game/powerups/DoubleCoins.h"
#include "progression/collection/CharacterManager.h"
#include "progression/stats/StatTools.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/UserSave.h"
#include "support/RunTestSupport.h"

namespace {

// The statistic keeps counting across cases, so callers compare it with a value read beforehand.
int32_t Completed() {
    return StatTools::GetValue(Stat::MissionCompleted);
}

} // namespace

TEST_F(MissionsTest, EachMissionKindCountsItsReportsByItsOwnRule) {
    struct Case {
        const char* name;
        int32_t set;
        int32_t slot;
        bool inRun;
        MissionTarget target;
        std::vector<int32_t> values;
        // What the save holds afterwards. A single-run mission leaves 0 here until it completes,
        // because its count lives in the run; then its goal is written.
        int32_t saved;
        int32_t completions;
    };
    // Normal missions add up and stop at the goal: 300 + 300 passes 500, saves 500 and completes,
    // and the third 300 does nothing. Time death wants a report below its goal of 10, so 9
    // completes it and saves 10, while 10 does not count. Exact coins judge each report alone, so
    // 100 and 100 never make 200.
    const Case cases[] = {
        {"normal below goal", 0, 0, false, MissionTarget::EarnCoin, {200, 200}, 400, 0},
        {"normal capped at goal", 0, 0, false, MissionTarget::EarnCoin, {300, 300, 300}, 500, 1},
        {"single run outside a run", 0, 1, false, MissionTarget::Score, {1200}, 0, 0},
        {"single run below goal in a run", 0, 1, true, MissionTarget::Score, {600}, 0, 0},
        {"single run reaching its goal in a run", 0, 1, true, MissionTarget::Score, {600, 500}, 1000, 1},
        {"time death 9 of 10", 7, 2, true, MissionTarget::TimeDeath, {9}, 10, 1},
        {"time death 10 of 10", 7, 2, true, MissionTarget::TimeDeath, {10}, 0, 0},
        {"time death completes once", 7, 2, true, MissionTarget::TimeDeath, {9, 3}, 10, 1},
        {"exact coins 199", 44, 0, false, MissionTarget::GetExactlyAmountOfCoins, {199}, 0, 0},
        {"exact coins 200", 44, 0, false, MissionTarget::GetExactlyAmountOfCoins, {200}, 200, 1},
        {"exact coins 201", 44, 0, false, MissionTarget::GetExactlyAmountOfCoins, {201}, 0, 0},
        {"exact coins never add up", 44, 0, false, MissionTarget::GetExactlyAmountOfCoins, {100, 100}, 0, 0},
        {"exact coins complete once", 44, 0, false, MissionTarget::GetExactlyAmountOfCoins, {200, 200}, 200, 1},
    };
    for (const Case& c : cases) {
        OnSet(c.set);
        if (c.inRun) Missions().SetInRun(true);
        const int32_t before = Completed();
        for (int32_t value : c.values)
            Missions().PlayerDidThis(c.target, value, -1);
        EXPECT_EQ(Progress(c.slot), c.saved) << c.name;
        EXPECT_EQ(Completed() - before, c.completions) << c.name;
        // Runs for cases outside a run too, so that the next case starts from the same state.
        Missions().SetInRun(false);
    }
}

TEST_F(MissionsTest, ASingleRunMissionShowsItsRunCountOnlyWhileTheRunLasts) {
    OnSet(0); // slot 1: ScoreSingleRun 1000
    Missions().SetInRun(true);
    Missions().PlayerDidThis(MissionTarget::Score, 600, -1);
    EXPECT_EQ(Missions().GetMissionInfo(1).progress, 600);
    Missions().SetInRun(false);
    EXPECT_EQ(Missions().GetMissionInfo(1).progress, 0);
    // A second run with the same 600 tells the two behaviours apart: a surviving count would reach
    // 1200, pass the goal of 1000 and be saved.
    Missions().SetInRun(true);
    Missions().PlayerDidThis(MissionTarget::Score, 600, -1);
    EXPECT_EQ(Progress(1), 0) << "the earlier run's count is gone";
}

TEST_F(MissionsTest, CoinTargetsAreDoubledByTheUpgradeAndThePowerUpButEarnedCoinsAreNot) {
    struct Target {
        int32_t set;
        int32_t slot;
        MissionTarget target;
        bool doubled;
    };
    // Each row names a set and slot whose mission has that target, so the effect can be read from
    // one slot.
    const Target targets[] = {
        {6, 1, MissionTarget::CoinsWithJetpack, true},
        {7, 1, MissionTarget::CoinsWithMagnet, true},
        {44, 1, MissionTarget::CollectCoinsCenterLane, true},
        {30, 2, MissionTarget::CollectCoinsLeftLane, true},
        {33, 2, MissionTarget::CollectCoinsRightLane, true},
        {46, 2, MissionTarget::CollectCoinsWithPowerJumper, true},
        {33, 1, MissionTarget::EarnCoinWithoutTouchingGround, true},
        {0, 0, MissionTarget::EarnCoin, false},
    };
    struct Doubler {
        bool upgrade;
        bool powerup;
        int32_t factor;
    };
    // The two doublers multiply: with both on, a report of 3 counts as 12 for the doubled targets
    // and still as 3 for EarnCoin.
    const Doubler doublers[] = {{false, false, 1}, {true, false, 2}, {false, true, 2}, {true, true, 4}};
    runtest::RunPowerupsScene scene;
    CharacterModifierCollection& powerups = scene.Powerups();
    for (const Doubler& d : doublers)
        for (const Target& t : targets) {
            UserSave::SetHasDoubleCoinsUpgrade(d.upgrade);
            // The run's own double-coins power-up, on or off.
            if (d.powerup && !powerups.IsActive(*powerups.DoubleCoins())) powerups.Add(*powerups.DoubleCoins());
            if (!d.powerup) powerups.Reset();
            // Confirms the power-up's state before measuring. It stays active from one target to
            // the next, which is why it is added only when it is not active yet.
            ASSERT_EQ(powerups.Get(RunPowerup::DoubleCoins)->isActive(), d.powerup);
            OnSet(t.set);
            Missions().SetInRun(true); // one of them counts within a run only
            Missions().PlayerDidThis(t.target, 3, -1);
            // Read through GetMissionInfo and not from the save, where a mission counted per run
            // would still show 0.
            EXPECT_EQ(Missions().GetMissionInfo(t.slot).progress, t.doubled ? 3 * d.factor : 3)
                << static_cast<int>(t.target) << " x" << d.factor;
            Missions().SetInRun(false);
        }
}

// The last argument of PlayerDidThis is the combined index to leave out, with -1 for none. The
// same coins feed both slot 0 and an achievement, so each is left out once while the other still
// counts.
TEST_F(MissionsTest, TheMissionToIgnoreIsLeftOutOfTheReport) {
    OnSet(0);
    const int32_t banker = Achievement(MissionType::EarnCoin);
    Missions().PlayerDidThis(MissionTarget::EarnCoin, 100, 0);
    EXPECT_EQ(Progress(0), 0);
    EXPECT_EQ(Progress(banker), 100);
    Missions().PlayerDidThis(MissionTarget::EarnCoin, 100, banker);
    EXPECT_EQ(Progress(0), 100);
    EXPECT_EQ(Progress(banker), 100);
}

// A broken condition clears every open mission and achievement of its target, in
// the save and in the run; other targets and completed missions keep theirs.
TEST_F(MissionsTest, ClearingATargetResetsEveryOpenIndexOfItAndNothingElse) {
    OnSet(0); // slot 0: EarnCoin 500, slot 2: Powerups
    const int32_t banker = Achievement(MissionType::EarnCoin);
    Missions().PlayerDidThis(MissionTarget::EarnCoin, 200, -1);
    Missions().PlayerDidThis(MissionTarget::Powerups, 1, -1);
    ASSERT_EQ(Progress(0), 200);
    // Progress has to be above zero before the clearing, or the zeros checked afterwards would
    // prove nothing.
    ASSERT_GT(Progress(banker), 0);
    const int32_t powerups = Progress(2);
    ASSERT_GT(powerups, 0);
    Missions().RemoveProgressForThis(MissionTarget::EarnCoin);
    EXPECT_EQ(Progress(0), 0);
    EXPECT_EQ(Progress(banker), 0) << "the achievement of the target too";
    EXPECT_EQ(Progress(2), powerups) << "another target keeps its progress";
    EXPECT_EQ(Missions().GetMissionInfo(0).progress, 0);

    // Slot 0 is now at its goal, and the same call that cleared it while open must leave it alone.
    CompleteSlot(0);
    const int32_t goal = Progress(0);
    Missions().RemoveProgressForThis(MissionTarget::EarnCoin);
    EXPECT_EQ(Progress(0), goal) << "a completed mission is never cleared";
    EXPECT_TRUE(Missions().GetMissionInfo(0).complete);

    // Inside a run the run's own count goes too.
    OnSet(22); // slot 0: EarnCoinWithoutTouchingGround 50, counted per run
    Missions().SetInRun(true);
    Missions().PlayerDidThis(MissionTarget::EarnCoinWithoutTouchingGround, 20, -1);
    ASSERT_EQ(Missions().GetMissionInfo(0).progress, 20);
    Missions().RemoveProgressForThis(MissionTarget::EarnCoinWithoutTouchingGround);
    EXPECT_EQ(Missions().GetMissionInfo(0).progress, 0);
    // Counting goes on from zero: 20 was cleared, so 5 more gives 5 and not 25.
    Missions().PlayerDidThis(MissionTarget::EarnCoinWithoutTouchingGround, 5, -1);
    EXPECT_EQ(Missions().GetMissionInfo(0).progress, 5);
    Missions().SetInRun(false);
}

TEST_F(MissionsTest, ASetCompletesInOrderAndTheNextSetStartsFresh) {
    OnSet(0);
    analytics.events.clear();
    // A skip mark on slot 1 has to show up in the analytics event and be gone once the next set is
    // current.
    PlayerSave::SetSkipMission(1, true);
    const int32_t reach = Achievement(MissionType::ReachMissionSet);
    const int32_t reachBefore = Progress(reach);
    // The starting values are ones the checks below reject, so a callback that never fires fails
    // the test.
    struct Seen {
        int32_t set = -1;
        int32_t slots = -1;
        bool skipped = true;
        int32_t reach = -1;
    } seen;
    // Writes its own entry into the analytics list, which puts both kinds of event into one order.
    // The state is copied inside the callback because the achievement still changes after it.
    Connection c = MissionsManager::onMissionSetComplete.Subscribe([&] {
        analytics.events.push_back({"onMissionSetComplete", {}});
        seen = {PlayerSave::currentMissionSet(), Progress(0) + Progress(1) + Progress(2),
                PlayerSave::HasSkippedMission(1), Progress(reach)};
    });
    CompleteSlot(0);
    CompleteSlot(1);
    // Slot 2 is the last open one, so this report finishes set 0.
    Missions().PlayerDidThis(MissionTarget::Powerups, 2, -1);

    std::vector<std::string> names;
    for (const auto& e : analytics.events)
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Mission Set completed", "Runs completed for mission",
                                               "onMissionSetComplete"}));
    EXPECT_EQ(analytics.events[0].parameters.at("Mission Set"), "2");
    // The event carries the old set's marks although the callback already sees them cleared, so
    // they have to be read before the reset.
    EXPECT_EQ(analytics.events[1].parameters.at("Skipped missions"), "0,1,0");
    EXPECT_EQ(seen.set, 1);
    EXPECT_EQ(seen.slots, 0);
    EXPECT_FALSE(seen.skipped);
    EXPECT_EQ(seen.reach, reachBefore) << "ReachMissionSet comes after the event";
    // The achievement rises only after the listeners have run; a listener that reads it sees the
    // old value.
    EXPECT_EQ(Progress(reach), reachBefore + 1);
    EXPECT_EQ(PlayerSave::missionSetCompletedCount(), 2);
    EXPECT_EQ(PlayerSave::runsCompletedInCurrentMissionsSet(), 0);
}

TEST_F(MissionsTest, StorylineSetsEndOnceAndRepeatableSetsPayABoxAndStartOver) {
    struct Case {
        int32_t set;
        int32_t next;
        bool storylineEnd;
        int32_t boxes;
    };
    // Set 28 is the last storyline set and raises the popup flag. Sets 29 and 72 are the ends of
    // the repeatable range, and 72 leads back to 29, not to 0.
    for (const Case c :
         {Case{27, 28, false, 0}, Case{28, 29, true, 0}, Case{29, 30, false, 1}, Case{72, 29, false, 1}}) {
        OnSet(c.set);
        // Cleared for each case, so a flag found set afterwards comes from this completion.
        OnboardingSave::SetShouldShowEndGameMissionPopup(false);
        const int32_t rewards = RewardManager::rewardsToUnlockCount();
        const int pushed = screens.pushed;
        for (int32_t slot = 0; slot < 3; ++slot)
            CompleteSlot(slot);
        // Called with all three slots at their goals; the checks below then expect exactly one
        // step to the next set.
        Missions().Complete(2, 1.0f, false);
        EXPECT_EQ(PlayerSave::currentMissionSet(), c.next) << c.set;
        EXPECT_EQ(OnboardingSave::shouldShowEndGameMissionPopup(), c.storylineEnd) << c.set;
        EXPECT_EQ(RewardManager::rewardsToUnlockCount() - rewards, c.boxes) << c.set;
        // Each box also brings up one screen, so both counts rise together.
        EXPECT_EQ(screens.pushed - pushed, c.boxes) << c.set;
    }
}

TEST_F(MissionsTest, AReportThatCompletesASetGoesOnWithTheNewSetsMissions) {
    OnSet(53); // Headstart 5 in slot 0; the next set has Headstart 12 in slot 2
    const int32_t meepMeep = Achievement(MissionType::Headstart);
    CompleteSlot(1);
    CompleteSlot(2);
    // The 5 completes slot 0 and with it set 53. The same report then carries on into set 54 and
    // puts 5 of 12 into its slot 2.
    Missions().PlayerDidThis(MissionTarget::Headstart, 5, -1);
    EXPECT_EQ(PlayerSave::currentMissionSet(), 54);
    EXPECT_EQ(Progress(0), 0);
    EXPECT_EQ(Progress(2), 5);
    EXPECT_EQ(Progress(meepMeep), 5) << "the achievement counts the report once";
}

TEST_F(MissionsTest, TheMissionSetSetterWrapsIntoTheRepeatableSetsAndRefusesNegativeSets) {
    struct Case {
        int32_t value;
        int32_t expected;
    };
    // Values past 72 wrap within the 44 repeatable sets: 100 is 27 beyond 73 and gives 29 + 27 =
    // 56, and 117 is a full 44 beyond and gives 29 again. A negative value changes nothing, so the
    // set stays 40.
    for (const Case c : {Case{12, 12}, Case{72, 72}, Case{73, 29}, Case{100, 56}, Case{117, 29}, Case{-1, 40}}) {
        // Set again for each case, so a refused value shows as 40 and not as the previous result.
        OnSet(40);
        Missions().SetCurrentMissionSet(c.value);
        EXPECT_EQ(PlayerSave::currentMissionSet(), c.expected) << c.value;
    }
}

TEST_F(MissionsTest, SkippingASkipMissionCompletesItOnce) {
    OnSet(35); // slot 1: SkipMission 1
    int completions = 0;
    Connection c = MissionsManager::onMissionComplete.Subscribe([&](const std::string&, int32_t) { ++completions; });
    Missions().SkipMission(1, false);
    // Skipping is itself what this mission counts, so it could complete once by the skip and once
    // by the report. Listeners must hear it once.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Progress(1), 1);
    EXPECT_TRUE(PlayerSave::HasSkippedMission(1));
    // The other two slots are still open, so the set stays.
    EXPECT_EQ(PlayerSave::currentMissionSet(), 35);

    OnSet(35);
    // With the other slots done, the skip now finishes the set in the middle of its own work.
    // Whatever it still does for slot 1 must not land on the mission of set 36.
    CompleteSlot(0);
    CompleteSlot(2);
    const int32_t sets = PlayerSave::missionSetCompletedCount();
    Missions().SkipMission(1, false);
    EXPECT_EQ(PlayerSave::currentMissionSet(), 36);
    EXPECT_EQ(PlayerSave::missionSetCompletedCount(), sets + 1);
    EXPECT_EQ(Progress(1), 0) << "the next set's mission in the slot is untouched";
    EXPECT_FALSE(PlayerSave::HasSkippedMission(1));
}

TEST_F(MissionsTest, TwoCompleteSlotsDoNotGrantTheTwoSetsInOneRunAchievement) {
    OnSet(0);
    Missions().SetInRun(true);
    CompleteSlot(0);
    CompleteSlot(1);
    // Two finished slots are not two finished sets, although the achievement's goal is also 2.
    // Nothing may be reported now or at the run end.
    Missions().Complete(1, 1.0f, false);
    EXPECT_EQ(services.Count("MissionSetSingleRun", 100.0f), 0);
    Missions().SetInRun(false);
    EXPECT_EQ(services.Count("MissionSetSingleRun", 100.0f), 0);

    Missions().SetInRun(true);
    // Finishes two whole sets within one run, which is what the achievement asks for.
    for (int set = 0; set < 2; ++set) {
        for (int32_t slot = 0; slot < 3; ++slot)
            CompleteSlot(slot);
        Missions().Complete(2, 1.0f, false);
    }
    EXPECT_EQ(services.Count("MissionSetSingleRun", 100.0f), 0) << "reported when the run ends";
    Missions().SetInRun(false);
    EXPECT_EQ(services.Count("MissionSetSingleRun", 100.0f), 1);
}

TEST_F(MissionsTest, AchievementsReachTheServiceAtRunEndOrAtOnceOutsideARun) {
    OnSet(7);
    services.facebook = true;
    Missions().SetInRun(true);
    Missions().PlayerDidThis(MissionTarget::EarnCoin, 100, -1);
    // Inside a run, reports to the service are held back until the run ends.
    EXPECT_TRUE(services.reports.empty());
    // These coins go to the run statistics and not through PlayerDidThis; the end of the run adds
    // them to the 100 already counted.
    GameStats::Instance().CoinsCollectedIncrement(50);
    Missions().SetInRun(false);
    // The run end reports the whole list of 41, including achievements that did not change.
    EXPECT_GE(services.reports.size(), 41u);
    EXPECT_EQ(services.Count("Banker", 150.0f / 50000.0f * 100.0f), 1) << "earned coins and the run's 50";
    EXPECT_EQ(services.Count("CollectExactly50Coins", 100.0f), 1);
    EXPECT_EQ(Progress(Achievement(MissionType::ReachMissionSet)), 7) << "overwritten with the current set";
    EXPECT_EQ(Progress(Achievement(MissionType::FacebookLoggedIn)), 1);

    services.reports.clear();
    Missions().PlayerDidThis(MissionTarget::EarnCoin, 50, -1);
    // Outside a run only the achievement that changed is sent, and at once.
    ASSERT_EQ(services.reports.size(), 1u);
    EXPECT_EQ(services.reports[0].first, "Banker");
}

TEST_F(MissionsTest, ExactlyFiftyCoinsInTheRunIsReportedOnlyForFifty) {
    for (int32_t coins : {49, 50, 51}) {
        // Collected coins add up in the statistics; without the reset the second pass would end
        // with 49 + 50 = 99.
        GameStats::Instance().ResetGame();
        services.reports.clear();
        Missions().SetInRun(true);
        GameStats::Instance().CoinsCollectedIncrement(coins);
        Missions().SetInRun(false);
        EXPECT_EQ(services.Count("CollectExactly50Coins", 100.0f), coins == 50 ? 1 : 0) << coins;
    }
}

TEST_F(MissionsTest, AnOldRecordWithoutAchievementListGetsOneEntryPerAchievement) {
    PlayerSave::editCloud().achievementProgress = {4, 5};
    // A new engine has to meet the short list of two entries, which it extends to 41 while keeping
    // the values already there.
    MissionsManager::ResetForTests();
    Missions().PlayerDidThis(MissionTarget::PokeFriend, 1, -1);
    ASSERT_EQ(PlayerSave::cloud().achievementProgress.size(), 41u);
    EXPECT_EQ(PlayerSave::GetAchievementProgress(0), 4);
    // Achievement() gives the combined index, while this getter counts achievements alone, so the
    // three mission slots are taken off.
    EXPECT_EQ(PlayerSave::GetAchievementProgress(Achievement(MissionType::PokeFriend) - 3), 1);
}

// A mission completed again with the set loaded reaches its listeners without
// taking from the heap, whatever the set.
TEST_F(MissionsTest, CompletingAMissionTakesNothingFromTheHeap) {
    struct Case {
        int32_t set;
        int32_t slot;
    };
    // Covers both tables and their ends, sets 0, 28 and 72, and every slot.
    const Case cases[] = {{0, 0}, {0, 1}, {5, 2}, {28, 0}, {53, 1}, {72, 2}};
    int32_t seenSlot = -1;
    // The listener only stores a number and takes the text by reference, so it adds no allocation
    // of its own to the measured call.
    Connection c =
        MissionsManager::onMissionComplete.Subscribe([&](const std::string&, int32_t slot) { seenSlot = slot; });
    for (const Case& k : cases) {
        SCOPED_TRACE(k.set);
        OnSet(k.set);
        const int32_t goal = Missions().combinedArray()[static_cast<size_t>(k.slot)].goal;
        PlayerSave::SetCurrentMissionProgress(k.slot, goal);
        Missions().Complete(k.slot, 1.0f, false); // the first completion settles what it touches
        // Cleared after the first completion, so the slot checked below can only come from the
        // measured one.
        seenSlot = -1;
        long long made = 0;
        {
            // Only the second completion lies in this scope. The count is carried out of it, so
            // whatever the checks allocate is not measured.
            const enginetest::AllocationScope heap;
            Missions().Complete(k.slot, 1.0f, false);
            made = heap.Made();
        }
        EXPECT_EQ(made, 0);
        EXPECT_EQ(seenSlot, k.slot);
    }
}

// The next set as the challenges screen previews it: always fresh, and past the
// last set the repeatable sets start over.
TEST_F(MissionsTest, TheNextSetIsShownFreshAndWrapsPastTheLastSet) {
    struct Case {
        int32_t set;
        int32_t next;
    };
    const auto& all = Missions().missions();
    for (const Case c : {Case{0, 1}, Case{28, 29}, Case{71, 72}, Case{72, 29}}) {
        OnSet(c.set);
        // Progress in the current set's slot 0 would show up in the preview if the preview read
        // the save.
        PlayerSave::SetCurrentMissionProgress(0, 1);
        const auto infos = Missions().GetNextMissionInfos();
        for (size_t slot = 0; slot < infos.size(); ++slot) {
            const Mission& expected = all[static_cast<size_t>(c.next)][slot];
            EXPECT_EQ(infos[slot].mission, expected) << c.set << " slot " << slot;
            EXPECT_EQ(infos[slot].missionTemplate.missionTarget,
                      MissionsData::missionTemplates().at(expected.type).missionTarget)
                << c.set;
            EXPECT_EQ(infos[slot].progress, 0) << c.set;
            EXPECT_FALSE(infos[slot].complete) << c.set;
        }
    }
}

// At run end the achievements that count holdings take what the player holds;
// the service hears the new values only at the following run end.
TEST_F(MissionsTest, RunEndCopiesHoldingsIntoTheAchievementsAndReportsThemNextTime) {
    OnSet(4);
    // Emptied first, so the sum of upgrade levels is exactly 3 + 2 = 5.
    InventorySave::upgrades().clear();
    InventorySave::upgrades()[UpgradeType::jetpack] = 3;
    InventorySave::upgrades()[UpgradeType::supersneakers] = 2;
    PlayerSave::UnlockTrophy(Info::Trophies::Trophy::diamond);
    PlayerSave::UnlockTrophy(Info::Trophies::Trophy::goldbar);
    CharacterManager::CollectToken(Characters::CharacterId::vidoza, 120);
    // The goal is read from the engine, so the expected percentage follows the character's price.
    const int32_t vidozaPrice =
        Missions().combinedArray()[static_cast<size_t>(Achievement(MissionType::HaveVidoza))].goal;

    Missions().SetInRun(true);
    Missions().SetInRun(false);
    struct Case {
        MissionType kind;
        const char* id;
        int32_t progress;
        // The percentage expected at the second run end: set 4 of 29, 5 upgrade levels of 20, 2
        // trophies of 8.
        float reportedNext;
    };
    const Case cases[] = {
        {MissionType::ReachMissionSet, "AllMissionsCompleted", 4, 4.0f / 29.0f * 100.0f},
        {MissionType::HaveUpgrades, "Elite", 5, 5.0f / 20.0f * 100.0f},
        {MissionType::HaveTrophiesFirstAchievements, "AllTrophiesCollected", 2, 2.0f / 8.0f * 100.0f},
        {MissionType::HaveVidoza, "HaveVidoza", 120, 120.0f / static_cast<float>(vidozaPrice) * 100.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Progress(Achievement(c.kind)), c.progress) << c.id;
        // Looks for the new percentage only, because the first run end did send these ids, with
        // their older values.
        EXPECT_EQ(services.Count(c.id, c.reportedNext), 0) << c.id << " is not reported with its new value yet";
    }
    services.reports.clear();
    // Nothing is earned in this second run; it only gives the engine a run end at which to send
    // the copied values.
    Missions().SetInRun(true);
    Missions().SetInRun(false);
    for (const Case& c : cases)
        EXPECT_EQ(services.Count(c.id, c.reportedNext), 1) << c.id;
}

// The large-headstart achievement is granted directly once the player holds enough.
TEST_F(MissionsTest, HoldingTenLargeHeadstartsGrantsItsAchievementAtRunEnd) {
    // 9 and 10 lie on either side of the limit, and 12 shows that holding more than needed counts
    // too.
    for (int32_t held : {9, 10, 12}) {
        MissionsManager::ResetForTests();
        PlayerSave::editCloud().powerups[UpgradeType::headstart2000] = held;
        services.reports.clear();
        Missions().SetInRun(true);
        Missions().SetInRun(false);
        // Unlike the copied holdings, this one reaches the service at the same run end, as a full
        // 100 percent.
        EXPECT_EQ(services.Count("FullThrottle", 100.0f), held >= 10 ? 1 : 0) << held;
    }
}
