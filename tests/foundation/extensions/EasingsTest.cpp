/*
 * Checks the easing curves against a hand-worked table and checks that Interpolate picks the right
 * curve for an id. The table pairs an id with its function and three expected values; the first
 * two tests walk it, one comparing values and the other comparing the dispatcher with a direct
 * call. The remaining tests cover what three samples cannot show: unknown ids, overshoot, joins
 * between bounce segments and exact end values.
 */
#include "foundation/extensions/Easings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cmath>

namespace {

using Tessal::Common::Utility::Easings;
using F = Easings::Functions;

// One row ties an enumerator to the function it should select, so the same row can check both the
// curve's values and the dispatch.
struct CurveCase {
    F id;
    float (*curve)(float);
    float at0, atHalf, at1;
};

// Values at 0, 0.5 and 1 worked out by hand from the formulas. The in-out curves
// take their second branch at exactly 0.5.
const CurveCase kCurves[] = {
    {F::Linear, Easings::Linear, 0, 0.5f, 1},
    {F::QuadraticEaseIn, Easings::QuadraticEaseIn, 0, 0.25f, 1},
    {F::QuadraticEaseOut, Easings::QuadraticEaseOut, 0, 0.75f, 1},
    {F::QuadraticEaseInOut, Easings::QuadraticEaseInOut, 0, 0.5f, 1},
    {F::CubicEaseIn, Easings::CubicEaseIn, 0, 0.125f, 1},
    {F::CubicEaseOut, Easings::CubicEaseOut, 0, 0.875f, 1},
    {F::CubicEaseInOut, Easings::CubicEaseInOut, 0, 0.5f, 1},
    {F::QuarticEaseIn, Easings::QuarticEaseIn, 0, 0.0625f, 1},
    {F::QuarticEaseOut, Easings::QuarticEaseOut, 0, 0.9375f, 1},
    {F::QuarticEaseInOut, Easings::QuarticEaseInOut, 0, 0.5f, 1},
    {F::QuinticEaseIn, Easings::QuinticEaseIn, 0, 0.03125f, 1},
    {F::QuinticEaseOut, Easings::QuinticEaseOut, 0, 0.96875f, 1},
    {F::QuinticEaseInOut, Easings::QuinticEaseInOut, 0, 0.5f, 1},
    {F::SineEaseIn, Easings::SineEaseIn, 0, 0.29289322f, 1}, // 1 - sin(pi/4)
    {F::SineEaseOut, Easings::SineEaseOut, 0, 0.70710678f, 1},
    {F::SineEaseInOut, Easings::SineEaseInOut, 0, 0.5f, 1},
    {F::CircularEaseIn, Easings::CircularEaseIn, 0, 0.13397460f, 1}, // 1 - sqrt(3/4)
    {F::CircularEaseOut, Easings::CircularEaseOut, 0, 0.86602540f, 1},
    {F::CircularEaseInOut, Easings::CircularEaseInOut, 0, 0.5f, 1},
    {F::ExponentialEaseIn, Easings::ExponentialEaseIn, 0, 0.03125f, 1}, // 2^-5
    {F::ExponentialEaseOut, Easings::ExponentialEaseOut, 0, 0.96875f, 1},
    {F::ExponentialEaseInOut, Easings::ExponentialEaseInOut, 0, 0.5f, 1},
    {F::ElasticEaseIn, Easings::ElasticEaseIn, 0, -0.02209709f, 1}, // sin(13pi/4) / 32
    {F::ElasticEaseOut, Easings::ElasticEaseOut, 0, 1.02209709f, 1},
    {F::ElasticEaseInOut, Easings::ElasticEaseInOut, 0, 0.5f, 1},
    {F::BackEaseIn, Easings::BackEaseIn, 0, -0.375f, 1}, // 1/8 - 1/2
    {F::BackEaseOut, Easings::BackEaseOut, 0, 1.375f, 1},
    {F::BackEaseInOut, Easings::BackEaseInOut, 0, 0.5f, 1},
    {F::BounceEaseIn, Easings::BounceEaseIn, 0, 0.28125f, 1},
    {F::BounceEaseOut, Easings::BounceEaseOut, 0, 0.71875f, 1}, // 9.075/4 - 9.9/2 + 3.4
    {F::BounceEaseInOut, Easings::BounceEaseInOut, 0, 0.5f, 1},
};

TEST(Easings, EveryCurveAtStartMiddleAndEnd) {
    // Guards against a row being dropped; the dispatch test indexes this table by enumerator and
    // expects the same 31.
    ASSERT_EQ(std::size(kCurves), 31u);
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(static_cast<int>(c.id));
        EXPECT_NEAR(c.curve(0.0f), c.at0, 1e-6f);
        // The tolerance is a little wider at the midpoint, where the trigonometric, root and power
        // curves give rounded results.
        EXPECT_NEAR(c.curve(0.5f), c.atHalf, 2e-6f);
        EXPECT_NEAR(c.curve(1.0f), c.at1, 1e-6f);
    }
}

