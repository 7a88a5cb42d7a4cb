/*
 * Pins a seeded generator to fixed number sequences, since stored seeds are only of use if they
 * replay exactly. The plain draws are compared with recorded values, and the bounded draws follow
 * from those by scaling. Seeds at the limits of int32_t are checked for range and for how the
 * lowest one is treated.
 */
#include "foundation/random/SubtractiveRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using Tessal::Common::Utility::SubtractiveRandom;

// Orders stored as seeds on other devices replay only from the very same sequence.
TEST(SubtractiveRandom, ReproducesTheReferenceSequences) {
    struct Case {
        int32_t seed;
        std::vector<int32_t> next;
    };
    const std::vector<Case> cases = {
        {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829, 1200195957, 1945678308, 949569752}},
        {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072, 929393559, 760389092, 2026928803}},
        {42, {1434747710, 302596119, 269548474}},
        {-7, {822959691, 1871007331, 1419354884}},
        {123456789, {1091672793, 381850644, 1335622286}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        SubtractiveRandom random(c.seed);
        std::vector<int32_t> drawn;
        for (size_t i = 0; i < c.next.size(); ++i)
            drawn.push_back(random.Next());
        EXPECT_EQ(drawn, c.next);
    }
}

TEST(SubtractiveRandom, BoundedDrawsScaleTheSampleDown) {
    SubtractiveRandom random(0);
    // floor(1559595546 / 2147483647 * 1920)
    EXPECT_EQ(random.Next(0, 1920), 1394);
    // The first raw draws for seed 0 are about 0.726, 0.817 and 0.768 of 2147483647; times 100 and
    // rounded down they give 72, 81 and 76.
    SubtractiveRandom again(0);
    EXPECT_EQ(again.Next(0, 100), 72);
    EXPECT_EQ(again.Next(0, 100), 81);
    EXPECT_EQ(again.Next(0, 100), 76);
    // Equal bounds are allowed and give that bound back.
    EXPECT_EQ(again.Next(5, 5), 5);
}

// The seeds at the ends of the range wrap in the seeded table instead of overflowing.
TEST(SubtractiveRandom, ExtremeSeedsStayInRange) {
    for (int32_t seed :
         {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), 161803398, 161803399}) {
        SCOPED_TRACE(seed);
        SubtractiveRandom random(seed);
        for (int i = 0; i < 200; ++i) {
            const int32_t value = random.Next();
            EXPECT_GE(value, 0);
            // The maximum itself is excluded, which keeps the scaled sample below 1 and a bounded
            // draw below its upper bound.
            EXPECT_LT(value, std::numeric_limits<int32_t>::max());
        }
    }
    // The lowest seed counts as the highest one.
    SubtractiveRandom low(std::numeric_limits<int32_t>::min()), high(std::numeric_limits<int32_t>::max());
    // The lowest seed has the magnitude 2147483648, one more than int32_t can hold, so 2147483647
    // stands in for it and both sequences agree.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(low.Next(), high.Next());
}

} // namespace
