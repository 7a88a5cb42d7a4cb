/*
 * Checks TimeSpan, a signed 64-bit count of 100 ns ticks, from construction and arithmetic to its
 * text form. Expected values are mostly given in ticks, so a rounding error of a single tick shows
 * up. The extremes MinValue and MaxValue recur because limits, negation and formatting are hardest
 * there. The last test ties ToString and Parse together by requiring the same span back.
 */
#include "foundation/utilities/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

// Each component is what remains after the larger units are taken out, cut toward zero. One tick
// less than a day therefore reads 23:59:59 and 999 ms, not a full day, and a negative span has a
// minus on each non-zero component.
TEST(TimeSpan, ComponentsAreTruncatedAndCarryTheSign) {
    struct Case {
        int64_t ticks;
        int32_t days, hours, minutes, seconds, milliseconds;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {TimeSpan(1, 2, 3, 4, 5).Ticks(), 1, 2, 3, 4, 5},
        {-TimeSpan(1, 2, 3, 4, 5).Ticks(), -1, -2, -3, -4, -5},
        {TimeSpan::TicksPerMillisecond - 1, 0, 0, 0, 0, 0},
        {TimeSpan::TicksPerDay - 1, 0, 23, 59, 59, 999},
        {INT64_MAX, 10675199, 2, 48, 5, 477},
    };
    for (const Case& c : cases) {
        const TimeSpan span(c.ticks);
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(span.Days(), c.days);
        EXPECT_EQ(span.Hours(), c.hours);
        EXPECT_EQ(span.Minutes(), c.minutes);
        EXPECT_EQ(span.Seconds(), c.seconds);
        EXPECT_EQ(span.Milliseconds(), c.milliseconds);
    }
}

// The factor is applied first and the result rounded to whole ticks: 1.23456 ms is 12345.6 ticks
// and becomes 12346. Halves go away from zero here, whereas the RFC 3339 parser takes them to the
// even neighbour.
TEST(TimeSpan, FromUnitsRoundToTheNearestTickAndTotalsReadBack) {
    struct Case {
        TimeSpan span;
        int64_t ticks;
    };
    const Case cases[] = {
        {TimeSpan::FromDays(1.5), 36 * TimeSpan::TicksPerHour},
        {TimeSpan::FromHours(-0.25), -15 * TimeSpan::TicksPerMinute},
        {TimeSpan::FromMinutes(2), 2 * TimeSpan::TicksPerMinute},
        {TimeSpan::FromSeconds(0.00000005), 1},  // half a tick rounds away from zero
        {TimeSpan::FromSeconds(-0.00000004), 0}, // less than half a tick
        {TimeSpan::FromMilliseconds(1.23456), 12346},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.span.Ticks(), c.ticks);

    // Totals express the whole span in one unit with its fraction, so 90 seconds are 1.5 minutes,
    // whereas Minutes() yields a truncated component.
    const TimeSpan span = TimeSpan::FromSeconds(90);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 1.5);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 90);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 90000);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 0.025);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
}

TEST(TimeSpan, OutOfRangeValuesThrowInsteadOfWrapping) {
    EXPECT_THROW(TimeSpan::FromDays(1e9), std::overflow_error);
    // NaN has no place on the number line, so it is reported as a bad argument and not as an
    // overflow.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), std::overflow_error);
    // The 64-bit range has one more negative value than positive ones, so MinValue has no
    // counterpart to negate to. Duration() meets the same limit, while negating MaxValue stays in
    // range.
    EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue().Duration(), std::overflow_error);
    EXPECT_THROW(TimeSpan(1) / 0.0, std::overflow_error);
    EXPECT_EQ((-TimeSpan::MaxValue()).Ticks(), -INT64_MAX);
}

