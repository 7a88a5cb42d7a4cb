/*
 * Checks how DateTimeUtils reads RFC 3339 and RFC 822 stamps, writes RFC 3339 text and reports
 * Unix time. Both parser tests fill a table of stamps and hand it, with the parser as a function
 * pointer, to one shared checker, so the two parsers are held to the same contract on failure. The
 * writer test feeds its output back into the RFC 3339 parser. Where a result could depend on the
 * local zone or the current time, a scoped object pins it first and has to outlive the calls being
 * checked.
 */
#include "foundation/utilities/time/DateTimeUtils.h"

#include <gtest/gtest.h>

#include <span>

#include "support/TimeTestSupport.h"

namespace {

using VARNOK::Components::Utilities::DateTimeUtilities::DateTimeUtils;

// One tick is 100 ns, so a second has 10,000,000 of them and a fraction is passed as extraTicks:
// .52 s becomes 5200000.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int64_t extraTicks = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc).AddTicks(extraTicks);
}

// For a stamp that must be refused, time holds the fallback, since the output is compared in both
// outcomes.
struct ParseCase {
    const char* text;
    bool ok;
    DateTime time;
};

// A stamp that does not read leaves the fallback time; either way the result is UTC.
void ExpectParses(bool (*tryParse)(std::string_view, DateTime&), std::span<const ParseCase> cases) {
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at 42 ticks, a value no case expects, so a parser that returns without writing
        // its output fails the comparison below.
        DateTime parsed(42);
        EXPECT_EQ(tryParse(c.text, parsed), c.ok);
        EXPECT_EQ(parsed, c.time);
        EXPECT_EQ(parsed.Kind(), DateTimeKind::Utc);
    }
}

// An offset is subtracted to reach UTC: 16:39:57-08:00 becomes 00:39:57 on the next day. Second 60
// is accepted and carries over, here into the new year. The fraction digits are read as one number
// that must fit a signed 32-bit integer, then scaled to ticks: .2147483647 s is 2147483.647 ticks
// and rounds to 2147484, while one digit higher is refused.
TEST(DateTimeUtils, RFC3339StampsReadAsUtc) {
    const DateTime fallback = DateTimeUtils::FallbackDateTime;
    const ParseCase cases[] = {
        {"1985-04-12T23:20:50.52Z", true, Utc(1985, 4, 12, 23, 20, 50, 5200000)},
        {"1996-12-19T16:39:57-08:00", true, Utc(1996, 12, 20, 0, 39, 57)},
        {"1990-12-31T23:59:60Z", true, Utc(1991, 1, 1)},      // leap second
        {"1990-12-31T15:59:60-08:00", true, Utc(1991, 1, 1)}, // leap second with an offset
        {"1985-04-12t23:20:50.52z", true, Utc(1985, 4, 12, 23, 20, 50, 5200000)},
        {"2024-05-06T09:08:09+02:00", true, Utc(2024, 5, 6, 7, 8, 9)},
        {"2024-05-06T01:38:09.5-05:30", true, Utc(2024, 5, 6, 7, 8, 9, 5000000)},
        {"2024-05-06T07:08:09.123456700Z", true, Utc(2024, 5, 6, 7, 8, 9, 1234567)},
        {"2024-05-06T07:08:09.000000001Z", true, Utc(2024, 5, 6, 7, 8, 9)},
        // Beyond seven digits the ticks are rounded, halves to the even neighbour.
        {"2024-05-06T07:08:09.00000005Z", true, Utc(2024, 5, 6, 7, 8, 9, 0)},
        {"2024-05-06T07:08:09.00000015Z", true, Utc(2024, 5, 6, 7, 8, 9, 2)},
        {"2024-05-06T07:08:09.00000025Z", true, Utc(2024, 5, 6, 7, 8, 9, 2)},
        {"2024-05-06T07:08:09.00000026Z", true, Utc(2024, 5, 6, 7, 8, 9, 3)},
        {"2024-05-06T07:08:09.2147483647Z", true, Utc(2024, 5, 6, 7, 8, 9, 2147484)},
        {"2024-05-06T07:08:09.2147483648Z", false, fallback}, // fraction beyond 32 bits
        {"2024-05-06T07:08:09", false, fallback},             // neither Z nor an offset
        {"2024-05-06T07:08:09.5", false, fallback},
        {"2024-13-06T07:08:09Z", false, fallback},
        {"2024-02-30T07:08:09Z", false, fallback},
        {"2024-05-06T24:08:09Z", false, fallback},
        {"2024-05-06T07:08Z", false, fallback},
        {"2024-05-06Tab:08:09Z", false, fallback},
        {"0001-01-01T00:00:00+01:00", false, fallback}, // before the calendar starts
        {"", false, fallback},
    };
    ExpectParses(DateTimeUtils::TryParseRFC3339, cases);
}

