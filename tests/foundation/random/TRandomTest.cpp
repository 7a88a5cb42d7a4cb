/*
 * Checks a seeded generator and a set of static range helpers for repeatability, bounds and
 * distribution. The seeded one is compared draw by draw with a twin. The static helpers are called
 * without a seed here, so their tests rely on limits that hold for each draw or on counts over
 * many draws. The two treat reversed integer bounds differently: one throws, the other swaps them.
 */
#include "foundation/random/TRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using Tessal::Common::Utility::PseudoRandom;
using Tessal::Common::Utility::TRandom;

TEST(PseudoRandom, OneSeedGivesOneSequence) {
    PseudoRandom a(12345), b(12345), c(54321);
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        const int32_t x = a.Next(0, 1000);
        EXPECT_EQ(x, b.Next(0, 1000));
        // Two seeds may agree on a single bounded draw, so one difference in 200 rounds is enough.
        differs |= x != c.Next(0, 1000);
        const double d = a.NextDouble();
        EXPECT_EQ(d, b.NextDouble());
        // Keeps the third generator at the same draw position as the other two.
        c.NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    EXPECT_TRUE(differs);
}

TEST(PseudoRandom, BoundedDrawsStayInRange) {
    struct Case {
        int32_t min, max;
    };
    // The widest pair spans 2^32 - 1 values, more than int32_t can hold, so the width has to be
    // computed in a larger or unsigned type.
    const Case cases[] = {{0, 1}, {0, 3}, {-5, 5}, {INT32_MIN, INT32_MAX}, {INT32_MAX - 2, INT32_MAX}, {7, 7}};
    PseudoRandom random(7);
    for (const Case& c : cases) {
        for (int i = 0; i < 500; ++i) {
            const int32_t v = random.Next(c.min, c.max);
            EXPECT_GE(v, c.min);
            if (c.min == c.max)
                EXPECT_EQ(v, c.min);
            else
                EXPECT_LT(v, c.max);
        }
    }
    EXPECT_THROW(random.Next(3, 2), std::invalid_argument);
}

TEST(TRandom, IntegerRangeSwapsReversedBounds) {
    std::array<int, 10> seen{};
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = TRandom::Range(10, 3);
        // These stop the test on failure, because the value is used as an index into the array
        // just below.
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 9);
        ++seen[static_cast<size_t>(v)];
    }
    for (int v = 3; v <= 9; ++v)
        EXPECT_GT(seen[static_cast<size_t>(v)], 0) << v;
    EXPECT_EQ(TRandom::Range(5, 5), 5);
}

TEST(TRandom, FloatRangeUsesTheBoundsAsGiven) {
    for (int i = 0; i < 1000; ++i) {
        const float up = TRandom::Range(2.0f, 4.0f);
        EXPECT_GE(up, 2.0f);
        EXPECT_LE(up, 4.0f);
        const float down = TRandom::Range(4.0f, 2.0f); // not swapped: (2 - 4) * d + 4
        EXPECT_LE(down, 4.0f);
        EXPECT_GE(down, 2.0f);
    }
}

// With the peak at the top, k comes with chance (2k + 1) / 100 and 10 never.
TEST(TRandom, TriangleWithThePeakAtTheMaximum) {
    constexpr int kDraws = 200000;
    std::array<int, 11> counts{};
    // The array has a slot for 10, so that the draw which must not occur would be counted and not
    // written past the end.
    for (int i = 0; i < kDraws; ++i)
        ++counts[static_cast<size_t>(TRandom::RangeTriangle(0, 10, 10))];
    EXPECT_EQ(counts[10], 0);
    // Rounding down gives k the share ((k + 1)^2 - k^2) / 100; for k = 9 that is (100 - 81) / 100
    // = 0.19. The standard deviation at 200000 draws is below 0.001, so the tolerance of 0.005
    // leaves ample room for chance.
    for (int k = 0; k < 10; ++k)
        EXPECT_NEAR(counts[static_cast<size_t>(k)] / double(kDraws), (2 * k + 1) / 100.0, 0.005) << k;
}

// The last loop tells rounding down from cutting toward zero: -9.4 becomes -10 when floored but
// would become -9 when cut, which the check refuses.
TEST(TRandom, TriangleStaysWithinItsBounds) {
    for (int i = 0; i < 2000; ++i) {
        const double d = TRandom::NextTriangularDouble(-3.0, 5.0, -3.0);
        EXPECT_GE(d, -3.0);
        EXPECT_LE(d, 5.0);
        const float f = TRandom::RangeTriangle(1.0f, 2.0f, 1.5f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    // Rounded down, also below zero.
    for (int i = 0; i < 200; ++i)
        EXPECT_LT(TRandom::RangeTriangle(-10, -9, -10), -9);
}
