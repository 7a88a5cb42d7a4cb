/*
 * Checks the award catalogue that the rest of the award code reads: its display order, its lookup
 * by number, its tiers and rewards, and the texts, flags and goals of chosen entries. The tests
 * reach the same data by three routes, the ordered list, the lookup by id and the collection of
 * awards. Wide rules run over the whole collection, while tables of expected values pin single
 * entries. Nothing here changes the catalogue, so the tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include <string>

#include "progression/awards/AwardsData.h"

namespace {

using Type = AwardStaticData::AwardType;

// Turns the enum into the number the lookup takes and dereferences the answer at once. The id must
// therefore be in the catalogue, since the lookup answers null for an unknown number.
const AwardStaticData& Item(AwardId id) {
    return *AwardsData::GetAwardStaticDataItem(static_cast<int32_t>(id));
}

} // namespace

TEST(AwardsData, TheListFollowsTheDisplayOrderOverTheSameEntries) {
    const auto list = AwardsData::GetAwardStaticDataList();
    // Stops the test on a wrong size, because the fixed indexes below would otherwise read past
    // the end of a shorter list.
    ASSERT_EQ(list.size(), 28u);
    EXPECT_EQ(list.front()->id, AwardId::WATCH_VIDEO_FOR_KEYS);
    EXPECT_EQ(list[22]->id, AwardId::COMPLETE_DAILY_CHALLANGES_INROW);
    // Display order is not id order: the entry whose text keys carry number 5 comes just before
    // the one that carries 4.
    EXPECT_EQ(list[23]->id, AwardId::OWN_X_CHARACTERS) << "id 3 before id 4";
    EXPECT_EQ(list[24]->id, AwardId::COMPLETE_X_MISSIONS);
    EXPECT_EQ(list[26]->id, AwardId::COLLECT_OLD_TROPHY_ITEMS_MB);
    EXPECT_EQ(list.back()->id, AwardId::COLLECT_OLD_TROPHY_ITEMS_SMB);
    // Compares the list elements themselves, not their ids, so a second call has to hand out the
    // same entry at position 5.
    EXPECT_EQ(AwardsData::GetAwardStaticDataList()[5], list[5]);
    EXPECT_EQ(AwardsData::GetAwardStaticDataItem(22)->id, AwardId::COMPLETE_X_WORDY_WEEKEND_CHALLENGES_IN_ONE_WEEKEND);
    // The number just past a catalogue of 28 and a negative number both have to give null instead
    // of reading out of range.
    EXPECT_EQ(AwardsData::GetAwardStaticDataItem(28), nullptr);
    EXPECT_EQ(AwardsData::GetAwardStaticDataItem(-1), nullptr);
}

TEST(AwardsData, EveryAwardHasFourTiersPayingThreeFiveEightAndTenKeys) {
    for (const AwardStaticData& data : AwardsData::awards()) {
        const int id = static_cast<int>(data.id);
        // The tier count is fixed at four for each award; the manager's totals, such as 28 * 4 =
        // 112 completed tiers, rest on it.
        ASSERT_EQ(data.missionTiers.size(), 4u) << id;
        EXPECT_EQ(data.FindTier(AwardTierType::None), nullptr) << id;
        // Indexed by tier - 1, because the tier values run from 1 to 4 and None has no entry: tier
        // 3 pays keys[2], which is 8.
        const int32_t keys[] = {3, 5, 8, 10};
        for (int tier = 1; tier <= 4; ++tier) {
            const AwardTier* found = data.FindTier(static_cast<AwardTierType>(tier));
            ASSERT_NE(found, nullptr) << id;
            EXPECT_EQ(static_cast<int>(found->tierType), tier) << id;
            EXPECT_EQ(found->reward, keys[tier - 1]) << id;
            // The two trophy awards are the exception to one goal per tier. They ask for four
            // different items, and only their goals carry icons.
            const bool trophy =
                data.id == AwardId::COLLECT_OLD_TROPHY_ITEMS_MB || data.id == AwardId::COLLECT_OLD_TROPHY_ITEMS_SMB;
            ASSERT_EQ(found->listGoals.size(), trophy ? 4u : 1u) << id;
            for (const auto& goal : found->listGoals) {
                EXPECT_EQ(goal->hasIcon, trophy) << id;
                // The concrete goal class has to agree with the award's type in both directions: a
                // stat goal under a Stat award, and another class under the special types.
                EXPECT_EQ(dynamic_cast<const AwardStatGoal*>(goal.get()) != nullptr, data.awardType == Type::Stat)
                    << id;
            }
        }
    }
}

TEST(AwardsData, TextKeysFlagsAndGoalsFollowTheCatalogue) {
    // One row per award, picked to cover different types and flag combinations. The four goals
    // stand in tier order, so {2, 12, 30, 60} means 2 for the first tier and 60 for the fourth.
    struct Case {
        AwardId id;
        const char* title;
        const char* description; // nullptr: none
        Type type;
        bool facebook;
        bool offsets;
        bool migrate;
        int32_t goals[4];
    } cases[] = {
        {AwardId::COLLECT_OLD_TROPHY_ITEMS_MB, "AWARD_1_TITLE", nullptr, Type::Stat, false, true, false, {1, 1, 1, 1}},
        {AwardId::COLLECT_X_COINS_FROM_FRIENDS,
         "AWARD_3_TITLE",
         "AWARD_3_DESCRIPTION",
         Type::Stat,
         true,
         false,
         true,
         {3000, 20000, 100000, 180000}},
        {AwardId::OWN_X_CHARACTERS,
         "AWARD_5_TITLE",
         "AWARD_5_DESCRIPTION",
         Type::OwnCharacters,
         false,
         true,
         false,
         {2, 12, 30, 60}},
        {AwardId::COMPLETE_X_MISSIONS,
         "AWARD_4_TITLE",
         "AWARD_4_DESCRIPTION",
         Type::Stat,
         false,
         true,
         true,
         {7, 50, 210, 300}},
        {AwardId::COLLECT_COINS_SINGLE_RUN,
         "AWARD_15_TITLE",
         "AWARD_15_DESCRIPTION",
         Type::CollectCoinsSingleRun,
         false,
         true,
         false,
         {30, 120, 810, 2012}},
        {AwardId::WIN_X_JACKPOTS,
         "AWARD_22_TITLE",
         "AWARD_22_DESCRIPTION",
         Type::Stat,
         false,
         false,
         false,
         {1, 2, 3, 5}},
        {AwardId::SCORE_POINTS_SINGLE_LANE,
         "AWARD_27_TITLE",
         "AWARD_27_DESCRIPTION",
         Type::ScorePointsSingleLane,
         false,
         true,
         false,
         {45000, 90000, 180000, 250000}},
    };
    for (const Case& c : cases) {
        const AwardStaticData& data = Item(c.id);
        EXPECT_EQ(data.title, c.title);
        EXPECT_EQ(data.hasDescription, c.description != nullptr) << c.title;
        // The dash stands in for a missing text on both sides, so that a null pointer from the
        // table is never compared as a string.
        EXPECT_EQ(data.description.value_or("-"), c.description ? c.description : "-") << c.title;
        EXPECT_EQ(data.awardType, c.type) << c.title;
        EXPECT_EQ(data.useFacebook, c.facebook) << c.title;
        EXPECT_EQ(data.useStatOffset, c.offsets) << c.title;
        EXPECT_EQ(data.migrateToUseStatOffset, c.migrate) << c.title;
        // Looks at the first goal of a tier only. For the trophy row the other three goals are
        // covered by the trophy test below.
        for (int tier = 1; tier <= 4; ++tier)
            EXPECT_EQ(data.FindTier(static_cast<AwardTierType>(tier))->listGoals[0]->goal, c.goals[tier - 1])
                << c.title;
    }
    // Each bool adds 0 or 1, so these are counts over the whole catalogue. A flag flipped on an
    // award that has no row above still changes a sum.
    int social = 0, absolute = 0, oneItem = 0;
    for (const AwardStaticData& data : AwardsData::awards()) {
        social += data.useFacebook;
        absolute += !data.useStatOffset;
        oneItem += data.hasAnotherDescriptionForOneItemGoal;
        EXPECT_FALSE(data.isHidden);
    }
    // The manager hides these three from age-restricted players, which is why its lists shrink
    // from 28 to 25.
    EXPECT_EQ(social, 3);
    EXPECT_EQ(absolute, 5);
    EXPECT_EQ(oneItem, 2);
    EXPECT_EQ(Item(AwardId::HAVE_SUPERSNICKERS_ACTIVE_X_MIN_IN_A_ROW).descriptionForOneItemGoal,
              "AWARD_14_DESCRIPTION_ONEITEM_GOAL");
}

TEST(AwardsData, TheTrophyAwardsAskForTheirFourTrophiesWithIcons) {
    struct Expected {
        Stat stat;
        const char* icon;
    };
    // The order matters: position i is compared with goal i of each tier.
    const Expected mb[] = {{Stat::GoldChainClock, "icon_classyclock"},
                           {Stat::Headphones, "icon_headphones"},
                           {Stat::TapeBlack, "icon_cassettetape"},
                           {Stat::LpBlack, "icon_record"}};
    const Expected smb[] = {{Stat::GoldChainDollar, "icon_dollarchain"},
                            {Stat::GoldSkull, "icon_paperweight"},
                            {Stat::Goldbar, "icon_goldbar"},
                            {Stat::Diamond, "icon_gemstone"}};
    // Building a pair from an array stores a pointer to its first element. Both pairs thus have
    // one type and can share the list, but the length is lost and the loop below has to spell out
    // 4.
    for (const auto& [id, expected] :
         {std::pair{AwardId::COLLECT_OLD_TROPHY_ITEMS_MB, mb}, std::pair{AwardId::COLLECT_OLD_TROPHY_ITEMS_SMB, smb}}) {
        for (const auto& [type, tier] : Item(id).missionTiers) {
            for (size_t i = 0; i < 4; ++i) {
                const auto* goal = dynamic_cast<const AwardStatGoal*>(tier.listGoals[i].get());
                // Has to stop the test, since the lines below read through the pointer.
                ASSERT_NE(goal, nullptr);
                EXPECT_EQ(goal->stat, expected[i].stat) << i;
                EXPECT_EQ(goal->iconName, expected[i].icon) << i;
                // The goal stays at 1 in all four tiers, so a higher tier asks for the same four
                // items again instead of for larger numbers.
                EXPECT_EQ(goal->goal, 1);
            }
        }
    }
}
