/*
 * Drives a SmoothDampFloat one frame at a time and checks how its value closes in on a target.
 * Each step takes Frame() first and then Update() by hand, as the value is no component that the
 * engine would update. A normal approach, a smoothing time of zero and a NaN target are covered.
 */
#include "game/curves/SmoothDampFloat.h"
#include "support/EngineTest.h"

#include <cmath>
#include <limits>

class SmoothDampFloatTest : public EngineTest {};

TEST_F(SmoothDampFloatTest, FollowsItsTargetWithoutOvershooting) {
    SmoothDampFloat value(40, 0.2f);
    value.SetTarget(68);
    Frame();
    value.Update();
    EXPECT_GT(value.Value(), 40);
    EXPECT_LT(value.Value(), 68);
    EXPECT_GT(value.valueSpeed, 0);
    for (int i = 0; i < 120; ++i) {
        Frame();
        value.Update();
        // LE and not LT, because after 120 frames, ten smoothing times, rounding may put the value
        // on 68 itself.
        EXPECT_LE(value.Value(), 68);
    }
    EXPECT_NEAR(value.Value(), 68, 1e-3f);
}

TEST_F(SmoothDampFloatTest, ASmoothingTimeOfZeroEasesInOneTinyStepInsteadOfSnapping) {
    SmoothDampFloat value(0, 0);
    value.SetTarget(100);
    Frame();
    value.Update();
    EXPECT_NEAR(value.Value(), 100, 0.01f);
    EXPECT_LT(value.Value(), 100); // not snapped
    // Even 0 is stepped, with 0.0001 s: the velocity it leaves is huge but finite.
    EXPECT_TRUE(std::isfinite(value.valueSpeed));
}

TEST_F(SmoothDampFloatTest, AStepThatGivesNaNKeepsTheValue) {
    SmoothDampFloat value(5, 0.5f);
    value.SetTarget(std::numeric_limits<float>::quiet_NaN());
    Frame();
    value.Update();
    EXPECT_EQ(value.Value(), 5);
}

TEST_F(SmoothDampFloatTest, ToStringNamesTargetValueAndTime) {
    EXPECT_EQ(SmoothDampFloat(3, 0.5f).ToString(), "[SmoothDampFloat: t=3, v=3, time=0.5]");
}
