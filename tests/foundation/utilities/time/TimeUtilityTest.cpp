/*
 * Checks TimeUtility's conversions between DateTime and Unix seconds, JSON, sortable-number and
 * RFC 1123 text, along with zone offsets and trimming. Most tests run a table of cases through one
 * function and compare against literals, then feed some results back through the inverse function.
 * Tests that convert local times fix the zone first with ScopedTimeZone, because a Local or
 * unspecified time gives a different instant in each zone. Failed parses are checked for the value
 * they leave in the output as well as for the returned flag.
 */
#include "foundation/utilities/time/TimeUtility.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/TimeTestSupport.h"

namespace {

using Tessal::Common::Utility::TimeUtility;

// Builds a UTC time. extraTicks adds a part below one second, in units of 100 ns, so 6 shows up as
// .0000006 in the JSON form.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int64_t extraTicks = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc).AddTicks(extraTicks);
}

// The two negative cases tell truncation from flooring: -500 ms gives 0 and -1500 ms gives -1,
// where flooring would give -1 and -2.
TEST(TimeUtility, UnixSecondsTruncateTowardZeroAndConvertLocalTimes) {
    ScopedTimeZone tz(kBerlinRule);
    struct Case {
        DateTime time;
        int64_t seconds;
    };
    const Case cases[] = {
        {TimeUtility::epoch, 0},
        {TimeUtility::epoch.AddMilliseconds(-500), 0},
        {TimeUtility::epoch.AddMilliseconds(-1500), -1},
        {TimeUtility::epoch.AddMilliseconds(999), 0},
        {Utc(2024, 1, 2, 3, 4, 5, 6), 1704164645},
        {DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Local), 1719828000}, // 10:00 UTC
        {DateTime(2024, 7, 1, 12, 0, 0), 1719828000},                      // unspecified counts as local
        {DateTime(2024, 1, 1, 1, 0, 0, DateTimeKind::Local), 1704067200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeUtility::ToUnixTime(c.time), c.seconds) << c.time.ToString("O");
}

TEST(TimeUtility, FromUnixTimeGivesTheTimeCutToWholeSeconds) {
    ScopedTimeZone tz(kBerlinRule);
    // Each input except the second carries ticks below a second, so the round trip has something
    // to lose. The last one is also local, so it must pass through UTC on the way.
    const DateTime times[] = {Utc(2024, 1, 2, 3, 4, 5, 6789), Utc(1970, 1, 1, 0, 0, 1),
                              DateTime(2030, 6, 1, 12, 30, 15, DateTimeKind::Local).AddTicks(1)};
    for (const DateTime t : times) {
        const DateTime back = TimeUtility::FromUnixTime(TimeUtility::ToUnixTime(t));
        const DateTime utc = t.ToUniversalTime();
        // The expected value is built from bare ticks with no kind given, which is why the kind
        // gets a check of its own below.
        EXPECT_EQ(back, DateTime(utc.Ticks() - utc.Ticks() % DateTime::TicksPerSecond)) << t.ToString("O");
        EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    }
    // This is the lowest accepted value, the first second of year 1. One second less has no
    // DateTime and must throw.
    EXPECT_EQ(TimeUtility::FromUnixTime(-62135596800), Utc(1, 1, 1));
    EXPECT_THROW(TimeUtility::FromUnixTime(-62135596801), std::out_of_range);
    // Turning this many seconds into ticks does not fit in 64 bits, so the range has to be checked
    // before the multiplication can wrap.
    EXPECT_THROW(TimeUtility::FromUnixTime(INT64_MAX), std::out_of_range);
}

