/*
 * Checks the loot tables of the mystery boxes and the multiplier that is looked up in them for a
 * reward. The first test fixes the size and total weight of the tables, so that a weight can be
 * read as a percentage in the three larger ones. The second builds rewards as a box would give
 * them, and the lookup goes from the reward's origin to a box and from there to a row of its
 * table.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "progression/records/CelebrationReward.h"
#include "progression/records/MysteryBox.h"

namespace {

using Box = MysteryBox::Type;
using M = MysteryBox::Multipliers;
using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using Item = UI::Screens::RewardManagement::CelebrationRewardType;
using Reward = UI::Screens::RewardManagement::CelebrationReward;

TEST(MysteryBoxTest, EachTableHasItsRowsAndWeighsAHundred) {
    struct Case {
        Box box;
        size_t rows;
        float weight;
    };
    const Case cases[] = {
        {Box::Normal, 20, 100.0f}, {Box::Super, 24, 100.0f}, {Box::Mini, 14, 100.0f}, {Box::Token, 1, 1.0f}};
    for (const Case& c : cases) {
        const auto& table = MysteryBox::LootTable(c.box);
        EXPECT_EQ(table.size(), c.rows);
        float sum = 0.0f;
        for (const auto& entry : table)
            sum += entry.weight;
        // The weights are floats, so the sum may be off by rounding and is compared with a
        // tolerance.
        EXPECT_NEAR(sum, c.weight, 1e-3f) << static_cast<int32_t>(c.box);
    }
    const auto& token = MysteryBox::LootTable(Box::Token).front();
    EXPECT_EQ(token.itemType, Item::token);
    EXPECT_EQ(token.min, 12);
    EXPECT_EQ(token.max, 16);
    EXPECT_EQ(token.multiplier, M::NotSet);
    // The jackpot is the last row of both tables: index 19 of 20 and 23 of 24. A row added behind
    // it breaks this check.
    EXPECT_EQ(MysteryBox::LootTable(Box::Normal)[19].min, MysteryBox::MYSTERY_BOX_JACKPOT_AMOUNT);
    EXPECT_EQ(MysteryBox::LootTable(Box::Super)[23].min, MysteryBox::SUPER_MYSTERY_BOX_JACKPOT_AMOUNT);
    int32_t weights = 0;
    // at throws for an id without a weight, so the test also fails when the list and the weights
    // do not match.
    for (auto id : MysteryBox::TOKEN_REWARD_IDS)
        weights += MysteryBox::characterTokenWeight().at(id);
    EXPECT_EQ(weights, 100);
}

TEST(MysteryBoxTest, TheVideoMultiplierComesFromTheFirstMatchingRowOfTheRewardsBox) {
    struct Case {
        Origin origin;
        Item type;
        int32_t amount;
        UpgradeType upgrade;
        M multiplier;
    };
    // Type and amount select the row, and for a powerup the upgrade does too: in the mini box one
    // hoverboard gives x4, two give x3, and one headstart2000 gives x3. NotSet comes about in
    // different ways: the token row, for 12 to 16 tokens, carries it itself, keys do not occur in
    // the token table, and an award does not come from a box.
    const Case cases[] = {
        {Origin::MysteryBoxMini, Item::coins, 100, UpgradeType::_notset, M::x4},
        {Origin::MysteryBoxMini, Item::coins, 500, UpgradeType::_notset, M::x3},
        {Origin::MysteryBoxMini, Item::token, 1, UpgradeType::_notset, M::x3},
        {Origin::MysteryBoxMini, Item::powerup, 1, UpgradeType::hoverboard, M::x4},
        {Origin::MysteryBoxMini, Item::powerup, 2, UpgradeType::hoverboard, M::x3},
        {Origin::MysteryBoxMini, Item::powerup, 1, UpgradeType::headstart2000, M::x3},
        {Origin::MysteryBoxMini, Item::keys, 2, UpgradeType::_notset, M::x2},
        {Origin::MysteryBoxMini, Item::coins, 150, UpgradeType::_notset, M::x2},
        {Origin::MysteryBox, Item::coins, 1000, UpgradeType::_notset, M::x2},
        {Origin::MysteryBox, Item::coins, 900000, UpgradeType::_notset, M::x2},
        {Origin::WeeklyChallengeMysteryBox, Item::coins, 250, UpgradeType::_notset, M::x2},
        {Origin::CharacterEventSuperMysteryBox, Item::powerup, 5, UpgradeType::hoverboard, M::x2},
        {Origin::TokenMysteryBox, Item::token, 12, UpgradeType::_notset, M::NotSet},
        {Origin::WeeklyChallengeTokenMysteryBox, Item::keys, 6, UpgradeType::_notset, M::NotSet},
        {Origin::Award, Item::coins, 100, UpgradeType::_notset, M::NotSet},
    };
    for (const Case& c : cases) {
        Reward reward;
        reward.CelebrationRewardOrigin = c.origin;
        reward.rewardType = c.type;
        reward.amount = c.amount;
        reward.upgradeType = c.upgrade;
        EXPECT_EQ(MysteryBox::GetMultiplierForReward(reward), c.multiplier)
            << static_cast<int32_t>(c.origin) << " " << c.amount;
    }
}

} // namespace