// Equality is exact here on purpose: both sides should run the same function on the same input, so
// no rounding difference is allowed.
TEST(Easings, InterpolateDispatchesByCurveId) {
    const float samples[] = {0.0f, 0.1f, 0.3333f, 0.5f, 0.77f, 0.95f, 1.0f};
    for (const CurveCase& c : kCurves)
        for (const float p : samples)
            EXPECT_EQ(Easings::Interpolate(p, c.id), c.curve(p)) << static_cast<int>(c.id) << " at " << p;
    // Every described id is in the table, in order.
    int expected = 0;
    // Walks the enumerators known to Boost.Describe at compile time. Their values must run 0, 1, 2
    // and so on without gaps, and row number n must hold the id n. A new enumerator therefore
    // needs a row at the matching place.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<F>>([&](auto d) {
        EXPECT_EQ(static_cast<int>(d.value), expected);
        EXPECT_EQ(kCurves[expected].id, d.value) << d.name;
        ++expected;
    });
    EXPECT_EQ(expected, 31);
}

TEST(Easings, UnknownIdsReturnTheProgressUnchanged) {
    // 31 is the first value past the last enumerator, -1 lies below the first, and 1000 is far
    // outside. The result equals what the linear curve would give.
    for (const int id : {31, -1, 1000})
        for (const float p : {0.0f, 0.25f, 0.8f, 1.0f})
            EXPECT_EQ(Easings::Interpolate(p, static_cast<F>(id)), p) << id;
}

TEST(Easings, ElasticAndBackCurvesOvershoot) {
    // Starting from 0 means a minimum below zero can come only from a sample that really went
    // negative.
    float maxBackOut = 0, minBackIn = 0, maxElasticOut = 0, minElasticIn = 0;
    for (int i = 0; i <= 100; ++i) {
        const float p = static_cast<float>(i) / 100.0f;
        maxBackOut = std::max(maxBackOut, Easings::BackEaseOut(p));
        minBackIn = std::min(minBackIn, Easings::BackEaseIn(p));
        maxElasticOut = std::max(maxElasticOut, Easings::ElasticEaseOut(p));
        minElasticIn = std::min(minElasticIn, Easings::ElasticEaseIn(p));
    }
    // The midpoints in the table already go beyond the range for these four, for example 1.375 for
    // BackEaseOut and -0.375 for BackEaseIn.
    EXPECT_GT(maxBackOut, 1.0f);
    EXPECT_LT(minBackIn, 0.0f);
    EXPECT_GT(maxElasticOut, 1.0f);
    EXPECT_LT(minElasticIn, 0.0f);
    // The bounce stays inside 0..1 and meets its segments at the thresholds.
    for (const float p : {0.36363637f, 0.72727275f, 0.9f}) {
        // nextafter gives the closest float below p, so the two calls land on neighbouring inputs
        // around 4/11, 8/11 and 9/10. A jump between segments would show as a difference above the
        // tolerance.
        EXPECT_NEAR(Easings::BounceEaseOut(p), Easings::BounceEaseOut(std::nextafter(p, 0.0f)), 1e-5f) << p;
    }
    // The curve touches 1 at 4/11, its first bounce. The segment used in the table, 9.075p² - 9.9p
    // + 3.4, gives 1.2 - 3.6 + 3.4 = 1 there.
    EXPECT_NEAR(Easings::BounceEaseOut(0.36363637f), 1.0f, 1e-5f);
}

TEST(Easings, ExponentialCurvesAreExactAtTheirEnds) {
    // The exact 0 and 1 are special-cased; 2^-10 would otherwise leak in.
    EXPECT_EQ(Easings::ExponentialEaseIn(0.0f), 0.0f);
    EXPECT_EQ(Easings::ExponentialEaseOut(1.0f), 1.0f);
    EXPECT_EQ(Easings::ExponentialEaseInOut(0.0f), 0.0f);
    EXPECT_EQ(Easings::ExponentialEaseInOut(1.0f), 1.0f);
    // The tiny input is not exactly 0, so the formula runs and gives 2^-10, about 0.00098. This
    // pins the special case to exact zero rather than to a range near it.
    EXPECT_FLOAT_EQ(Easings::ExponentialEaseIn(1e-30f), 0.0009765625f);
    EXPECT_FLOAT_EQ(Easings::ExponentialEaseOut(0.0f), 0.0f);
}

} // namespace
