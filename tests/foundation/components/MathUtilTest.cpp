/*
 * Checks the arithmetic helpers of MathUtil with plain values, most of them in tables that a loop
 * feeds to one function. The functions are called statically, so the cases share no state and can
 * be reordered freely.
 */
#include "foundation/components/MathUtil.h"

#include <gtest/gtest.h>

using VARNOK::Common::Utility::MathUtil;

namespace {

TEST(MathUtilTest, SnappingTruncatesTowardZero) {
    struct Case {
        float value, step, expected;
    };
    // Truncation differs from flooring below zero: -7.9 / 2 is -3.95, which becomes -3 steps and
    // so -6, not -8. A step of 0 returns the value unchanged.
    const Case cases[] = {{7.9f, 2, 6}, {7.9f, 0, 7.9f}, {-2.5f, 1, -2}, {-7.9f, 2, -6}, {6, 2, 6}, {1.2f, 0.5f, 1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MathUtil::SnapValueStep(c.value, c.step), c.expected) << c.value << " / " << c.step;
}

TEST(MathUtilTest, ABoundFollowsTheOtherOnlyWhenThatOneJustMovedPastIt) {
    EXPECT_EQ(MathUtil::ClampMaxAboveChangedMin(5, 7, 3), 7);
    // The last argument is the changed bound's earlier value. Here 7 equals 7, so nothing moved
    // and 5 stands although it lies below 7.
    EXPECT_EQ(MathUtil::ClampMaxAboveChangedMin(5, 7, 7), 5);
    EXPECT_EQ(MathUtil::ClampMaxAboveChangedMin(9, 7, 3), 9);
    EXPECT_EQ(MathUtil::ClampMinBelowChangedMax(7, 5, 9), 5);
    EXPECT_EQ(MathUtil::ClampMinBelowChangedMax(7, 5, 5), 7);
    EXPECT_EQ(MathUtil::ClampMinBelowChangedMax(3, 5, 9), 3);
}

TEST(MathUtilTest, RangeMembershipHonoursEachBoundsInclusion) {
    struct Case {
        float value;
        bool minInclusive, maxInclusive, expected;
    };
    const Case cases[] = {
        {0, true, true, true},      {0, false, true, false},    {1, true, true, true},     {1, true, false, false},
        {0.5f, false, false, true}, {-0.1f, true, true, false}, {1.1f, true, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathUtil::IsValueInRange(c.value, 0, 1, c.minInclusive, c.maxInclusive), c.expected)
            << c.value << c.minInclusive << c.maxInclusive;
}

TEST(MathUtilTest, RangesOverlapWhenAnEndLiesInsideTheOther) {
    struct Case {
        float a0, a1, b0, b1;
        bool expected;
    };
    const Case cases[] = {
        {0, 1, 1, 2, true}, {0, 1, 1.5f, 2, false}, {0, 10, 2, 3, true}, {2, 3, 0, 10, true}, {5, 6, 0, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtil::AreRangesOverlapping(c.a0, c.a1, c.b0, c.b1), c.expected);
        // The swapped call matters for nested ranges such as 0..10 and 2..3, where just one of the
        // two has its ends inside the other.
        EXPECT_EQ(MathUtil::AreRangesOverlapping(c.b0, c.b1, c.a0, c.a1), c.expected);
    }
}

} // namespace
