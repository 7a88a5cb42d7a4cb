/*
 * Checks, for each kind of award, what it counts and from which point. A test builds an award
 * around a record with Make, activates it, then changes statistics, raises run or screen events,
 * or unlocks characters, and reads the progress or the tier reached. The record is shared between
 * award and test, so saved offsets and states can be prepared beforehand and inspected afterwards.
 * The measured tier moves on as soon as its goal is met, which is why many checks expect the tier
 * after the one just completed.
 */
#include "progression/AwardsFixture.h"

#include "game/character/Character.h"
#include "game/run/Game.h"
#include "progression/awards/kinds/CollectCoinsSingleRun.h"
#include "progression/awards/kinds/CompleteMissionsSingleRun.h"
#include "progression/awards/kinds/DailyChallengesInRowAward.h"
#include "progression/awards/kinds/OwnCharactersAward.h"
#include "progression/awards/kinds/OwnCharactersOutfitsAward.h"
#include "progression/awards/kinds/ScorePointsSingleLane.h"
#include "progression/awards/kinds/ScorePointsSingleRunNoCoinsAward.h"
#include "progression/awards/kinds/ScorePointsSingleRunNoJumpOrRollAward.h"
#include "progression/awards/kinds/StatAward.h"
#include "progression/awards/kinds/SupersneakersTimeInRowAward.h"

namespace {

using VARNOK::Orvane::Game;

class AwardKindsTest : public AwardsTest {
protected:
    // Without a saved record the award starts from a blank one. The reference returned is good
    // only until the next Make, which destroys the award it refers to. The null argument means
    // that no change callback is passed.
    template <class Kind>
    Kind& Make(AwardId id, std::shared_ptr<PersistentAwardProgress> saved = nullptr) {
        record = saved ? std::move(saved) : std::make_shared<PersistentAwardProgress>();
        auto made = std::make_unique<Kind>(Data(id), record, nullptr);
        Kind& kind = *made;
        award = std::move(made);
        return kind;
    }
    // Puts the shown and the measured tier on the same step, both in progress. No offset is
    // stored, so a test whose award counts from a start adds its own. With migrated set to false
    // the record is one whose offsets are not yet used.
    static std::shared_ptr<PersistentAwardProgress> At(Tier tier, bool migrated = true) {
        auto saved = std::make_shared<PersistentAwardProgress>();
        saved->activeTierType = saved->progressTierType = tier;
        saved->currentActiveAwardState = saved->currentProgressAwardState = State::InProgress;
        saved->hasMigratedToUseStatOffset = migrated;
        return saved;
    }
    // Reads the first goal only, so for an award with several goals it does not tell whether the
    // tier is met.
    int32_t Progress() { return award->GetProgressForGoal((*award->goals())[0].get()); }
    // The runner scores metres times the multiplier (1 on the first set).
    static void ScoreTo(float metres) {
        // The distance is the run's total, not a step: ScoreTo(30000) followed by ScoreTo(70000)
        // leaves 70000 points.
        GameStats::Instance().SetMetersInCurrentGame(metres);
        GameStats::Instance().CalculateScore();
    }

    std::shared_ptr<PersistentAwardProgress> record;
    std::unique_ptr<Award> award;
};

} // namespace

TEST_F(AwardKindsTest, AStatisticTierCountsFromItsStartUnlessTheAwardCountsAbsolutely) {
    struct Case {
        AwardId id;
        Stat stat;
        int32_t silverGoal;
        int32_t needed; // for Silver, with the statistic at 7 when it began
    } cases[] = {
        {AwardId::PICK_X_KEYS_INGAME, Stat::KeysCollected, 25, 32},
        {AwardId::ZURERA_RANK5_OR_BETTER, Stat::ZurEraRank5orBetter, 14, 14},
    };
    for (const Case& c : cases) {
        StatTools::SetValue(c.stat, 7);
        auto saved = At(Tier::Silver);
        // Both rows save the same offset of 7. The key award adds it to its goal, 7 + 25 = 32,
        // while the rank award ignores it and is met at 14.
        saved->statOffset[c.stat] = 7;
        Make<StatAward>(c.id, saved).Activate();
        StatTools::SetValue(c.stat, c.needed - 1);
        EXPECT_EQ(award->progressTierType(), Tier::Silver) << c.silverGoal;
        StatTools::SetValue(c.stat, c.needed);
        EXPECT_EQ(award->progressTierType(), Tier::Gold) << c.silverGoal;
        StatTools::SetValue(c.stat, 0);
    }
}

