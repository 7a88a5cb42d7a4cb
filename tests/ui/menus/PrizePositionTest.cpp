/*
 * Checks the offsets a prize kind is shown with and where a model lands when they are applied. The
 * offsets are looked up through a static cache, so the first fixture empties it before and after
 * each test to keep one test's lookups out of the next. The second fixture runs on the menu
 * controller, gives it two cameras and compares the placed model with a point computed from the
 * same camera.
 */
#include "ui/menus/models/PrizePositionData.h"

#include "engine/loop/Debug.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include "support/EngineTest.h"
#include "ui/framework/ScreenControllerTestSupport.h"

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
    // The order of the two lookups matters: the first one, not as a present, stores the kind's own
    // values, and the second then finds them although it asks for a present. It gives 11 again,
    // not the 5 a present has in the next test.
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
    // The kind's own values can still be looked up after the present's, which shows that the
    // earlier call left nothing behind for this kind.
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
    // The expected place is a multiple of the scale: 28 is 14 times 2 and 168 is 14 times 12.
    EXPECT_NEAR(model->localScale().x, 14, 1e-4f);
    EXPECT_NEAR(model->localPosition().x, 28, 1e-3f);
    EXPECT_NEAR(model->localPosition().y, 168, 1e-3f);
    EXPECT_NEAR(model->localPosition().z, 0, 1e-3f);
}

TEST_F(PrizePositionTest, AnUnrevealedPrizeIsAQuestionMarkOrAPresent) {
    EXPECT_FLOAT_EQ(PrizePositionData::GetPositioningDataForUnknownReward(false).RotationOffset.y, 20);
    EXPECT_FLOAT_EQ(PrizePositionData::GetPositioningDataForUnknownReward(true).ScaleOffset.y, 5);
}

// With the menu's cameras: the model stands 3 units in front of the 3D camera, or of
// the clipped one when a present hides the prize, and faces that camera before its
// own turn.
class PrizePlacementTest : public ScreenControllerTest {};

TEST_F(PrizePlacementTest, AModelStandsThreeUnitsInFrontOfTheCameraOfItsKind) {
    Controller();
    const auto camera = [](const char* name, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<engine::Camera>();
    };
    // The two cameras stand 50 units apart sideways, so a model placed by the wrong one misses the
    // expected point by far more than the tolerance.
    controller->Camera3D = engine::Ref<engine::Camera>(camera("Camera3D", {0, 0, -10}));
    controller->Camera3DClip = engine::Ref<engine::Camera>(camera("Camera3DClip", {50, 0, -10}));
    // Zero offsets and a scale of one add nothing, so what is measured is the placement by the
    // camera alone.
    const PrizePositionData::TransformValues still{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}};
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present ? "present" : "prize");
        const engine::Camera* seen = present ? controller->Camera3DClip.get() : controller->Camera3D.get();
        engine::Transform* model = engine::GameObject::Create("Model")->transform();
        PrizePositionData::PositionModel(still, *model, nullptr, present);
        const engine::Vector3 expected = seen->ScreenToWorldPoint({0, 0, PrizePositionData::kModelDepth});
        EXPECT_NEAR(model->position().x, expected.x, 1e-3f);
        EXPECT_NEAR(model->position().y, expected.y, 1e-3f);
        EXPECT_NEAR(model->position().z, expected.z, 1e-3f);
        // Both vectors have length one, so a dot product of 1 means that they point the same way.
        const engine::Vector3 toCamera = (seen->transform()->position() - model->position()).normalized();
        const engine::Vector3 facing = model->forward();
        EXPECT_NEAR(engine::Vector3::Dot(facing, toCamera), 1.0f, 1e-3f);
    }
}
