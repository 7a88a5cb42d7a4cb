/*
 * Drives the awards manager through its whole cycle: records are prepared in the save, the list is
 * built from them, stats change, and the results are read back from the list, the save and the
 * fake screens. An award and its save entry share one record, so the tests can look at either
 * side. A tier that is met moves the progress tier on at once, while the active tier waits until
 * its reward is paid out. Records have to be prepared before the list is built, by InitAwards or
 * by the first query that needs it.
 */
#include "progression/AwardsFixture.h"

#include <algorithm>
#include <cmath>

#include "foundation/utilities/time/CDateTime.h"
#include "progression/PlayerTrophies.h"

namespace {

class AwardsManagerTest : public AwardsTest {
protected:
    // Keeps the order of the list, so the result can be compared with an expected display or sort
    // order.
    static std::vector<AwardId> Ids(const AwardsManager::AwardList& list) {
        std::vector<AwardId> ids;
        for (const auto& award : list)
            ids.push_back(award->awardsData().id);
        return ids;
    }
    static bool Contains(const AwardsManager::AwardList& list, AwardId id) {
        const auto ids = Ids(list);
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
};

} // namespace

TEST_F(AwardsManagerTest, AFirstInstallStartsEveryAwardAtBronzeWithoutNewMarks) {
    Manager().InitAwards();
    // With no saved marks or progress, the built list follows the catalogue's display order, and
    // building it also creates the 28 records.
    EXPECT_EQ(Ids(Manager().awards()), AwardsData::awardOrder());
    EXPECT_EQ(PlayerSave::awardsProgress().size(), 28u);
    for (const auto& award : Manager().awards()) {
        const AwardId id = award->awardsData().id;
        // The lookup throws if building the list left out a record, so a missing one fails the
        // test here.
        const auto& saved = *PlayerSave::awardsProgress().at(id);
        EXPECT_EQ(saved.progressTierType, Tier::Bronze) << static_cast<int>(id);
        EXPECT_EQ(saved.activeTierType, Tier::Bronze) << static_cast<int>(id);
        EXPECT_EQ(saved.currentActiveAwardState, State::InProgress) << static_cast<int>(id);
        EXPECT_EQ(saved.currentProgressAwardState, State::InProgress) << static_cast<int>(id);
        // Compares addresses: progress written through the award is in the save without any
        // copying.
        EXPECT_EQ(award->GetPersistentProgress().get(), &saved) << "the award and the save share the record";
        EXPECT_FALSE(award->isNew()) << static_cast<int>(id);
    }
    EXPECT_TRUE(PlayerSave::awardsFirstLoaded());
    EXPECT_EQ(Manager().GetNumberOfNewVisibleAwards(), 0);
}

TEST_F(AwardsManagerTest, APlayerWhoHasSeenAwardsKeepsTheMarksAndUnmarkedAwardsStayNew) {
    // One stored mark is enough to tell this player from a first install, where all the marks are
    // cleared. Awards without an entry in the map, such as the video award below, then count as
    // new.
    PlayerSave::awardIsNew()[AwardId::PICKUP_POWERUPS] = false;
    PlayerSave::awardIsNew()[AwardId::OWN_X_BOARDS] = true;
    EXPECT_EQ(Manager().GetNumberOfNewVisibleAwards(), 0) << "nothing is counted before the list is built";
    Manager().InitAwards();
    EXPECT_FALSE(Built(AwardId::PICKUP_POWERUPS).isNew());
    EXPECT_TRUE(Built(AwardId::OWN_X_BOARDS).isNew());
    EXPECT_TRUE(Built(AwardId::WATCH_VIDEO_FOR_KEYS).isNew());
    // 28 awards less the single one marked as seen.
    EXPECT_EQ(Manager().GetNumberOfNewVisibleAwards(), 27);
    restrictions.ageRestricted = true;
    // The restriction is applied when counting, not when building: 27 - 3 = 24 with the same list.
    EXPECT_EQ(Manager().GetNumberOfNewVisibleAwards(), 24) << "the three social awards are hidden";
}

TEST_F(AwardsManagerTest, AnAgeRestrictedPlayerSeesNoSocialAwards) {
    restrictions.ageRestricted = true;
    // No InitAwards comes before this; asking for a state builds the list when there is none yet.
    const auto list = Manager().GetAwardsForState(State::InProgress);
    EXPECT_EQ(list.size(), 25u);
    for (AwardId social :
         {AwardId::COLLECT_X_COINS_FROM_FRIENDS, AwardId::POKE_FRIENDS_X_TIMES, AwardId::BEAT_X_ZURERA_FRIENDS})
        EXPECT_FALSE(Contains(list, social)) << static_cast<int>(social);
    restrictions.ageRestricted = false;
    // Lifting the restriction brings the three awards back, so they were filtered from the answer
    // and not dropped from the list.
    EXPECT_EQ(Manager().GetAwardsForState(State::InProgress).size(), 28u);
}

TEST_F(AwardsManagerTest, TheScreenListsCollectibleNewestFirstThenTheClosestToDoneThenFinished) {
    // In progress at 40 %: Gold 2000 of 5000 power-ups, Silver 64 of 160 boxes.
    Saved(AwardId::OPEN_X_MYSTERY_BOXES, Tier::Silver, State::InProgress, Tier::Silver, State::InProgress)
        .statOffset[Stat::MysteryBoxesOpened] = 0;
    // A zero offset makes the full stat value count towards the tier, here 2000 / 5000 = 40 %, the
    // same share as 64 / 160.
    Saved(AwardId::PICKUP_POWERUPS, Tier::Gold, State::InProgress, Tier::Gold, State::InProgress)
        .statOffset[Stat::PickupPowerup] = 0;
    // Both stats are set before the list is built, so the awards find their 40 % when they are
    // created.
    StatTools::SetValue(Stat::MysteryBoxesOpened, 64);
    StatTools::SetValue(Stat::PickupPowerup, 2000);
    // A finished award.
    Saved(AwardId::ZURERA_RANK_0, Tier::Diamond, State::Finished, Tier::Diamond, State::Finished);
    Manager().InitAwards();

    // Two tiers met in turn: the later one lists first.
    StatTools::SetValue(Stat::KeysCollected, 10);
    // Separates the two completion times. Without the step they would be equal and newest first
    // would decide nothing.
    clock.Advance(5);
    StatTools::SetValue(Stat::VideoAdsWatchedForKeys, 3);

    bool collectible = false;
    const auto list = Manager().GetSortedListAwards(collectible);
    ASSERT_EQ(list.size(), 28u);
    EXPECT_TRUE(collectible);
    const std::vector<AwardId> ids = Ids(list);
    EXPECT_EQ(ids[0], AwardId::WATCH_VIDEO_FOR_KEYS);
    EXPECT_EQ(ids[1], AwardId::PICK_X_KEYS_INGAME);
    EXPECT_EQ(ids.back(), AwardId::ZURERA_RANK_0);
    const auto at = [&](AwardId id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    EXPECT_EQ(at(AwardId::PICKUP_POWERUPS) + 1, at(AwardId::OPEN_X_MYSTERY_BOXES)) << "equal shares: higher tier first";
    // Compares the neighbours from index 2 to 26. The two collectible awards in front and the
    // finished one at the end are left out, because their places follow from their state and not
    // from their percentage.
    for (size_t i = 3; i + 1 < list.size(); ++i)
        EXPECT_GE(list[i - 1]->GetProgressAsPercentage(), list[i]->GetProgressAsPercentage()) << i;

    // A tier collected on the screen stays among the collectible awards while shown.
    Award& keys = Built(AwardId::PICK_X_KEYS_INGAME);
    // The preview has to be set before the payout, since it is what holds the award in the
    // collectible list after its state has moved on. Clearing it lets the award show under its
    // real state, the next tier in progress.
    keys.SetIsInPreview(true);
    keys.RewardPayedOut();
    EXPECT_TRUE(Contains(Manager().GetAwardsForState(State::Collectible), AwardId::PICK_X_KEYS_INGAME));
    EXPECT_FALSE(Contains(Manager().GetAwardsForState(State::InProgress), AwardId::PICK_X_KEYS_INGAME));
    keys.SetIsInPreview(false);
    EXPECT_TRUE(Contains(Manager().GetAwardsForState(State::InProgress), AwardId::PICK_X_KEYS_INGAME));
}

TEST_F(AwardsManagerTest, CompletedTiersAndThePercentageNeverPassAHundred) {
    // The total is 27 * 4, not 28 * 4 = 112, so the completed tiers can exceed it.
    EXPECT_EQ(Manager().GetTotalAwardTiers(), 108);
    // The active tier Gold is collectible, which counts as completed together with the two below
    // it: 3 tiers.
    Saved(AwardId::ZURERA_RANK_0, Tier::Gold, State::Collectible, Tier::Diamond, State::InProgress)
        .statOffset[Stat::ZurEraRank0] = 1000;
    // Silver is still in progress, so only Bronze counts. Together with the award above that makes
    // 3 + 1 = 4.
    Saved(AwardId::ZURERA_RANK_1, Tier::Silver, State::InProgress, Tier::Silver, State::InProgress);
    Manager().InitAwards();
    EXPECT_EQ(Manager().GetNumberOfFinishedAwardsExactTier(Tier::Gold), 1);
    // An exact tier counts just the highest one an award has completed, so the award at Gold is
    // not counted again under Bronze.
    EXPECT_EQ(Manager().GetNumberOfFinishedAwardsExactTier(Tier::Bronze), 1);
    EXPECT_EQ(Manager().GetTotalCompletedTiers(), 4);
    EXPECT_NEAR(Manager().GetAwardsPercentageComplete(), 400.0f / 108.0f, 1e-4);

    // Drops the built list, so that the next query builds it from the records written below.
    AwardsManager::ResetForTests();
    for (AwardId id : AwardsData::awardOrder())
        Saved(id, Tier::Diamond, State::Finished, Tier::Diamond, State::Finished);
    EXPECT_EQ(Manager().GetTotalCompletedTiers(), 112);
    // 112 of 108 would be about 103.7 %; the result is held at 100.
    EXPECT_EQ(Manager().GetAwardsPercentageComplete(), 100.0f);
}

TEST_F(AwardsManagerTest, ARebuildWhileARefreshIsPendingCompletesATierOnce) {
    Manager().InitAwards();
    // This copy keeps the replaced award alive. If it still listened to the stat, the same tier
    // would be completed twice.
    const std::shared_ptr<Award> old = Manager().GetAwardForId(AwardId::PICK_X_KEYS_INGAME);
    // With a refresh queued, the next query builds the list again, as the check after it confirms.
    refresh.queued = 1;
    Manager().GetTotalCompletedTiers();
    ASSERT_NE(Manager().GetAwardForId(AwardId::PICK_X_KEYS_INGAME), old) << "the list was built again";
    StatTools::SetValue(Stat::KeysCollected, 10);
    EXPECT_EQ(screens.slideIns, std::vector<Tier>{Tier::Bronze});
    EXPECT_EQ(TiersLogged(AwardId::PICK_X_KEYS_INGAME), std::vector<std::string>{"1"});
    // The award in the list is the one that measured it, and it agrees with the record.
    const Award& current = Built(AwardId::PICK_X_KEYS_INGAME);
    EXPECT_EQ(current.progressTierType(), Tier::Silver);
    // The two tiers differ on purpose: Bronze waits to be collected while counting has already
    // gone on to Silver.
    EXPECT_EQ(current.activeTierType(), Tier::Bronze);
    EXPECT_EQ(current.awardState(), State::Collectible);
    EXPECT_EQ(old->progressTierType(), Tier::Bronze) << "the old object stopped listening";
    EXPECT_EQ(PlayerSave::awardsProgress().at(AwardId::PICK_X_KEYS_INGAME)->progressTierType, Tier::Silver);
    // Silver counts from the value at which Bronze was met, so the first 10 keys do not count
    // again.
    EXPECT_EQ(PlayerSave::awardsProgress().at(AwardId::PICK_X_KEYS_INGAME)->statOffset.at(Stat::KeysCollected), 10);
}

TEST_F(AwardsManagerTest, ADataRefreshBuildsTheAwardsAgainFromTheSave) {
    Manager().InitAwards();
    const std::shared_ptr<Award> old = Manager().GetAwardForId(AwardId::PICK_X_KEYS_INGAME);
    // From here until the matching data refresh has ended the awards do not react to stats. The
    // ten keys set in between are picked up when the new award is built and measured.
    AppRefresh::willRefresh.Invoke(RefreshType::Data);
    StatTools::SetValue(Stat::KeysCollected, 10);
    EXPECT_TRUE(screens.slideIns.empty()) << "nothing listens during the refresh";
    AppRefresh::hasRefreshed.Invoke(RefreshType::UI);
    EXPECT_EQ(Manager().GetAwardForId(AwardId::PICK_X_KEYS_INGAME), old) << "a UI refresh keeps the list";
    AppRefresh::hasRefreshed.Invoke(RefreshType::Data);
    EXPECT_NE(Manager().GetAwardForId(AwardId::PICK_X_KEYS_INGAME), old);
    EXPECT_EQ(screens.slideIns, std::vector<Tier>{Tier::Bronze}) << "the new award finds the tier met";
}

TEST_F(AwardsManagerTest, OldTrophiesSpawnWhileTheirTierWaitsForThem) {
    // Called for its effect alone: once the manager exists, it answers the spawn question that
    // PlayerTrophies passes on.
    Manager();
    EXPECT_TRUE(PlayerTrophies::ShouldSpawnTrophy(Info::Trophies::Trophy::headphones))
        << "the manager answers the boxes";
    EXPECT_FALSE(Manager().ShouldSpawnOldTrophyForStat(Stat::AllCoinsJetpack)) << "no award counts it";
    // The goal for each trophy is 1, so a single find ends the need for it while the other three
    // are still wanted.
    StatTools::SetValue(Stat::Headphones, 1);
    EXPECT_FALSE(Manager().ShouldSpawnOldTrophyForStat(Stat::Headphones)) << "found since the tier began";
    EXPECT_TRUE(Manager().ShouldSpawnOldTrophyForStat(Stat::TapeBlack));
    for (Stat stat : {Stat::GoldChainClock, Stat::TapeBlack, Stat::LpBlack})
        StatTools::SetValue(stat, 1);
    ASSERT_EQ(Built(AwardId::COLLECT_OLD_TROPHY_ITEMS_MB).awardState(), State::Collectible);
    // The full tier waits to be collected, and until then its items are not asked for again.
    EXPECT_FALSE(Manager().ShouldSpawnOldTrophyForStat(Stat::Headphones));
    EXPECT_TRUE(Manager().ShouldSpawnOldTrophyForStat(Stat::Diamond)) << "the other trophy award";
}

TEST_F(AwardsManagerTest, EveryChangeReachesTheSavedMap) {
    Manager().InitAwards();
    // Empties the map behind the awards' backs. The award still holds its record and has to put it
    // back on the next change, or the progress would be lost to the save.
    PlayerSave::awardsProgress().clear();
    StatTools::SetValue(Stat::KeysCollected, 10);
    ASSERT_TRUE(PlayerSave::awardsProgress().contains(AwardId::PICK_X_KEYS_INGAME));
    const auto& saved = *PlayerSave::awardsProgress().at(AwardId::PICK_X_KEYS_INGAME);
    EXPECT_EQ(saved.activeTierType, Tier::Bronze);
    EXPECT_EQ(saved.progressTierType, Tier::Silver);
    EXPECT_EQ(saved.currentActiveAwardState, State::Collectible);
}

// A reset keeps the tier already reached and drops the progress beyond it. With tier starts at 5
// and 13, a value of 12 falls back to 5, and 13 stays as it is.
TEST_F(AwardsManagerTest, TheWeekendResetFallsBackToTheStartOfTheTierReached) {
    struct Case {
        int32_t value;
        int32_t reset;
    } cases[] = {{0, 0}, {4, 0}, {5, 5}, {12, 5}, {13, 13}, {24, 13}, {25, 25}, {40, 40}};
    for (const Case& c : cases) {
        StatTools::SetValue(Stat::WordyWeekendChallengesCompletedOneWeekend, c.value);
        AwardsData::ResetWordyWeekendChallengeOneWeekend();
        EXPECT_EQ(StatTools::GetValue(Stat::WordyWeekendChallengesCompletedOneWeekend), c.reset) << c.value;
    }
}