TEST_F(AwardKindsTest, AnUnmigratedRecordCountsAbsolutelyUntilItsNextTier) {
    // 7, 50, 210, 300 completed missions.
    StatTools::SetValue(Stat::MissionCompleted, 40);
    auto saved = At(Tier::Silver, false);
    saved->statOffset[Stat::MissionCompleted] = 30; // recorded before the award counted from offsets
    auto& missions = Make<StatAward>(AwardId::COMPLETE_X_MISSIONS, saved);
    missions.Activate();
    // The saved 30 is ignored until the record is migrated: with it the progress would read 10
    // instead of 40.
    EXPECT_EQ(missions.OffsetForStat(Stat::MissionCompleted), 0);
    EXPECT_EQ(Progress(), 40);
    // Meeting Silver at 50 starts Gold, and that start migrates the record and stores 50 as the
    // new offset. Gold therefore ends at 50 + 210 = 260, not at 210.
    StatTools::SetValue(Stat::MissionCompleted, 50);
    ASSERT_EQ(award->progressTierType(), Tier::Gold);
    EXPECT_TRUE(record->hasMigratedToUseStatOffset);
    EXPECT_EQ(missions.OffsetForStat(Stat::MissionCompleted), 50);
    StatTools::SetValue(Stat::MissionCompleted, 259);
    EXPECT_EQ(award->progressTierType(), Tier::Gold) << "gold needs 210 more than at its start";
    StatTools::SetValue(Stat::MissionCompleted, 260);
    EXPECT_EQ(award->progressTierType(), Tier::Diamond);
}

TEST_F(AwardKindsTest, ATrophyTierNeedsAllFourTrophies) {
    Make<StatAward>(AwardId::COLLECT_OLD_TROPHY_ITEMS_SMB).Activate();
    const Stat trophies[] = {Stat::GoldChainDollar, Stat::GoldSkull, Stat::Goldbar, Stat::Diamond};
    // Each pass checks the tier before adding the next trophy, so Bronze is confirmed with none,
    // one, two and three of the four found.
    for (int found = 0; found < 4; ++found) {
        EXPECT_EQ(award->progressTierType(), Tier::Bronze) << found << " found";
        StatTools::SetValue(trophies[found], 1);
    }
    EXPECT_EQ(award->progressTierType(), Tier::Silver);
    // Silver counts from the trophies held when it began: one more of each.
    for (Stat stat : {Stat::Diamond, Stat::GoldSkull, Stat::Goldbar})
        StatTools::SetValue(stat, 2);
    EXPECT_EQ(award->progressTierType(), Tier::Silver);
    // Three trophies at two each were not enough; the fourth completes Silver.
    StatTools::SetValue(Stat::GoldChainDollar, 2);
    EXPECT_EQ(award->progressTierType(), Tier::Gold);
}

TEST_F(AwardKindsTest, ExactCoinsCountOnlyOnAnExactMatchAtTheGameOverScreen) {
    struct Case {
        int32_t coins;
        bool met;
    } cases[] = {{2011, false}, {2012, true}, {2013, false}};
    // The goal is an exact 2012, so 2013 fails although it is more. The coins arrive in two steps,
    // 2000 and then 11, 12 or 13, so it is their sum that has to match.
    for (const Case& c : cases) {
        Make<CollectCoinsSingleRun>(AwardId::COLLECT_COINS_SINGLE_RUN, At(Tier::Diamond)).Activate();
        Game::OnGameStarted.Invoke();
        GameStats::Instance().CoinsCollectedIncrement(2000);
        GameStats::Instance().CoinsCollectedIncrement(c.coins - 2000);
        EXPECT_EQ(record->currentProgressAwardState, State::InProgress) << "not before the game-over screen";
        AwardScreens::onGameOverScreenShown.Invoke();
        EXPECT_EQ(record->currentProgressAwardState, c.met ? State::Finished : State::InProgress) << c.coins;
    }
}

TEST_F(AwardKindsTest, TheCoinCountStartsOverOnTheFrontScreen) {
    auto& coins = Make<CollectCoinsSingleRun>(AwardId::COLLECT_COINS_SINGLE_RUN);
    coins.Activate();
    GameStats::Instance().CoinsCollectedIncrement(20);
    // Moving to another screen keeps the count; the reset depends on the screen's name being
    // FrontScreen.
    AwardScreens::OnNavigatedToScreen.Invoke("SettingsScreen");
    EXPECT_EQ(Progress(), 20);
    AwardScreens::OnNavigatedToScreen.Invoke("FrontScreen");
    EXPECT_EQ(Progress(), 0);
    // Thirty coins counted from the reset are enough for Bronze once the game-over screen is
    // shown.
    GameStats::Instance().CoinsCollectedIncrement(30);
    AwardScreens::onGameOverScreenShown.Invoke();
    EXPECT_EQ(award->progressTierType(), Tier::Silver);
}

