// The promotion assets that ship with the game: every one loads as its kind,
// cleanly, and the campaign's stages point to real assets that do not overlap.
#include "store/promotions/PromotionTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace promotions {
namespace {

class ShippedPromotionsTest : public PromotionTest {
protected:
    void SetUp() override {
        PromotionTest::SetUp();
        engine::Resources::SetRoot(RUNNER_RESOURCES_DIR);
    }
};

TEST_F(ShippedPromotionsTest, EveryKindLoadsWithoutErrorsAndTheCampaignIsWhole) {
    errors->Clear();
    const auto all = engine::Resources::LoadAll<PromotionDefinition>(PromotionManager::PromotionFolder);
    EXPECT_EQ(errors->Count(engine::LogType::Error), 0u);
    EXPECT_EQ(errors->Count(engine::LogType::Warning), 0u);
    std::set<std::string> kinds, ids;
    int campaigns = 0;
    for (const auto& promotion : all) {
        kinds.insert(typeid(*promotion).name());
        EXPECT_TRUE(ids.insert(promotion->PromotionId()).second) << promotion->PromotionId();
        if (auto campaign = std::dynamic_pointer_cast<MultiStagePromotion>(promotion)) {
            ++campaigns;
            ASSERT_GE(campaign->Entries().size(), 2u);
            for (const MultiStagePromotionEntry& stage : campaign->Entries())
                EXPECT_TRUE(stage.Promotion()) << stage.PromotionPath();
        }
    }
    EXPECT_EQ(kinds.size(), 9u);
    EXPECT_EQ(campaigns, 1);
    EXPECT_EQ(errors->Count(engine::LogType::Error), 0u);
}

// A calendar promotion whose dates were not read has the same default day for
// start and expiry and is never active. (The campaign's stages take its window.)
TEST_F(ShippedPromotionsTest, EveryDatedPromotionHasItsAuthoredWindow) {
    int dated = 0;
    for (const auto& promotion : engine::Resources::LoadAll<PromotionDefinition>(PromotionManager::PromotionFolder)) {
        if (!std::dynamic_pointer_cast<CalendarPromotion>(promotion)) continue;
        ++dated;
        EXPECT_LT(promotion->StartTime(), promotion->ExpireTime()) << promotion->PromotionId();
    }
    EXPECT_EQ(dated, 4);
}

TEST_F(ShippedPromotionsTest, TheCampaignIsCurrentThroughItsStages) {
    Local(2027, 3, 3, 12);
    auto first = PromotionManager::Instance().TryGetCurrentPromotion();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->PromotionId(), "campaign_spring_week1");
    Local(2027, 3, 13, 22);
    auto second = PromotionManager::Instance().TryGetCurrentPromotion();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->PromotionId(), "campaign_spring_week2");
    EXPECT_TRUE(PromotionManager::Instance().IsCurrentPromotionActive());
}

} // namespace
} // namespace promotions