TEST(TimeSpan, ArithmeticAndComparison) {
    const TimeSpan a = TimeSpan::FromSeconds(10);
    const TimeSpan b = TimeSpan::FromSeconds(4);
    EXPECT_EQ(a + b, TimeSpan::FromSeconds(14));
    EXPECT_EQ(a - b, TimeSpan::FromSeconds(6));
    EXPECT_EQ(b - a, -TimeSpan::FromSeconds(6));
    EXPECT_EQ((b - a).Duration(), TimeSpan::FromSeconds(6));
    EXPECT_EQ(a * 1.5, TimeSpan::FromSeconds(15));
    // Dividing by a number gives a span, dividing by another span gives their plain ratio as a
    // double.
    EXPECT_EQ(a / 4, TimeSpan::FromSeconds(2.5));
    EXPECT_DOUBLE_EQ(a / b, 2.5);
    EXPECT_LT(b, a);
    EXPECT_GT(TimeSpan::Zero(), -b);
    EXPECT_LT(TimeSpan::MinValue(), TimeSpan::MaxValue());
    TimeSpan c = a;
    c += b;
    c -= TimeSpan::FromSeconds(1);
    EXPECT_EQ(c.Ticks(), 13 * TimeSpan::TicksPerSecond);
}

// Days appear when they are not zero, and so does the fraction, then always with seven digits. One
// minus stands for the whole span. MinValue must print its own last digit, 8, which a positive
// tick count could not hold.
TEST(TimeSpan, ConstantTextForm) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    const Case cases[] = {
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan(1, 2, 3), "01:02:03"},
        {TimeSpan(3, 4, 5, 6, 0), "3.04:05:06"},
        {TimeSpan(TimeSpan::TicksPerSecond + 5), "00:00:01.0000005"},
        {TimeSpan::FromMilliseconds(-1500), "-00:00:01.5000000"},
        {-TimeSpan(2, 0, 0, 0, 0), "-2.00:00:00"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.span.ToString(), c.text);
}

// A lone number counts as days, and two fields are hours and minutes. Hours must stay below 24,
// minutes and seconds below 60, and an eighth fraction digit is refused rather than rounded.
// Fields that are each valid can still add up to too many ticks. Surrounding spaces are accepted,
// trailing characters are not.
TEST(TimeSpan, ParsesTheConstantFormAndItsShortForms) {
    struct Case {
        const char* text;
        bool ok;
        int64_t ticks;
    };
    const Case cases[] = {
        {"01:02:03", true, TimeSpan(1, 2, 3).Ticks()},
        {"  -3.04:05:06.5 ", true, -(TimeSpan(3, 4, 5, 6, 500).Ticks())},
        {"1:30", true, TimeSpan(1, 30, 0).Ticks()},
        {"7", true, 7 * TimeSpan::TicksPerDay},
        {"00:00:00.0000001", true, 1},
        {"10675199.02:48:05.4775807", true, INT64_MAX},
        {"10675199.23:59:59", false, 0}, // beyond the tick range
        {"24:00:00", false, 0},
        {"00:60:00", false, 0},
        {"00:00:60", false, 0},
        {"00:00:00.12345678", false, 0},
        {"1:2:3x", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"abc", false, 0},
        {"1.", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at 99 ticks to prove that a failed parse resets the output to zero.
        TimeSpan parsed(99);
        EXPECT_EQ(TimeSpan::TryParse(c.text, parsed), c.ok);
        EXPECT_EQ(parsed.Ticks(), c.ticks);
    }
    EXPECT_THROW(TimeSpan::Parse("nope"), std::invalid_argument);
}

// The values cover a missing day part, a fraction, a sign and the upper limit; 12345678901 ticks,
// for example, travel as 00:20:34.5678901.
TEST(TimeSpan, TextRoundTrips) {
    const TimeSpan spans[] = {TimeSpan::Zero(), TimeSpan(12345678901), -TimeSpan(98765432109876), TimeSpan::MaxValue(),
                              TimeSpan::FromDays(-400.25)};
    for (const TimeSpan span : spans)
        EXPECT_EQ(TimeSpan::Parse(span.ToString()), span) << span.ToString();
}

} // namespace
