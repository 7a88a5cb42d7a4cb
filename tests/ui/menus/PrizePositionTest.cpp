#include "ui/menus/models/PrizePositionData.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

using Menus::PrizePositionData;
using Kind = PrizePositionData::PrizeKind;

class PrizePositionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PrizePositionData::ClearCacheForTests();
    }
    void TearDown() override {
        PrizePositionData::ClearCacheForTests();
        EngineTest::TearDown();
    }
};

TEST_F(PrizePositionTest, AKindLookedUpOnceKeepsItsValuesWhenLaterShownAsAPresent) {
    const auto own = PrizePositionData::GetPrizePositioningData(Kind::CherryBoard, false);
    ASSERT_TRUE(own);
    EXPECT_FLOAT_EQ(own->ScaleOffset.x, 11);
    const auto later = PrizePositionData::GetPrizePositioningData(Kind::CherryBoard, true);
    ASSERT_TRUE(later);
    EXPECT_FLOAT_EQ(later->ScaleOffset.x, 11);
}

TEST_F(PrizePositionTest, APresentIsNotCached) {
    const auto present = PrizePositionData::GetPrizePositioningData(Kind::Key, true);
    ASSERT_TRUE(present);
    EXPECT_FLOAT_EQ(present->ScaleOffset.x, 5);
    EXPECT_FLOAT_EQ(present->RotationOffset.x, -45);
    EXPECT_FALSE(PrizePositionData::IsCached(Kind::Key));
    EXPECT_FLOAT_EQ(PrizePositionData::GetPrizePositioningData(Kind::Key, false)->RotationOffset.z, 319);
}

TEST_F(PrizePositionTest, AKindWithoutValuesLogsAndGivesNone) {
    engine::ScopedLogCapture log;
    EXPECT_FALSE(PrizePositionData::GetPrizePositioningData(Kind::NotAvailable, false));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Unable to find prize position data for type: NotAvailable"));
    EXPECT_FALSE(PrizePositionData::IsCached(Kind::NotAvailable));
}

TEST_F(PrizePositionTest, WithoutAGuideTheRioBoardIsScaledAndMovedInItsUnits) {
    engine::Transform* model = engine::GameObject::Create("RioBoard")->transform();
    const auto values = PrizePositionData::GetPrizePositioningData(Kind::RioBoard2, false);
    ASSERT_TRUE(values);
    PrizePositionData::PositionModel(*values, *model, nullptr, false);
    EXPECT_NEAR(model->localScale().x, 14, 1e-4f);
    EXPECT_NEAR(model->localPosition().x, 28, 1e-3f);
    EXPECT_NEAR(model->localPosition().y, 168, 1e-3f);
    EXPECT_NEAR(model->localPosition().z, 0, 1e-3f);
}

TEST_F(PrizePositionTest, AnUnrevealedPrizeIsAQuestionMarkOrAPresent) {
    EXPECT_FLOAT_EQ(PrizePositionData::GetPositioningDataForUnknownReward(false).RotationOffset.y, 20);
    EXPECT_FLOAT_EQ(PrizePositionData::GetPositioningDataForUnknownReward(true).ScaleOffset.y, 5);
}
