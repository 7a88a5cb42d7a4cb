/*
 * Holds the numeric helpers to fixed pairs of input and result, covering rounding, range tests,
 * clamping, interpolation and English ordinals. The random helpers are drawn a thousand times
 * instead and held only to their ranges. No test seeds the generator, so those assertions have to
 * hold for every possible draw.
 */
#include "foundation/extensions/NumberExtensions.h"

#include <gtest/gtest.h>

using Tessal::Common::Extensions::NumberExtensions;

namespace {

TEST(NumberExtensions, RoundingSendsHalvesToEven) {
    struct Case {
        float value;
        float rounded;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. A negative zero from -0.4
    // would still compare equal to 0.
    const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0}, {1.4f, 1}, {1.6f, 2}, {-0.4f, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(NumberExtensions::Round(c.value), c.rounded) << c.value;
        EXPECT_EQ(NumberExtensions::RoundToInt(c.value), static_cast<int32_t>(c.rounded)) << c.value;
    }
    // The result is a multiple of the second argument: 17 / 5 = 3.4 rounds to 3, and 3 * 5 = 15.
    EXPECT_FLOAT_EQ(NumberExtensions::MRound(17.0f, 5.0f), 15.0f);
    EXPECT_EQ(NumberExtensions::MRoundToInt(12.5f, 5.0f), 10); // 2.5 rounds to 2
    EXPECT_EQ(NumberExtensions::CeilToInt(1.2f), 2);
    EXPECT_EQ(NumberExtensions::FloorToInt(-1.2f), -2);
    EXPECT_FLOAT_EQ(NumberExtensions::Pow(2, 3.0f), 8.0f);
    // Sqr returns the square root, not the square.
    EXPECT_FLOAT_EQ(NumberExtensions::Sqr(9.0f), 3.0f);
}

TEST(NumberExtensions, RangeTests) {
    EXPECT_FALSE(NumberExtensions::IsBetween(5, 5, 10));
    EXPECT_TRUE(NumberExtensions::IsBetween(6, 5, 10));
    EXPECT_FALSE(NumberExtensions::IsBetween(5.0f, 5.0f, 10.0f));
    EXPECT_TRUE(NumberExtensions::IsBetweenInclusive(5.0f, 5.0f, 10.0f));
    EXPECT_TRUE(NumberExtensions::IsBetweenInclusive(10.0f, 5.0f, 10.0f));
    EXPECT_EQ(NumberExtensions::Clamp(12, 0, 10), 10);
    EXPECT_FLOAT_EQ(NumberExtensions::Clamp(-1.0f, 0.0f, 1.0f), 0.0f);
    const int32_t haystack[] = {1, 4, 9};
    EXPECT_TRUE(NumberExtensions::IsOneOf(4, haystack));
    EXPECT_FALSE(NumberExtensions::IsOneOf(5, haystack));
    // The factor comes first and is capped at 1 unless the last argument is true: 2 gives 10 when
    // capped and 20 when not.
    EXPECT_FLOAT_EQ(NumberExtensions::Lerp(2.0f, 0.0f, 10.0f), 10.0f);
    EXPECT_FLOAT_EQ(NumberExtensions::Lerp(2.0f, 0.0f, 10.0f, true), 20.0f);
    EXPECT_FLOAT_EQ(NumberExtensions::Lerp(0.25f, 4.0f, 8.0f), 5.0f);
}

TEST(NumberExtensions, RandomRollsStayInTheirRanges) {
    for (int i = 0; i < 1000; ++i) {
        EXPECT_TRUE(NumberExtensions::Chance(1.0f));
        EXPECT_FALSE(NumberExtensions::Chance(-0.01f));
        float roll = NumberExtensions::Roll(3.0f);
        EXPECT_TRUE(roll >= 0.0f && roll < 3.0f) << roll;
        int32_t dice = NumberExtensions::Roll(6);
        EXPECT_TRUE(dice >= 0 && dice < 6) << dice;
        // The second argument is a fraction of the first, so 0.1 allows 10 either way around 100.
        float varied = NumberExtensions::Variance(100.0f, 0.1f);
        EXPECT_TRUE(varied >= 90.0f && varied <= 110.0f) << varied;
    }
}

TEST(NumberExtensions, EnglishOrdinals) {
    struct Case {
        int32_t num;
        const char* expected;
    };
    // Zero and negative numbers get no suffix. 11 to 13 take "th", also as the last two digits of
    // 111 and 112, while 21, 103 and 1001 follow their last digit.
    const Case cases[] = {{0, "0"},     {-3, "-3"},     {1, "1st"},     {2, "2nd"},     {3, "3rd"},
                          {4, "4th"},   {11, "11th"},   {12, "12th"},   {13, "13th"},   {21, "21st"},
                          {22, "22nd"}, {103, "103rd"}, {111, "111th"}, {112, "112th"}, {1001, "1001st"}};
    for (const Case& c : cases)
        EXPECT_EQ(NumberExtensions::ToOrdinal(c.num), c.expected) << c.num;
}

} // namespace
