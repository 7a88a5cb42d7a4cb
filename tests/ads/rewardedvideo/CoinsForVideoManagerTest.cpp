/*
 * Checks how CoinsForVideoManager turns random draws into coin amounts. MakeRoll is given the draw
 * directly, so its row boundaries can be tested one by one. GetRewardAmount takes its draws from
 * the fixture's scripted random values, which must be filled before the calls that use them.
 */
#include "ads/rewardedvideo/CoinsForVideoManager.h"

#include "ads/rewardedvideo/RewardedVideoTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

class CoinsForVideoManagerTest : public RewardedVideoTest {};

TEST_F(CoinsForVideoManagerTest, AUnitDrawLandsOnTheFirstRowItsRunningWeightReaches) {
    // The weights add up in row order: 0.35, 0.63, 0.84, 0.92 and so on up to 1. A draw of 0.5 is
    // past 0.35 but within 0.63, so it gives the second row, 600.
    const std::vector<std::pair<float, int32_t>> cases = {
        {0.0f, 500},    {0.2f, 500},    {0.5f, 600},   {0.7f, 800},    {0.9f, 1000},   {0.94f, 1500},    {0.96f, 2000},
        {0.975f, 2500}, {0.985f, 3000}, {0.99f, 4000}, {0.993f, 5000}, {0.997f, 7000}, {0.9995f, 10000}, {1.0f, 10000}};
    for (const auto& [r, coins] : cases) {
        SCOPED_TRACE(r);
        EXPECT_EQ(CoinsForVideoManager::instance().MakeRoll(r).amount, coins);
    }
}

TEST_F(CoinsForVideoManagerTest, OverManyDrawsTheRowsAppearAsOftenAsTheirWeights) {
    const std::map<int32_t, double> percent = {{500, 35},   {600, 28},   {800, 21},   {1000, 8},
                                               {1500, 3},   {2000, 2},   {2500, 1},   {3000, 0.6},
                                               {4000, 0.5}, {5000, 0.4}, {7000, 0.3}, {10000, 0.2}};
    constexpr int kDraws = 20000;
    // Evenly spaced midpoints replace chance, from 0.000025 to 0.999975, so the result is the same
    // on each run.
    for (int i = 0; i < kDraws; ++i)
        random.values.push_back((static_cast<float>(i) + 0.5f) / kDraws);
    std::map<int32_t, int> seen;
    for (int i = 0; i < kDraws; ++i)
        ++seen[CoinsForVideoManager::instance().GetRewardAmount()];
    // Checked first because seen[coins] below would insert a missing row with count 0.
    ASSERT_EQ(seen.size(), percent.size());
    for (const auto& [coins, share] : percent) {
        SCOPED_TRACE(coins);
        // The tolerance is in percentage points: 0.02 of 20000 draws is 4 draws, while the rarest
        // row expects 40.
        EXPECT_NEAR(100.0 * seen[coins] / kDraws, share, 0.02);
    }
}

TEST_F(CoinsForVideoManagerTest, EveryCallDrawsAnew) {
    random.values = {0.0f, 1.0f, 0.5f};
    EXPECT_EQ(CoinsForVideoManager::instance().GetRewardAmount(), 500);
    EXPECT_EQ(CoinsForVideoManager::instance().GetRewardAmount(), 10000);
    EXPECT_EQ(CoinsForVideoManager::instance().GetRewardAmount(), 600);
}

} // namespace
