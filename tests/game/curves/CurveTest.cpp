/*
 * Checks a curve through points in space that keeps one set of keys per axis. Values and
 * derivatives follow the cubic Hermite form, with u running from 0 to 1 between two keys, and the
 * derivative is taken by u, not by time. The remaining tests cover what happens outside the keys,
 * tangents worked out from neighbours, and the time range and bounds that AddKey and MoveKey keep
 * up to date.
 */
#include "game/curves/Curve.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vector3;

namespace {
void ExpectNear(Vector3 got, Vector3 expected, const char* what) {
    EXPECT_NEAR(got.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, expected.z, 1e-4f) << what;
}
} // namespace

TEST(Curve, TheDerivativeIsTheHermiteSegmentsOwnNotDividedByItsDuration) {
    const Vector3 a{1, 2, 3}, b{5, -2, 11};
    Curve curve;
    curve.AddKey(0, a, Vector3::zero(), Vector3::zero());
    // The keys are 10 apart, so a derivative by time would be ten times smaller: 0.15 (B - A) in
    // the middle instead of 1.5 (B - A).
    curve.AddKey(10, b, Vector3::zero(), Vector3::zero());
    struct Case {
        float t;
        Vector3 expected;
        const char* what;
    };
    const Case cases[] = {
        {5, (b - a) * 1.5f, "middle: 1.5 (B - A)"},
        {0, Vector3::zero(), "start of the segment: flat tangents"},
        {2.5f, (b - a) * 1.125f, "a quarter: (6u - 6u^2) (B - A)"},
        {10, Vector3::zero(), "at the last key"},
        {-1, Vector3::zero(), "before the first key"},
        {12, Vector3::zero(), "after the last key"},
    };
    for (const Case& c : cases)
        ExpectNear(curve.EvaluateDerivative(c.t), c.expected, c.what);
}

TEST(Curve, TheDerivativeUsesTheStoredTangents) {
    // Both values are zero, so only the tangents count. The keys are 4 apart, yet the tangents are
    // not scaled by that: at u = 0.5 they give 0.25 - 0.125 = 0.125.
    Curve curve;
    curve.AddKey(0, Vector3::zero(), Vector3::zero(), Vector3{0, -1, 0});
    curve.AddKey(4, Vector3::zero(), Vector3{0, 0.5f, 0}, Vector3::zero());
    // u = 0: the out tangent of the first key, as stored.
    ExpectNear(curve.EvaluateDerivative(0), Vector3{0, -1, 0}, "u = 0");
    // u = 0.5: m0 (3/4 - 2 + 1) + m1 (3/4 - 1).
    ExpectNear(curve.EvaluateDerivative(2), Vector3{0, 0.25f - 0.125f, 0}, "u = 0.5");
    Curve zeros;
    zeros.AddKey(0, Vector3::zero(), Vector3::zero(), Vector3::zero());
    zeros.AddKey(1, Vector3::zero(), Vector3::zero(), Vector3::zero());
    ExpectNear(zeros.EvaluateDerivative(0.5f), Vector3::zero(), "all zero");
}

TEST(Curve, EvaluateHoldsTheEndValuesOutsideTheKeys) {
    Curve curve;
    // Equal to the slope between the two keys, for example (6 - 2) / (3 - 1) = 2 on y, which makes
    // the segment a straight line. Carried on to time 0 that line would give {0, 0, 0}, so the
    // first check shows the end value is held.
    const Vector3 slope{1, 2, 3};
    curve.AddKey(1, {1, 2, 3}, slope, slope);
    curve.AddKey(3, {3, 6, 9}, slope, slope);
    ExpectNear(curve.Evaluate(0), {1, 2, 3}, "before");
    ExpectNear(curve.Evaluate(5), {3, 6, 9}, "after");
    ExpectNear(curve.Evaluate(2), {2, 4, 6}, "between two keys on a straight line");
}

TEST(Curve, AKeyWithoutTangentsTakesTheSlopeToItsNeighbours) {
    // The tunnel dip's shape: flat ends given, the middle key automatic.
    Curve curve;
    curve.AddKey(0, Vector3::zero(), Vector3{0, -1, 0}, Vector3{0, -1, 0});
    curve.AddKey(100, Vector3::zero(), Vector3{0, 0.001f, 0}, Vector3{0, 0.001f, 0});
    // Added last but placed by time, which is why it is found at index 1.
    curve.AddKey(50, Vector3{0, -20, 0});
    EXPECT_EQ(curve.curveY[1].inTangent, 0); // slopes -0.4 and +0.4 average out
    EXPECT_NEAR(curve.Evaluate(50).y, -20, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(100).y, 0, 1e-5f);
    EXPECT_LT(curve.Evaluate(25).y, 0);
}

TEST(Curve, TimeRangeAndBoundsOnlyWiden) {
    Curve fresh;
    // An empty curve starts with its limits reversed, so the first key sets both ends by plain min
    // and max.
    EXPECT_EQ(fresh.MinTime, INFINITY);
    EXPECT_EQ(fresh.MaxTime, -INFINITY);
    EXPECT_EQ(fresh.MinCoords.x, INFINITY);
    EXPECT_EQ(fresh.MaxCoords.z, -INFINITY);

    Curve curve;
    curve.AddKey(5, {1, -1, 4});
    curve.MoveKey(0, 2, {3, 0, -2});
    EXPECT_EQ(curve.MinTime, 2);
    // Stays at 5 although no key is there now: moving a key widens the range and the bounds but
    // doesn't give up the old place.
    EXPECT_EQ(curve.MaxTime, 5);
    ExpectNear(curve.MinCoords, {1, -1, -2}, "min");
    ExpectNear(curve.MaxCoords, {3, 0, 4}, "max");
    ASSERT_EQ(curve.curveX.length(), 1);
    EXPECT_EQ(curve.curveX[0].time, 2);
    EXPECT_EQ(curve.curveZ[0].value, -2);
    EXPECT_EQ(curve.curveZ[0].inTangent, 0); // the short form's zero tangents
}

TEST(Curve, SmoothTangentsWorkOnEveryAxis) {
    Curve curve;
    curve.AddKey(0, {0, 0, 0}, Vector3::zero(), Vector3::zero());
    curve.AddKey(1, {1, 2, 3}, Vector3::zero(), Vector3::zero());
    curve.AddKey(2, {2, 4, 6}, Vector3::zero(), Vector3::zero());
    // The keys start with zero tangents, so the values below come from the smoothing. The slopes
    // on both sides of the middle key are equal, 1, 2 and 3 by axis, and so is their average.
    curve.SmoothTangents(1, 0);
    EXPECT_NEAR(curve.curveX[1].outTangent, 1, 1e-5f);
    EXPECT_NEAR(curve.curveY[1].outTangent, 2, 1e-5f);
    EXPECT_NEAR(curve.curveZ[1].inTangent, 3, 1e-5f);
}
