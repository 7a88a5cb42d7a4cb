/*
 * Exercises a three-axis smoothing value that moves toward a target a little on each Update. The
 * object tests set a target, run a Frame so that time passes, and then call Update. The static
 * Step, which handles one axis and takes its time step as an argument, is compared with the
 * formula written out here.
 */
#include "foundation/components/SmoothDampVector3B.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Vector3;
using VARNOK::Common::Math::SmoothDampVector3B;

namespace {

class SmoothDampVector3BTest : public EngineTest {};

TEST_F(SmoothDampVector3BTest, AZeroSmoothingTimeFollowsAtOnceTheOthersLag) {
    // Smoothing time is set per axis: x and z have 0 and land on the target in one update with no
    // velocity, while y has 0.2 and lags behind.
    SmoothDampVector3B damp({0, 0, 0}, {0, 0.2f, 0});
    damp.SetTarget({10, 10, 10});
    Frame();
    damp.Update();
    EXPECT_EQ(damp.Value().x, 10.0f);
    EXPECT_EQ(damp.Value().z, 10.0f);
    EXPECT_GT(damp.Value().y, 0.0f);
    EXPECT_LT(damp.Value().y, 10.0f);
    EXPECT_GT(damp.Velocity().y, 0.0f);
    EXPECT_EQ(damp.Velocity().x, 0.0f);
    for (int i = 0; i < 300; ++i) {
        Frame();
        damp.Update();
    }
    EXPECT_NEAR(damp.Value().y, 10.0f, 1e-3f);
}

TEST_F(SmoothDampVector3BTest, OneStepMatchesTheCriticallyDampedFormula) {
    struct Case {
        float value, velocity, target, smoothTime, dt;
    };
    // The third row's smoothing time lies below the 0.0001 floor, so omega becomes 2 / 0.0001 =
    // 20000 instead of 200000.
    const Case cases[] = {
        {0, 0, 1, 0.3f, 1.0f / 60.0f},
        {5, -2, 1, 1.0f, 0.1f},
        {0, 0, -3, 0.00001f, 0.02f},
        {2, 4, 2.5f, 0.5f, 0.05f},
    };
    for (const Case& c : cases) {
        const float s = std::max(0.0001f, c.smoothTime);
        const float omega = 2.0f / s;
        const float k = omega * c.dt;
        const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
        const float change = c.value - c.target;
        const float m = (c.velocity + omega * change) * c.dt;
        float expectedVelocity = (c.velocity - omega * m) * e;
        float expectedValue = c.target + (change + m) * e;
        // True when the step reached or crossed the target from either side; the value is then
        // pinned there and the velocity dropped, so it can't swing back.
        if ((c.target - c.value > 0) == (expectedValue > c.target)) {
            expectedValue = c.target;
            expectedVelocity = 0;
        }
        float value = c.value, velocity = c.velocity;
        SmoothDampVector3B::Step(value, velocity, c.target, c.smoothTime, c.dt);
        // There is no tolerance here, so even regrouping the arithmetic in Step can fail this
        // through rounding.
        EXPECT_EQ(value, expectedValue);
        EXPECT_EQ(velocity, expectedVelocity);
    }
}

TEST_F(SmoothDampVector3BTest, PassingTheTargetStopsOnItAndANaNStepIsDropped) {
    float value = 0, velocity = 1000;
    // Unchecked, this step would end near 67: omega is 4, m is (1000 - 4) * 0.1 = 99.6 and the
    // decay factor about 0.67.
    SmoothDampVector3B::Step(value, velocity, 1, 0.5f, 0.1f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    value = 3;
    velocity = 0.5f;
    // Value and velocity must both survive, because a NaN stored in either would spread to the
    // steps after it.
    SmoothDampVector3B::Step(value, velocity, nan, 0.5f, 0.1f);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(velocity, 0.5f);
}

TEST_F(SmoothDampVector3BTest, AccessorsAndText) {
    SmoothDampVector3B damp({1, 2, 3}, {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(damp.Target(), (Vector3{1, 2, 3}));
    damp.SetTargetX(4);
    damp.SetTargetY(5);
    damp.SetTargetZ(6);
    EXPECT_EQ(damp.Target(), (Vector3{4, 5, 6}));
    EXPECT_EQ(damp.TargetY(), 5.0f);
    damp.SetValue({0, 0, 0});
    EXPECT_EQ(damp.Value(), Vector3::zero());
    damp.SetSmoothTime({1, 1, 1});
    EXPECT_EQ(damp.ToString(),
              "[SmoothDamp: t=(4.0, 5.0, 6.0), v=(0.0, 0.0, 0.0), time=(1.0, 1.0, 1.0), v=(0.0, 0.0, 0.0)]");
}

} // namespace