TEST_F(AwardKindsTest, TheStreakCountsFromASavedBaseThatABrokenStreakLowers) {
    struct Case {
        int32_t savedBase;
        int32_t streakNow;
        int32_t base;
        int32_t progress;
    } cases[] = {{3, 1, 1, 0}, {-1, 4, 4, 0}, {2, 6, 2, 4}, {-1, 0, 0, 0}};
    // Progress is the streak less the base. A base of 3 with a streak of 1 means that the streak
    // broke, so the base drops to 1 and the progress is 0. A base of -1 stands for none saved and
    // takes the current streak, 4. A base of 2 stays under a streak of 6 and gives 4.
    for (const Case& c : cases) {
        streak.streak = c.streakNow;
        auto saved = std::make_shared<PersistentAwardProgress>();
        saved->offset = c.savedBase;
        Make<DailyChallengesInRowAward>(AwardId::COMPLETE_DAILY_CHALLANGES_INROW, saved).Activate();
        EXPECT_EQ(record->offset, c.base) << c.savedBase << " " << c.streakNow;
        EXPECT_EQ(Progress(), c.progress) << c.savedBase << " " << c.streakNow;
    }
    // 5 days in a row for Bronze, heard when the streak changes.
    streak.streak = 4;
    // The award from the last row is still active with a base of 0, so a streak of 4 is one day
    // short and 5 completes Bronze.
    DailyWordStreak::OnDailyWordInRowChanged.Invoke();
    EXPECT_EQ(award->progressTierType(), Tier::Bronze);
    streak.streak = 5;
    DailyWordStreak::OnDailyWordInRowChanged.Invoke();
    EXPECT_EQ(award->progressTierType(), Tier::Silver);
}

TEST_F(AwardKindsTest, SuperSneakersCountWholeMinutesInARow) {
    struct Case {
        float seconds;
        int32_t minutes;
    } cases[] = {{0.0f, 0}, {59.9f, 0}, {60.0f, 1}, {119.9f, 1}, {120.0f, 2}, {239.5f, 3}, {-1.0f, 0}};
    // Part of a minute is dropped, not rounded: 239.5 seconds give 3. A negative time gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(SupersneakersTimeInRowAward::MinutesInARow(c.seconds), c.minutes) << c.seconds;
    Make<SupersneakersTimeInRowAward>(AwardId::HAVE_SUPERSNICKERS_ACTIVE_X_MIN_IN_A_ROW).Activate();
    EXPECT_EQ(Progress(), 0) << "no super sneakers in the scene";
}

TEST_F(AwardKindsTest, ScoreCountsOnlySinceTheLastCoin) {
    OnSet(0);
    Make<ScorePointsSingleRunNoCoinsAward>(AwardId::SCORE_POINTS_SINGLE_RUN_NO_COINS).Activate();
    Game::OnGameStarted.Invoke();
    ScoreTo(30000);
    // The coin moves the starting point to the score at that moment, 30000. Progress at 70000 is
    // therefore 40000, and the goal of 50000 is met at 80000.
    GameStats::Instance().CoinsCollectedIncrement(1);
    ScoreTo(70000);
    EXPECT_EQ(Progress(), 40000);
    EXPECT_EQ(award->progressTierType(), Tier::Bronze);
    ScoreTo(80000);
    EXPECT_EQ(award->progressTierType(), Tier::Silver);
    Game::OnMenuScreenShown.Invoke();
    EXPECT_EQ(Progress(), 0) << "nothing counts at the menu";
}

TEST_F(AwardKindsTest, ScoreCountsOnlySinceTheLastJumpOrRoll) {
    OnSet(0);
    Make<ScorePointsSingleRunNoJumpOrRollAward>(AwardId::SCORE_POINTS_SINGLE_RUN_NO_JUMP_OR_ROLL).Activate();
    Game::OnGameStarted.Invoke();
    ScoreTo(50000);
    GameStats::Instance().JumpCountIncrement();
    ScoreTo(90000);
    // The roll moves the starting point again, from 50000 to 90000, which puts the goal of 60000
    // at 150000. Counted from the jump, 149999 would give 99999 and Bronze would already be met.
    GameStats::Instance().RollCountIncrement();
    ScoreTo(149999);
    EXPECT_EQ(Progress(), 59999);
    ScoreTo(150000);
    EXPECT_EQ(award->progressTierType(), Tier::Silver);
}