// The Local case and the case without a kind are both converted from Berlin time: 02:00 in July
// loses two hours, 00:30 on 1 January loses one and lands in the previous year. A tick fills seven
// fraction digits, so the last two are zeros. The year is written without padding, as the
// "5-01-02" case shows.
TEST(DateTimeUtils, RFC3339WritesNineFractionDigitsOfTheUtcTime) {
    ScopedTimeZone tz(kBerlinRule);
    struct Case {
        DateTime time;
        const char* text;
    };
    const Case cases[] = {
        {Utc(2024, 5, 6, 7, 8, 9, 1234567), "2024-05-06T07:08:09.123456700Z"},
        {Utc(2024, 5, 6, 7, 8, 9), "2024-05-06T07:08:09.000000000Z"},
        {DateTime(2024, 7, 1, 2, 0, 0, DateTimeKind::Local), "2024-07-01T00:00:00.000000000Z"},
        {DateTime(2024, 1, 1, 0, 30, 0), "2023-12-31T23:30:00.000000000Z"},
        {Utc(5, 1, 2, 3, 4, 5, 1), "5-01-02T03:04:05.000000100Z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeUtils::ToStringRFC3339(c.time), c.text);

    // Written stamps read back to the same instant.
    for (const DateTime t : {Utc(2024, 5, 6, 7, 8, 9, 1234567), Utc(1999, 12, 31, 23, 59, 59, 9999999),
                             DateTime(2030, 3, 31, 3, 30, 0, DateTimeKind::Local)}) {
        // Ticks survive the trip because the nine written digits hold all seven tick digits and
        // stay below the parser's 32-bit limit. The 2030 value lies in the first hour after
        // Central European clocks jump from 02:00 to 03:00, where the choice of offset matters
        // most.
        DateTime back;
        // Asserted rather than expected, so a refused stamp ends the test before its output is
        // compared.
        ASSERT_TRUE(DateTimeUtils::TryParseRFC3339(DateTimeUtils::ToStringRFC3339(t), back));
        EXPECT_EQ(back, t.ToUniversalTime());
    }
}

// Numeric offsets and known zone names are subtracted alike: 04:00 at -0530 gives 09:30, and 04:00
// EST, five hours behind, gives 09:00. An unknown name still parses, but a malformed or
// out-of-range numeric offset such as +2 or +2460 makes the whole stamp fail.
TEST(DateTimeUtils, RFC822StampsApplyTheirZone) {
    const DateTime fallback = DateTimeUtils::FallbackDateTime;
    const ParseCase cases[] = {
        {"Tue, 10 Jun 2003 04:00:00 GMT", true, Utc(2003, 6, 10, 4, 0, 0)},
        {"Tue, 10 Jun 2003 04:00:00 UT", true, Utc(2003, 6, 10, 4, 0, 0)},
        {"Tue, 10 Jun 2003 04:00:00", true, Utc(2003, 6, 10, 4, 0, 0)}, // no zone: UTC
        {"Tue, 10 Jun 2003 04:00:00 +0200", true, Utc(2003, 6, 10, 2, 0, 0)},
        {"Tue, 10 Jun 2003 04:00:00 -0530", true, Utc(2003, 6, 10, 9, 30, 0)},
        {"Tue, 10 Jun 2003 04:00:00 +02:00", true, Utc(2003, 6, 10, 2, 0, 0)},
        {"Tue, 10 Jun 2003 04:00:00 EST", true, Utc(2003, 6, 10, 9, 0, 0)},
        {"Tue, 10 Jun 2003 04:00:00 PDT", true, Utc(2003, 6, 10, 11, 0, 0)},
        {"Tue, 10 Jun 2003 04:00:00 XYZ", true, Utc(2003, 6, 10, 4, 0, 0)}, // unknown names read as UTC
        {"Tue, 01 Jan 2003 00:30:00 +0100", true, Utc(2002, 12, 31, 23, 30, 0)},
        {"Wed, 10 Jun 2003 04:00:00 GMT", true, Utc(2003, 6, 10, 4, 0, 0)}, // the weekday is not checked
        {"Tue, 10 6 2003 04:00:00 GMT", true, Utc(2003, 6, 10, 4, 0, 0)},   // a month number
        {"Tue, 10 Jun 03 04:00:00 GMT", true, Utc(3, 6, 10, 4, 0, 0)},      // two digits are the year 3
        {"10 Jun 2003 04:00:00 GMT", false, fallback},                      // no weekday
        {"Tue, 10 jun 2003 04:00:00 GMT", false, fallback},                 // month names are case-sensitive
        {"Tue, 10 June 2003 04:00:00 GMT", false, fallback},
        {"Tue, 10 Jun 2003 04:00 GMT", false, fallback},
        {"Tue, 31 Jun 2003 04:00:00 GMT", false, fallback},
        {"Tue, 10 13 2003 04:00:00 GMT", false, fallback},
        {"Tue, 10 Jun 2003 04:00:00 +02x0", false, fallback},
        {"Tue, 10 Jun 2003 04:00:00 +2", false, fallback},
        {"Tue, 10 Jun 2003 04:00:00 +2460", false, fallback},
        {"Mon, 01 Jan 0001 00:00:00 +0100", false, fallback}, // before the calendar starts
        {"", false, fallback},
    };
    ExpectParses(DateTimeUtils::TryParseRFC822, cases);
}

TEST(DateTimeUtils, SecondsSinceEpochAreUnixTimeInAnyZone) {
    const DateTime now = Utc(2024, 5, 6, 7, 8, 9, 2500000);
    // The clock is fixed at a UTC instant, so the expected value can be exact: 2500000 ticks are
    // the .25 in unixTime.
    ScopedManualClock manual(now.Ticks());
    const double unixTime = 1714979289.25;
    for (const char* zone : {kPlusTwoRule, kNewYorkRule, "UTC0"}) {
        // Zones on both sides of UTC must give the same number; a result computed from local time
        // would be off by the zone's offset.
        ScopedTimeZone tz(zone);
        EXPECT_DOUBLE_EQ(DateTimeUtils::TotalSecondsSinceEpoch(), unixTime) << zone;
    }
    // Moving the clock by 1.5 seconds shows that the value follows the clock and is not kept from
    // an earlier call.
    manual.clock.Advance(1.5);
    EXPECT_DOUBLE_EQ(DateTimeUtils::TotalSecondsSinceEpoch(), unixTime + 1.5);
}

TEST(DateTimeUtils, MonthNamesAndConstants) {
    EXPECT_EQ(static_cast<int>(DateTimeUtils::Months::Jan), 1);
    EXPECT_EQ(static_cast<int>(DateTimeUtils::Months::Dec), 12);
    // The symbols are copied into a string so that one comparison covers their content, count and
    // order.
    EXPECT_EQ(std::string(DateTimeUtils::RFC3339SplitSymbols.begin(), DateTimeUtils::RFC3339SplitSymbols.end()),
              "-T:.Z+");
    EXPECT_EQ(std::string(DateTimeUtils::RFC822SplitSymbols.begin(), DateTimeUtils::RFC822SplitSymbols.end()), " ,:");
    EXPECT_EQ(DateTimeUtils::FallbackDateTime, Utc(1970, 1, 1));
    // The kind matters because the parse tests require a UTC result even when a stamp is refused
    // and the fallback is returned.
    EXPECT_EQ(DateTimeUtils::FallbackDateTime.Kind(), DateTimeKind::Utc);
}

} // namespace