// All three forms convert to UTC before formatting. In the last case 00:30 on 1 December in Berlin
// is 23:30 on 30 November, so the day, the month and the weekday name change too.
TEST(TimeUtility, TextFormsOfTheUtcTime) {
    ScopedTimeZone tz(kBerlinRule);
    struct Case {
        DateTime time;
        const char* json;
        // 21 digits without separators: four for the year, two each for month, day, hour, minute
        // and second, then seven for the ticks.
        const char* sortable;
        // Whole seconds only: the 6 extra ticks of the first case vanish here but stay in the
        // other two forms.
        const char* rfc1123;
    };
    const Case cases[] = {
        {Utc(2024, 1, 2, 3, 4, 5, 6), "2024-01-02T03:04:05.0000006Z", "202401020304050000006",
         "Tue, 02 Jan 2024 03:04:05 GMT"},
        {DateTime(2018, 5, 1, 12, 0, 0, DateTimeKind::Local), "2018-05-01T10:00:00.0000000Z", "201805011000000000000",
         "Tue, 01 May 2018 10:00:00 GMT"},
        {DateTime(2018, 12, 1, 0, 30, 0), "2018-11-30T23:30:00.0000000Z", "201811302330000000000",
         "Fri, 30 Nov 2018 23:30:00 GMT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtility::ToJSON(c.time), c.json);
        EXPECT_EQ(TimeUtility::ToSortableNumber(c.time), c.sortable);
        EXPECT_EQ(TimeUtility::ToRFC1123(c.time), c.rfc1123);
    }
}

TEST(TimeUtility, SortableNumberReadsBackExactly) {
    ScopedTimeZone tz(kBerlinRule);
    struct Case {
        const char* text;
        bool ok;
        DateTime time;
    };
    // The accepted texts include both ends of the DateTime range. The rejected ones differ from a
    // good text in one respect each, such as the length, a foreign character or a date that does
    // not exist.
    const Case cases[] = {
        {"202401020304050000006", true, Utc(2024, 1, 2, 3, 4, 5, 6)},
        {"000101010000000000000", true, Utc(1, 1, 1)},
        {"99991231235959"
         "9999999",
         true, DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc)},
        {"20240102030405000000", false, {}},   // 20 digits
        {"2024010203040500000060", false, {}}, // 22 digits
        {"20240102030405000000x", false, {}},
        {"202402300304050000006", false, {}}, // 30 February
        {"2024-01-02030405000000", false, {}},
        {" 202401020304050000006", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from a value that is not the default, so a failed parse that left the output
        // untouched would be noticed. On failure the output must be reset to a default DateTime of
        // unspecified kind.
        DateTime parsed(42);
        EXPECT_EQ(TimeUtility::TryParseSortableNumber(c.text, parsed), c.ok);
        EXPECT_EQ(parsed, c.time);
        EXPECT_EQ(parsed.Kind(), c.ok ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    }
    // Names sort in time order and read back to the same tick.
    const DateTime a = Utc(2023, 12, 31, 23, 59, 59, 9999999), b = a.AddTicks(1);
    // One tick carries from the last digit up into the year: 20231231235959 9999999 becomes
    // 20240101000000 0000000. Comparing the strings matches comparing the times because every
    // field is padded to a fixed width.
    EXPECT_LT(TimeUtility::ToSortableNumber(a), TimeUtility::ToSortableNumber(b));
    DateTime back;
    ASSERT_TRUE(TimeUtility::TryParseSortableNumber(TimeUtility::ToSortableNumber(b), back));
    EXPECT_EQ(back.Ticks(), b.Ticks());
}

TEST(TimeUtility, RFC1123ReadsOnlyTheExactPattern) {
    ScopedTimeZone tz(kBerlinRule);
    struct Case {
        const char* text;
        bool ok;
        DateTime time;
        int64_t unixTime;
    };
    // The rejected texts are near misses: a missing or numeric zone, the older form with dashes
    // and a two-digit year, and an hour without its leading zero.
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", true, Utc(1994, 11, 6, 8, 49, 37), 784111777},
        {"Thu, 01 Jan 1970 00:00:00 GMT", true, Utc(1970, 1, 1), 0},
        {"Mon, 06 Nov 1994 08:49:37 GMT", false, {}, 0}, // weekday does not match the date
        {"Sun, 06 Nov 1994 08:49:37", false, {}, 0},
        {"Sun, 06 Nov 1994 08:49:37 +0000", false, {}, 0},
        {"Sunday, 06-Nov-94 08:49:37 GMT", false, {}, 0},
        {"Sun, 06 Nov 1994 8:49:37 GMT", false, {}, 0},
        {"", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime parsed(42);
        EXPECT_EQ(TimeUtility::TryParseRFC1123(c.text, parsed), c.ok);
        EXPECT_EQ(parsed, c.time);
        EXPECT_EQ(parsed.Kind(), c.ok ? DateTimeKind::Utc : DateTimeKind::Unspecified);
        // Text that cannot be read gives 0, the same number as the epoch in the second case. A
        // caller that must tell them apart needs the flag from TryParseRFC1123.
        EXPECT_EQ(TimeUtility::RFC1123StringToUnixTime(c.text), c.unixTime);
    }
    // A whole second, since the format has no place for a fraction and the comparison below is
    // exact.
    const DateTime t = Utc(2031, 2, 3, 4, 5, 6);
    DateTime back;
    ASSERT_TRUE(TimeUtility::TryParseRFC1123(TimeUtility::ToRFC1123(t), back));
    EXPECT_EQ(back, t);
}

TEST(TimeUtility, ZoneOffsetIncludesDaylightSaving) {
    struct Case {
        const char* tz;
        DateTime time;
        TimeSpan offset;
    };
    // Winter and summer dates show the offset following the date passed in, not the current date.
    // The 330 minutes are five and a half hours, which would fail if offsets were cut to whole
    // hours.
    const Case cases[] = {
        {kBerlinRule, Utc(2024, 1, 15), TimeSpan::FromHours(1)},
        {kBerlinRule, Utc(2024, 7, 15), TimeSpan::FromHours(2)},
        {kBerlinRule, DateTime(2024, 7, 15, 0, 0, 0, DateTimeKind::Local), TimeSpan::FromHours(2)},
        {kNewYorkRule, Utc(2024, 1, 15), TimeSpan::FromHours(-5)},
        {kNewYorkRule, Utc(2024, 7, 15), TimeSpan::FromHours(-4)},
        {kIndiaRule, Utc(2024, 7, 15), TimeSpan::FromMinutes(330)},
        {"UTC0", Utc(2024, 7, 15), TimeSpan::Zero()},
    };
    for (const Case& c : cases) {
        // Set inside the loop because the zone differs from case to case.
        ScopedTimeZone tz(c.tz);
        EXPECT_EQ(TimeUtility::GetCurrentTimeZoneUTCOffset(c.time), c.offset) << c.tz << " " << c.time.ToString("O");
    }
}

TEST(TimeUtility, TrimCutsTicksAndKeepsKindOrOffset) {
    const DateTime local = DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind::Local).AddTicks(1234567);
    struct Case {
        DateTime result;
        int64_t subSecondTicks;
    };
    // The unit passed to Trim is a number of ticks, and the remainder is dropped. From 1234567, a
    // unit of 1000 leaves 1234000 and a millisecond (10000 ticks) leaves 1230000, while a unit of
    // 1 changes nothing.
    const Case cases[] = {
        {TimeUtility::TrimToWholeMilliSeconds(local), 1230000},
        {TimeUtility::TrimToWholeSeconds(local), 0},
        {TimeUtility::Trim(local, 1000), 1234000},
        {TimeUtility::Trim(local, 1), 1234567},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.Ticks() % DateTime::TicksPerSecond, c.subSecondTicks);
        EXPECT_EQ(c.result.Kind(), DateTimeKind::Local);
        // The remainder check above sees only the part below a second, so this one makes sure that
        // nothing larger moved.
        EXPECT_EQ(c.result.ToString("yyyy-MM-dd HH:mm:ss"), "2024-01-02 03:04:05");
    }

    const DateTimeOffset offsetTime(DateTime(2024, 1, 2, 3, 4, 5).AddTicks(1234567), TimeSpan::FromHours(-7));
    const DateTimeOffset trimmed = TimeUtility::TrimToWholeMilliSeconds(offsetTime);
    EXPECT_EQ(trimmed.Ticks() % DateTime::TicksPerSecond, 1230000);
    EXPECT_EQ(trimmed.Offset(), TimeSpan::FromHours(-7));
    EXPECT_EQ(TimeUtility::TrimToWholeSeconds(offsetTime).ToString("O"), "2024-01-02T03:04:05.0000000-07:00");
    // 1234567 becomes 1234560: rounded down to a multiple of the unit.
    EXPECT_EQ(TimeUtility::Trim(offsetTime, 10).Ticks() % 10, 0);

    // The unit is a divisor, so zero and negative values are refused with an exception for both
    // time types.
    EXPECT_THROW(TimeUtility::Trim(local, 0), std::invalid_argument);
    EXPECT_THROW(TimeUtility::Trim(offsetTime, -5), std::invalid_argument);
}

} // namespace