TEST_F(AwardKindsTest, ScoreCountsOnlySinceTheLastLaneChange) {
    OnSet(0);
    // The runner exists before the award is activated and the run begins, so the award can find it
    // and listen for its lane changes.
    engine::GameObject* object = engine::GameObject::Create("Character");
    Character* runner = object->AddComponent<Character>();
    ASSERT_EQ(Character::Instance(), runner);
    Make<ScorePointsSingleLane>(AwardId::SCORE_POINTS_SINGLE_LANE).Activate();
    Game::OnGameStarted.Invoke();
    ScoreTo(30000);
    // Counting restarts at 30000, so the goal of 45000 is met at exactly 75000.
    runner->OnChangeTrack.Invoke(OnChangeTrackDirection::Left);
    ScoreTo(74999);
    EXPECT_EQ(Progress(), 44999);
    EXPECT_EQ(award->progressTierType(), Tier::Bronze);
    ScoreTo(75000);
    EXPECT_EQ(award->progressTierType(), Tier::Silver) << "the next tier counts from the same lane change";
    EXPECT_EQ(Progress(), 45000);
    Game::OnMenuScreenShown.Invoke();
    EXPECT_EQ(Progress(), 0) << "nothing counts at the menu";
    // The menu moved the starting point to the 75000 points held then, so 80000 reads as 5000. Had
    // the lane change below been heard, it would read 0.
    ScoreTo(80000);
    runner->OnChangeTrack.Invoke(OnChangeTrackDirection::Right);
    EXPECT_EQ(Progress(), 5000) << "the runner is no longer heard after the run";
    // The start of a run sets the starting point to 0 without touching the score, so all of the
    // 80000 still held counts.
    Game::OnGameStarted.Invoke();
    EXPECT_EQ(Progress(), 80000) << "a run start counts from no points";
    engine::DestroyImmediate(object);
}

TEST_F(AwardKindsTest, OnlyMissionsCompletedDuringARunCount) {
    OnSet(0);
    Make<CompleteMissionsSingleRun>(AwardId::COMPLETE_MISSIONS_SINGLE_RUN).Activate();
    Game::OnGameStarted.Invoke();
    // The mission manager's run flag and the game's events are separate, so the test has to switch
    // both when a run begins and ends.
    Missions().SetInRun(true);
    Missions().SkipMission(0, false);
    EXPECT_EQ(Progress(), 1);
    Missions().SetInRun(false);
    Game::OnMenuScreenShown.Invoke();
    Missions().SkipMission(1, false);
    Missions().SkipMission(2, false);
    EXPECT_EQ(Progress(), 0) << "completions in the menu after the run";
    EXPECT_EQ(award->progressTierType(), Tier::Bronze);

    // Bronze needs two completions in one run. If the two made in the menu had counted, it would
    // have been met before this run.
    Game::OnGameStarted.Invoke();
    Missions().SetInRun(true);
    Missions().SkipMission(0, false);
    Missions().SkipMission(1, false);
    EXPECT_EQ(award->progressTierType(), Tier::Silver);
}

TEST_F(AwardKindsTest, OwnershipAwardsCountWhatThePlayerOwnsNow) {
    auto& characters = Make<OwnCharactersAward>(AwardId::OWN_X_CHARACTERS);
    characters.Activate();
    // The number owned at the start is read, not assumed, since it depends on what the player has
    // by default. Bronze needs two characters, hence the condition on owned + 1 below.
    const int32_t owned = OwnCharactersAward::GetNumberOfOwnedCharacters();
    EXPECT_EQ(Progress(), owned);
    CharacterManager::UnlockCharacter(Characters::CharacterId::rivet, false);
    EXPECT_EQ(OwnCharactersAward::GetNumberOfOwnedCharacters(), owned + 1);
    EXPECT_EQ(award->progressTierType(), owned + 1 >= 2 ? Tier::Silver : Tier::Bronze);

    Make<OwnCharactersOutfitsAward>(AwardId::OWN_CHARACTER_OUTFITS).Activate();
    EXPECT_EQ(Progress(), 0) << "default looks never count";
    // Each unlocked outfit counts once whatever its index, and outfits of different characters add
    // up: two for rivet and one for volt make 3.
    CharacterManager::UnlockOutfit(Characters::CharacterId::rivet, 1);
    CharacterManager::UnlockOutfit(Characters::CharacterId::rivet, 3);
    CharacterManager::UnlockOutfit(Characters::CharacterId::volt, 2);
    EXPECT_EQ(Progress(), 3);
}
