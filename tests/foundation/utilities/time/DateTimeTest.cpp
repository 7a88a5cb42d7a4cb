/*
 * Pins the calendar, clock, formatting and parsing behaviour of DateTime and DateTimeOffset. A
 * time is held as a tick count plus a kind, and since comparison ignores the kind, many tests
 * check it on its own. Results that depend on the zone or the current time run under a scoped zone
 * rule and a manual clock, which must be set up before the first conversion or reading. The text
 * tests work in both directions, from time to text and back, and the last test checks that writing
 * into an existing string needs no heap memory.
 */
#include "foundation/utilities/time/DateTime.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/CountedAllocations.h"
#include "support/TimeTestSupport.h"

namespace {

// Reads a text without a zone as UTC and leaves the result in UTC. Both flags are needed, because
// AssumeUniversal alone would convert the result to local time.
constexpr DateTimeStyles kAsUtc = DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal;

// Builds a UTC time with an optional fraction in ticks. A second has ten million ticks, so 1234567
// stands for .1234567 seconds.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int64_t extraTicks = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc).AddTicks(extraTicks);
}

TEST(DateTime, CalendarFieldsReadBackFromTicks) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
        DayOfWeek dayOfWeek;
        int dayOfYear;
    };
    // The rows sit around leap days and the ends of the calendar. For 6 May 2024 the day of the
    // year is 31 + 29 + 31 + 30 + 6 = 127, and 1 March 2100 is day 31 + 28 + 1 = 60.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {1970, 1, 1, 0, 0, 0, 0, DayOfWeek::Thursday, 1},
        {2000, 2, 29, 12, 30, 45, 123, DayOfWeek::Tuesday, 60},
        {2024, 5, 6, 7, 8, 9, 999, DayOfWeek::Monday, 127},
        {2024, 12, 31, 23, 59, 59, 0, DayOfWeek::Tuesday, 366},
        {2100, 3, 1, 0, 0, 0, 0, DayOfWeek::Monday, 60}, // 2100 is no leap year
        {9999, 12, 31, 23, 59, 59, 999, DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        const DateTime t(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        SCOPED_TRACE(t.ToString("O"));
        EXPECT_EQ(t.Year(), c.year);
        EXPECT_EQ(t.Month(), c.month);
        EXPECT_EQ(t.Day(), c.day);
        EXPECT_EQ(t.Hour(), c.hour);
        EXPECT_EQ(t.Minute(), c.minute);
        EXPECT_EQ(t.Second(), c.second);
        EXPECT_EQ(t.Millisecond(), c.millisecond);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
        // The date and the time of day split the value at midnight, and each half is compared with
        // one built from the same fields.
        EXPECT_EQ(t.Date(), DateTime(c.year, c.month, c.day));
        EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, c.hour, c.minute, c.second, c.millisecond));
        // The tick count alone must be enough to rebuild an equal time.
        EXPECT_EQ(DateTime(t.Ticks()), t);
    }
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // A millisecond has 10000 ticks, so 9999 more after the last full millisecond reaches the
    // final tick of the calendar.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999).Ticks(), DateTime::MaxTicks);
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    struct Case {
        int year, month, days;
        bool leap;
    };
    // A century year is a leap year only when 400 divides it, hence 28 days in February 1900 but
    // 29 in 2000.
    const Case cases[] = {{2023, 2, 28, false}, {2024, 2, 29, true},  {1900, 2, 28, false},
                          {2000, 2, 29, true},  {2023, 4, 30, false}, {2023, 12, 31, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
        EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap) << c.year;
    }
    EXPECT_THROW(DateTime::DaysInMonth(2023, 13), std::out_of_range);
    EXPECT_THROW(DateTime::IsLeapYear(0), std::out_of_range);
}

TEST(DateTime, RejectsFieldsAndTicksOutsideTheCalendar) {
    // Fields are checked against the actual month, so 29 February is refused in 2023. Nothing is
    // carried over into the next unit either: hour 24 and minute 60 throw.
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 0, 60, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    // MaxTicks itself is valid and the next tick is the first one refused.
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    // A day count this large does not fit a 64-bit tick count, and converting such a double to an
    // integer is undefined in C++. The range therefore has to be checked on the floating-point
    // value.
    EXPECT_THROW(DateTime::MinValue().AddDays(1e300), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddMonths(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), std::out_of_range);
}

TEST(DateTime, AddingUnitsMonthsAndYears) {
    struct Case {
        DateTime result;
        DateTime expected;
    };
    // Day 31 is missing from many months, which makes this start date useful for the clipping
    // rows.
    const DateTime jan31(2024, 1, 31, 10, 0, 0);
    // Month steps carry into the year first and then clip the day: 13 months after January 2024 is
    // February 2025, so 31 becomes 28. Fractions count in the other units: 1.5 days is 36 hours,
    // which leads from 31 January 10:00 to 1 February 22:00.
    const Case cases[] = {
        {jan31.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0)}, // clipped to the month's end
        {jan31.AddMonths(-2), DateTime(2023, 11, 30, 10, 0, 0)},
        {jan31.AddMonths(13), DateTime(2025, 2, 28, 10, 0, 0)},
        {jan31.AddMonths(-13), DateTime(2022, 12, 31, 10, 0, 0)},
        {DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28)},
        {DateTime(2024, 2, 29).AddYears(-4), DateTime(2020, 2, 29)},
        {jan31.AddDays(1.5), DateTime(2024, 2, 1, 22, 0, 0)},
        {jan31.AddHours(-10.5), DateTime(2024, 1, 30, 23, 30, 0)},
        {jan31.AddMinutes(90), DateTime(2024, 1, 31, 11, 30, 0)},
        {jan31.AddSeconds(0.00000015), jan31.AddTicks(2)}, // 1.5 ticks rounds to 2
        {jan31.AddMilliseconds(1.5), jan31.AddTicks(15000)},
        {jan31 + TimeSpan::FromDays(1), DateTime(2024, 2, 1, 10, 0, 0)},
        {jan31 - TimeSpan::FromHours(10), DateTime(2024, 1, 31)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.result.ToString("O");
    // Equality would not notice a lost kind, so it is checked directly after a month step.
    EXPECT_EQ(Utc(2024, 1, 31).AddMonths(1).Kind(), DateTimeKind::Utc);
}

TEST(DateTime, ComparisonAndSubtractionLookAtTicksOnly) {
    const DateTime utc(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    // SpecifyKind changes only the label and leaves the ticks as they are, unlike a conversion to
    // local time.
    const DateTime local = DateTime::SpecifyKind(utc, DateTimeKind::Local);
    EXPECT_EQ(utc, local);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_LT(utc, utc.AddTicks(1));
    EXPECT_EQ(utc.AddMinutes(5) - utc, TimeSpan::FromMinutes(5));
    // Subtracting a later time gives a negative span and does not throw.
    EXPECT_EQ(utc - utc.AddMinutes(5), TimeSpan::FromMinutes(-5));
    EXPECT_EQ(DateTime::MaxValue() - DateTime::MinValue(), TimeSpan(DateTime::MaxTicks));
    EXPECT_EQ(DateTime::MinValue().Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::UnixEpoch().Kind(), DateTimeKind::Utc);
}

TEST(DateTime, CustomAndStandardFormats) {
    const DateTime utc = Utc(2024, 5, 6, 7, 8, 9, 1234567);
    // 50000 ticks are 5 milliseconds, which gives a fraction with leading zeros for the "005" row.
    const DateTime afternoon = DateTime(2009, 6, 15, 13, 45, 30).AddTicks(50000);
    struct Case {
        DateTime time;
        const char* format;
        const char* text;
    };
    // A single letter names a standard format, while a percent sign makes it a custom one: "d"
    // gives the full date but "%d" gives 6. Small f prints a fixed number of digits. Capital F
    // drops trailing zeros, and the dot too when nothing is left, so a whole second ends in "09Z".
    // Fractions are cut and not rounded, as "ffff" shows with 1234.
    const Case cases[] = {
        {utc, "yyyy-MM-dd HH:mm:ss", "2024-05-06 07:08:09"},
        {utc, "O", "2024-05-06T07:08:09.1234567Z"},
        {utc, "o", "2024-05-06T07:08:09.1234567Z"},
        {DateTime::SpecifyKind(utc, DateTimeKind::Unspecified), "O", "2024-05-06T07:08:09.1234567"},
        {utc, "s", "2024-05-06T07:08:09"},
        {utc, "u", "2024-05-06 07:08:09Z"},
        {utc, "R", "Mon, 06 May 2024 07:08:09 GMT"},
        {utc, "r", "Mon, 06 May 2024 07:08:09 GMT"},
        {utc, "G", "05/06/2024 07:08:09"},
        {utc, "", "05/06/2024 07:08:09"},
        {utc, "d", "05/06/2024"},
        {utc, "D", "Monday, 06 May 2024"},
        {utc, "F", "Monday, 06 May 2024 07:08:09"},
        {utc, "f", "Monday, 06 May 2024 07:08"},
        {utc, "g", "05/06/2024 07:08"},
        {utc, "t", "07:08"},
        {utc, "T", "07:08:09"},
        {utc, "M", "May 06"},
        {utc, "Y", "2024 May"},
        {utc, "yyyyMMddHHmmssfffffff", "202405060708091234567"},
        {utc, "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFF'Z'", "2024-05-06T07:08:09.1234567Z"},
        {Utc(2024, 5, 6, 7, 8, 9), "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFF'Z'", "2024-05-06T07:08:09Z"},
        {Utc(2024, 5, 6, 7, 8, 9, 5000000), "ss.FFFFFFF", "09.5"},
        {utc, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'", "2024-05-06T07:08:09Z"},
        {utc, "yyyy'-'MM'-'dd' 'HH':'mm':'ss", "2024-05-06 07:08:09"},
        {utc, "yyyyMM", "202405"},
        {utc, "MM/yy", "05/24"},
        {utc, "d/M/y", "6/5/24"},
        {utc, "dd ddd dddd", "06 Mon Monday"},
        {utc, "M MM MMM MMMM", "5 05 May May"},
        {afternoon, "MMMM", "June"},
        {utc, "f ff fff ffff", "1 12 123 1234"},
        {utc, "F FF FFF", "1 12 123"},
        {afternoon, "fff FFF", "005 005"},
        {afternoon, "h hh H HH t tt", "1 01 13 13 P PM"},
        {DateTime(2009, 6, 15, 0, 5, 0), "h:mm tt", "12:05 AM"},
        {DateTime(2009, 6, 15, 12, 5, 0), "h:mm tt", "12:05 PM"},
        {utc, "m mm s ss", "8 08 9 09"},
        {utc, "%d", "6"},
        {utc, "%M", "5"},
        {utc, "yyyy \\y 'lit''s' \"q\"", "2024 y lits q"},
        {utc, "hh'h'", "07h"},
        {DateTime(5, 1, 2), "yyyy y yy yyy yyyyy", "0005 5 05 005 00005"},
        {utc, "zzz K", "+00:00 Z"},
        {utc, "g", "05/06/2024 07:08"},
        {utc, "gg yyyy", "A.D. 2024"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.time.ToString(c.format), c.text) << "format " << c.format;
    // Without an argument the text is the same as for "G" or an empty format.
    EXPECT_EQ(utc.ToString(), "05/06/2024 07:08:09");
}

TEST(DateTime, BadFormatsThrow) {
    const DateTime t(2024, 5, 6);
    // Besides the unknown letter Q, these are formats that break off or ask too much: eight
    // fraction digits where a tick gives seven, an escape with nothing after it, an open quote,
    // and a percent sign with no specifier to apply to.
    for (const char* format : {"Q", "ffffffff", "yyyy\\", "'open", "%", "%%", "x%"})
        EXPECT_THROW(t.ToString(format), std::invalid_argument) << format;
}

TEST(DateTime, ZoneSpecifiersFollowTheLocalZone) {
    ScopedTimeZone tz(kBerlinRule);
    struct Case {
        DateTime time;
        const char* format;
        const char* text;
    };
    // An unspecified time prints the local zone's offset for zzz but nothing for K. A UTC time
    // gives +00:00 and Z even though the zone is Berlin. The "U" format converts first, so 12:00
    // local in July is printed as 10:00.
    const Case cases[] = {
        {DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Local), "zzz|zz|z|K", "+02:00|+02|+2|+02:00"},
        {DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Local), "zzz|K", "+01:00|+01:00"},
        {DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Unspecified), "zzz|K", "+01:00|"},
        {DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc), "zzz|K", "+00:00|Z"},
        {DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Local), "O", "2024-07-01T12:00:00.0000000+02:00"},
        {DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Local), "U", "Monday, 01 July 2024 10:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.time.ToString(c.format), c.text) << c.format;

    // The zones are nested here: each new one takes effect at once, and they are undone in reverse
    // order when the test ends.
    ScopedTimeZone west(kNewYorkRule);
    EXPECT_EQ(DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Local).ToString("zzz"), "-05:00");
    ScopedTimeZone india(kIndiaRule);
    // A single z prints whole hours only, so the half hour of +05:30 is missing from "+5".
    EXPECT_EQ(DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Local).ToString("zzz z"), "+05:30 +5");
}

TEST(DateTime, LocalConversionFollowsTheZoneRules) {
    ScopedTimeZone tz(kBerlinRule);
    // One second of UTC separates the rows at each change. In March, 01:59:59 local is followed by
    // 03:00:00. In October, 02:59:59 is followed by 02:00:00, so local time goes back while UTC
    // goes on.
    struct Case {
        DateTime utc;
        DateTime local;
    };
    // Instants either side of both 2024 changes (31 March 01:00 UTC, 27 October 01:00 UTC).
    const Case cases[] = {
        {Utc(2024, 1, 15, 12, 0, 0), DateTime(2024, 1, 15, 13, 0, 0, DateTimeKind::Local)},
        {Utc(2024, 7, 15, 12, 0, 0), DateTime(2024, 7, 15, 14, 0, 0, DateTimeKind::Local)},
        {Utc(2024, 3, 31, 0, 59, 59), DateTime(2024, 3, 31, 1, 59, 59, DateTimeKind::Local)},
        {Utc(2024, 3, 31, 1, 0, 0), DateTime(2024, 3, 31, 3, 0, 0, DateTimeKind::Local)},
        {Utc(2024, 10, 27, 0, 59, 59), DateTime(2024, 10, 27, 2, 59, 59, DateTimeKind::Local)},
        {Utc(2024, 10, 27, 1, 0, 0), DateTime(2024, 10, 27, 2, 0, 0, DateTimeKind::Local)},
        {Utc(1970, 1, 1), DateTime(1970, 1, 1, 1, 0, 0, DateTimeKind::Local)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc.ToString("O"));
        const DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local, c.local);
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        // A time of local kind must come back unchanged, without the offset being added a second
        // time.
        EXPECT_EQ(local.ToLocalTime(), local); // already local
    }

    // A local clock time that occurs twice, or never, takes the standard offset (+1).
    EXPECT_EQ(DateTime(2024, 10, 27, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(), Utc(2024, 10, 27, 1, 30, 0));
    // 02:30 does not exist on this day. Taking off one hour gives 01:30 UTC, which would read back
    // as 03:30, so such a time does not survive a round trip.
    EXPECT_EQ(DateTime(2024, 3, 31, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(), Utc(2024, 3, 31, 1, 30, 0));
    // Outside the doubtful hours the summer offset of two hours applies.
    EXPECT_EQ(DateTime(2024, 7, 15, 14, 0, 0, DateTimeKind::Local).ToUniversalTime(), Utc(2024, 7, 15, 12, 0, 0));
    EXPECT_EQ(DateTime(2024, 7, 15, 14, 0, 0, DateTimeKind::Local).ToUniversalTime().Kind(), DateTimeKind::Utc);

    // Unspecified counts as local on the way to UTC and as UTC on the way to local time.
    const DateTime unspecified(2024, 7, 15, 12, 0, 0);
    // The same unspecified noon therefore moves two hours in opposite directions, to 10:00 on one
    // path and to 14:00 on the other.
    EXPECT_EQ(unspecified.ToUniversalTime(), Utc(2024, 7, 15, 10, 0, 0));
    EXPECT_EQ(unspecified.ToLocalTime(), DateTime(2024, 7, 15, 14, 0, 0));

    // The offset belongs to the given date and not to the present day, so July and December
    // differ.
    EXPECT_EQ(DateTime::LocalUtcOffset(Utc(2024, 7, 1)), TimeSpan::FromHours(2));
    EXPECT_EQ(DateTime::LocalUtcOffset(DateTime(2024, 12, 1)), TimeSpan::FromHours(1));

    // The ends of the calendar clamp instead of leaving the range.
    EXPECT_EQ(DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc).ToLocalTime().Ticks(), DateTime::MaxTicks);
    // Taking an hour off the first tick would give a negative count, so the result stays at 0.
    EXPECT_EQ(DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Local).ToUniversalTime().Ticks(), 0);
}

TEST(DateTime, LocalConversionWestOfGreenwichAndInHalfHourZones) {
    {
        // The inner block ends this zone's scope before the next one begins.
        ScopedTimeZone tz(kNewYorkRule);
        EXPECT_EQ(Utc(2024, 1, 15, 12, 0, 0).ToLocalTime(), DateTime(2024, 1, 15, 7, 0, 0));
        EXPECT_EQ(Utc(2024, 7, 15, 12, 0, 0).ToLocalTime(), DateTime(2024, 7, 15, 8, 0, 0));
        // 01:30 occurs twice on this day. The standard offset of -5 hours picks the later instant,
        // 06:30 UTC and not 05:30.
        EXPECT_EQ(DateTime(2024, 11, 3, 1, 30, 0, DateTimeKind::Local).ToUniversalTime(), Utc(2024, 11, 3, 6, 30, 0));
    }
    {
        ScopedTimeZone tz(kIndiaRule);
        // The zone is 5 hours and 30 minutes ahead, so noon UTC becomes 17:30. Arithmetic in whole
        // hours would fail here.
        EXPECT_EQ(Utc(2024, 1, 15, 12, 0, 0).ToLocalTime(), DateTime(2024, 1, 15, 17, 30, 0));
        EXPECT_EQ(DateTime(2024, 1, 15, 17, 30, 0, DateTimeKind::Local).ToUniversalTime(), Utc(2024, 1, 15, 12, 0, 0));
    }
}

TEST(DateTime, NowReadsTheProcessClock) {
    ScopedTimeZone tz(kBerlinRule);
    // At 22:30 UTC Berlin is already past midnight, at 00:30 on 2 July. Today must follow the
    // local date, which a value taken from UTC would get wrong.
    ScopedManualClock manual(Utc(2024, 7, 1, 22, 30, 0).Ticks());
    EXPECT_EQ(DateTime::UtcNow(), Utc(2024, 7, 1, 22, 30, 0));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 7, 2, 0, 30, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 7, 2));
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);
    // Moving the clock by hand shows that the time is read anew on each call: 22:30:00 plus 90
    // seconds is 22:31:30.
    manual.clock.Advance(90);
    EXPECT_EQ(DateTime::UtcNow(), Utc(2024, 7, 1, 22, 31, 30));
}

// Exact parsing wants the whole text to follow the whole format. Styles decide what happens to
// spaces, to a missing zone and to the kind of the result.
TEST(DateTime, ParseExactCases) {
    ScopedTimeZone tz(kBerlinRule);
    // A text with only a time borrows the current local date, so the clock has to be fixed for
    // "14:30" to have a known result.
    ScopedManualClock manual(Utc(2024, 7, 1, 12, 0, 0).Ticks());
    struct Case {
        const char* text;
        const char* format;
        // The styles matter most once a zone is read. 10:00 with Z becomes 12:00 local under None
        // but stays 10:00 UTC under RoundtripKind. 10:00 at +05:00 is 05:00 UTC with
        // AdjustToUniversal and 07:00 local with RoundtripKind.
        DateTimeStyles styles;
        bool ok;
        // Rows that must fail expect a default DateTime, which is tick 0 with unspecified kind.
        DateTime expected;
        DateTimeKind kind;
    };
    using S = DateTimeStyles;
    const DateTimeKind U = DateTimeKind::Utc, L = DateTimeKind::Local, N = DateTimeKind::Unspecified;
    // The long digit format takes exactly 21 digits, 14 for date and time and 7 for the fraction,
    // so 20 or 22 digits fail. Missing parts are filled in: "yyyyMM" starts at day 1, and a lone
    // month takes its year from the clock. Two-digit years can fall in either century: 24 becomes
    // 2024 and 95 becomes 1995. A 12-hour field refuses 13 even with PM after it.
    const Case cases[] = {
        {"202401020304050000006", "yyyyMMddHHmmssfffffff", kAsUtc, true, Utc(2024, 1, 2, 3, 4, 5, 6), U},
        {"2024010203040500000060", "yyyyMMddHHmmssfffffff", kAsUtc, false, {}, N},
        {"202401020304050000006", "yyyyMMddHHmmssfffffff", S::None, true, DateTime(2024, 1, 2, 3, 4, 5).AddTicks(6), N},
        {"20240102030405000000", "yyyyMMddHHmmssfffffff", kAsUtc, false, {}, N},
        {"20241302030405000000", "yyyyMMddHHmmssfffffff", kAsUtc, false, {}, N},
        {"Sun, 06 Nov 1994 08:49:37 GMT", "R", kAsUtc, true, Utc(1994, 11, 6, 8, 49, 37), U},
        {"sun, 06 nov 1994 08:49:37 GMT", "R", kAsUtc, true, Utc(1994, 11, 6, 8, 49, 37), U},
        {"Mon, 06 Nov 1994 08:49:37 GMT", "R", kAsUtc, false, {}, N}, // wrong weekday
        {"Sun, 06 Nov 1994 08:49:37 UTC", "R", kAsUtc, false, {}, N},
        {"Sun, 6 Nov 1994 08:49:37 GMT", "R", kAsUtc, false, {}, N},
        {"Sun, 06 Nov 1994 08:49:37 GMT", "R", S::None, true, DateTime(1994, 11, 6, 8, 49, 37), N},
        // AssumeUniversal alone turns the time into local time, as the platform does.
        {"2024-07-01 10:00:00", "yyyy-MM-dd HH:mm:ss", S::AssumeUniversal, true, DateTime(2024, 7, 1, 12, 0, 0), L},
        {"2024-07-01 10:00:00", "yyyy-MM-dd HH:mm:ss", S::AssumeLocal, true, DateTime(2024, 7, 1, 10, 0, 0), L},
        {"2024-07-01 10:00:00", "yyyy-MM-dd HH:mm:ss", S::AssumeLocal | S::AdjustToUniversal, true,
         Utc(2024, 7, 1, 8, 0, 0), U},
        {"2024-07-01T10:00:00.0000000Z", "O", S::None, true, DateTime(2024, 7, 1, 12, 0, 0), L},
        {"2024-07-01T10:00:00.0000000Z", "O", S::RoundtripKind, true, Utc(2024, 7, 1, 10, 0, 0), U},
        {"2024-07-01T10:00:00.0000000+05:00", "O", S::AdjustToUniversal, true, Utc(2024, 7, 1, 5, 0, 0), U},
        {"2024-07-01T10:00:00.0000000+05:00", "O", S::RoundtripKind, true, DateTime(2024, 7, 1, 7, 0, 0), L},
        {"2024-07-01T10:00:00.0000000", "O", S::RoundtripKind, true, DateTime(2024, 7, 1, 10, 0, 0), N},
        {"2024-07-01T10:00:00.000000Z", "O", S::RoundtripKind, false, {}, N},
        {"2024-07-01T10:00:00+15:00", "yyyy-MM-ddTHH:mm:sszzz", S::None, false, {}, N},
        {"2024-07-01T10:00:00-0130", "yyyy-MM-ddTHH:mm:sszzz", S::AdjustToUniversal, true, Utc(2024, 7, 1, 11, 30, 0),
         U},
        {"2024-07-01T10:00:00.5Z", "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFF'Z'", kAsUtc, true,
         Utc(2024, 7, 1, 10, 0, 0, 5000000), U},
        {"2024-07-01T10:00:00Z", "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFF'Z'", kAsUtc, true, Utc(2024, 7, 1, 10, 0, 0),
         U},
        {"202405", "yyyyMM", S::None, true, DateTime(2024, 5, 1), N},
        {"202413", "yyyyMM", S::None, false, {}, N},
        {"05/24", "MM/yy", S::None, true, DateTime(2024, 5, 1), N},
        {"05/95", "MM/yy", S::None, true, DateTime(1995, 5, 1), N},
        {"14:30", "HH:mm", S::None, true, DateTime(2024, 7, 1, 14, 30, 0), N}, // today's local date
        {"14:30", "HH:mm", S::NoCurrentDateDefault, true, DateTime(1, 1, 1, 14, 30, 0), N},
        {"3:05 PM", "h:mm tt", S::NoCurrentDateDefault, true, DateTime(1, 1, 1, 15, 5, 0), N},
        {"12:05 am", "h:mm tt", S::NoCurrentDateDefault, true, DateTime(1, 1, 1, 0, 5, 0), N},
        {"13:05 PM", "h:mm tt", S::NoCurrentDateDefault, false, {}, N},
        {"  2024-07-01 ", "yyyy-MM-dd", S::AllowWhiteSpaces, true, DateTime(2024, 7, 1), N},
        {"  2024-07-01", "yyyy-MM-dd", S::None, false, {}, N},
        {"2024-07-01   10", "yyyy-MM-dd HH", S::AllowInnerWhite, true, DateTime(2024, 7, 1, 10, 0, 0), N},
        {"2024-07-01   10", "yyyy-MM-dd HH", S::None, false, {}, N},
        {"Monday, 01 July 2024", "dddd, dd MMMM yyyy", S::None, true, DateTime(2024, 7, 1), N},
        {"7", "%M", S::None, true, DateTime(2024, 7, 1), N},
        {"", "yyyy", S::None, false, {}, N},
        {"2024", "", S::None, false, {}, N},
        {"2024", "Q", S::None, false, {}, N},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.format);
        // Starting at 5 ticks shows that a failed call clears the output to the default and does
        // not leave the old value there.
        DateTime parsed(5);
        EXPECT_EQ(DateTime::TryParseExact(c.text, c.format, c.styles, parsed), c.ok);
        EXPECT_EQ(parsed, c.expected);
        // The kind needs its own check because the line above would accept a local time in place
        // of a UTC one.
        EXPECT_EQ(parsed.Kind(), c.kind);
    }
    // The version without Try throws for the same kind of mismatch that the other reports as
    // false.
    EXPECT_THROW(DateTime::ParseExact("x", "yyyy"), std::invalid_argument);
}

TEST(DateTime, FormatsRoundTripThroughParseExact) {
    ScopedTimeZone tz(kBerlinRule);
    // The first and last instants of the calendar are included, where a detour through local time
    // would leave the range or be clamped.
    const DateTime times[] = {Utc(2024, 5, 6, 7, 8, 9, 1234567), Utc(1, 1, 1),
                              DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc),
                              Utc(2000, 2, 29, 23, 59, 59, 9999999)};
    for (const DateTime t : times) {
        SCOPED_TRACE(t.ToString("O"));
        // "O" writes all seven fraction digits and the zone, so not a tick is lost. The next
        // format writes no zone, and the styles have to supply UTC.
        EXPECT_EQ(DateTime::ParseExact(t.ToString("O"), "O", DateTimeStyles::RoundtripKind), t);
        EXPECT_EQ(DateTime::ParseExact(t.ToString("yyyyMMddHHmmssfffffff"), "yyyyMMddHHmmssfffffff", kAsUtc), t);
        // "R", "s" and "u" leave out the fraction, so the expected value is cut down to the whole
        // second before comparing.
        const DateTime seconds(t.Ticks() - t.Ticks() % DateTime::TicksPerSecond, DateTimeKind::Utc);
        for (const char* format : {"R", "s", "u"})
            EXPECT_EQ(DateTime::ParseExact(t.ToString(format), format, kAsUtc), seconds) << format;
    }
    const DateTime local(2024, 7, 1, 12, 0, 0, DateTimeKind::Local);
    // A local time is written with its offset, here +02:00. RoundtripKind turns that back into
    // local time, keeping both the clock reading and the kind.
    const DateTime back = DateTime::ParseExact(local.ToString("O"), "O", DateTimeStyles::RoundtripKind);
    EXPECT_EQ(back, local);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
}

TEST(DateTime, GeneralParseReadsTheUsualForms) {
    ScopedTimeZone tz(kBerlinRule);
    // The row with only "10:00" takes its date from this clock.
    ScopedManualClock manual(Utc(2024, 7, 1, 12, 0, 0).Ticks());
    using S = DateTimeStyles;
    // Like the file-wide UTC styles, but surrounding spaces are allowed as well.
    const S asUtc = S::AllowWhiteSpaces | S::AssumeUniversal | S::AdjustToUniversal;
    struct Case {
        const char* text;
        // Under None, a text ending in GMT is converted to local time, so 10:00 becomes 12:00 in
        // Berlin. This differs from exact parsing with "R", where GMT is plain text and the result
        // stays unspecified.
        DateTimeStyles styles;
        bool ok;
        DateTime expected;
        DateTimeKind kind;
    };
    const DateTimeKind U = DateTimeKind::Utc, L = DateTimeKind::Local, N = DateTimeKind::Unspecified;
    // No format is given, so the shape decides: year-first dates are read as year, month, day, and
    // slashed dates without a leading year put the month first, making 05/01/2019 the first of
    // May. Fraction digits beyond the seventh are rounded, which turns .123456789 into 1234568
    // ticks. A weekday that does not fit the date makes the text fail, as does anything left over
    // at the end.
    const Case cases[] = {
        {"2019-05-01T10:00:00Z", asUtc, true, Utc(2019, 5, 1, 10, 0, 0), U},
        {"2019-05-01T10:00:00+02:00", asUtc, true, Utc(2019, 5, 1, 8, 0, 0), U},
        {"2019-05-01 10:00", asUtc, true, Utc(2019, 5, 1, 10, 0, 0), U},
        {"  2019-05-01T10:00:00.1234567Z  ", asUtc, true, Utc(2019, 5, 1, 10, 0, 0, 1234567), U},
        {"2019-05-01T10:00:00.123456789Z", asUtc, true, Utc(2019, 5, 1, 10, 0, 0, 1234568), U},
        {"2019-05-01t10:00:00-0530", asUtc, true, Utc(2019, 5, 1, 15, 30, 0), U},
        {"2019-05-01", asUtc, true, Utc(2019, 5, 1), U},
        {"2019/5/1 7:05:09", asUtc, true, Utc(2019, 5, 1, 7, 5, 9), U},
        {"05/01/2019 10:00:00 PM", asUtc, true, Utc(2019, 5, 1, 22, 0, 0), U},
        {"5/1/2019", S::None, true, DateTime(2019, 5, 1), N},
        {"Wed, 01 May 2019 10:00:00 GMT", asUtc, true, Utc(2019, 5, 1, 10, 0, 0), U},
        {"Wed, 01 May 2019 10:00:00 GMT", S::None, true, DateTime(2019, 5, 1, 12, 0, 0), L},
        {"Wed, 01 May 2019 10:00:00 GMT", S::RoundtripKind, true, Utc(2019, 5, 1, 10, 0, 0), U},
        {"Wednesday, 1 May 2019 10:00", asUtc, true, Utc(2019, 5, 1, 10, 0, 0), U},
        {"01 May 2019", asUtc, true, Utc(2019, 5, 1), U},
        {"1-May-2019", asUtc, true, Utc(2019, 5, 1), U},
        {"May 01, 2019 10:00:00", asUtc, true, Utc(2019, 5, 1, 10, 0, 0), U},
        {"December 24 2019", asUtc, true, Utc(2019, 12, 24), U},
        {"10:00", S::None, true, DateTime(2024, 7, 1, 10, 0, 0), N},
        {"2019-05-01T10:00:00", S::None, true, DateTime(2019, 5, 1, 10, 0, 0), N},
        {"2019-05-01T10:00:00", S::AssumeLocal, true, DateTime(2019, 5, 1, 10, 0, 0), L},
        {"Thu, 01 May 2019 10:00:00 GMT", asUtc, false, {}, N}, // wrong weekday
        {"2019-13-01", asUtc, false, {}, N},
        {"2019-02-29", asUtc, false, {}, N},
        {"2019-05-01T25:00", asUtc, false, {}, N},
        {"2019-05-01T10:00:00+15:00", asUtc, false, {}, N},
        {"2019-05-01 10:00 nonsense", asUtc, false, {}, N},
        {"0001-01-01T00:00:00+01:00", asUtc, false, {}, N}, // before the calendar starts
        {"garbage", asUtc, false, {}, N},
        {"", asUtc, false, {}, N},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // As with exact parsing, failure must overwrite this value with the default.
        DateTime parsed(5);
        EXPECT_EQ(DateTime::TryParse(c.text, parsed, c.styles), c.ok);
        EXPECT_EQ(parsed, c.expected);
        EXPECT_EQ(parsed.Kind(), c.kind);
    }
    EXPECT_THROW(DateTime::Parse("nope"), std::invalid_argument);
}

TEST(DateTimeOffset, ClockTimeOffsetAndInstant) {
    // The clock reading and its offset are kept apart. The instant follows by subtraction, 10:00
    // less 2 hours, so 08:00 UTC.
    const DateTimeOffset t(DateTime(2019, 5, 1, 10, 0, 0), TimeSpan::FromHours(2));
    EXPECT_EQ(t.DateTime(), DateTime(2019, 5, 1, 10, 0, 0));
    EXPECT_EQ(t.Offset(), TimeSpan::FromHours(2));
    EXPECT_EQ(t.UtcDateTime(), Utc(2019, 5, 1, 8, 0, 0));
    EXPECT_EQ(t.UtcDateTime().Kind(), DateTimeKind::Utc);
    // "O" prints the clock time with its offset. "R" and "u" have fixed UTC endings, so they must
    // print 08:00 and not 10:00.
    EXPECT_EQ(t.ToString("O"), "2019-05-01T10:00:00.0000000+02:00");
    EXPECT_EQ(t.ToString("R"), "Wed, 01 May 2019 08:00:00 GMT");
    EXPECT_EQ(t.ToString("u"), "2019-05-01 08:00:00Z");
    EXPECT_EQ(t.ToString("yyyy-MM-ddTHH:mm:sszzz"), "2019-05-01T10:00:00+02:00");
    EXPECT_EQ(t.ToString(), "05/01/2019 10:00:00 +02:00");

    // Minus 330 minutes is -05:30, so 08:00 UTC is shown as 02:30. Two values are equal when they
    // name the same instant, so the clock reading has to be checked apart from the equality.
    const DateTimeOffset sameInstant = t.ToOffset(TimeSpan::FromMinutes(-330));
    EXPECT_EQ(sameInstant, t);
    EXPECT_EQ(sameInstant.DateTime(), DateTime(2019, 5, 1, 2, 30, 0));
    EXPECT_EQ(t.ToUniversalTime().ToString("O"), "2019-05-01T08:00:00.0000000+00:00");
    EXPECT_LT(t, t.AddTicks(1));
    // Adding moves the instant, and the difference of two values is again a plain time span.
    EXPECT_EQ(t.Add(TimeSpan::FromHours(1)) - t, TimeSpan::FromHours(1));

    // An offset of 15 hours is out of range, and one with seconds in it is an invalid argument
    // because offsets must be whole minutes.
    EXPECT_THROW(DateTimeOffset(DateTime(2019, 5, 1), TimeSpan::FromHours(15)), std::out_of_range);
    EXPECT_THROW(DateTimeOffset(DateTime(2019, 5, 1), TimeSpan::FromSeconds(30)), std::invalid_argument);
    // The clock time alone is valid, but taking off the hour would put the UTC instant before the
    // calendar starts.
    EXPECT_THROW(DateTimeOffset(DateTime::MinValue(), TimeSpan::FromHours(1)), std::out_of_range);
}

TEST(DateTimeOffset, FromDateTimeAndParsing) {
    ScopedTimeZone tz(kBerlinRule);
    // The kind picks the offset. UTC gives zero, while local and unspecified times take the zone's
    // offset for their own date, +2 in July and +1 in January.
    EXPECT_EQ(DateTimeOffset(Utc(2019, 7, 1)).Offset(), TimeSpan::Zero());
    EXPECT_EQ(DateTimeOffset(DateTime(2019, 7, 1, 0, 0, 0, DateTimeKind::Local)).Offset(), TimeSpan::FromHours(2));
    EXPECT_EQ(DateTimeOffset(DateTime(2019, 1, 1)).Offset(), TimeSpan::FromHours(1));
    EXPECT_EQ(DateTimeOffset(Utc(2019, 7, 1)).ToLocalTime().DateTime(), DateTime(2019, 7, 1, 2, 0, 0));

    struct Case {
        const char* text;
        DateTimeStyles styles;
        bool ok;
        DateTime clock;
        TimeSpan offset;
    };
    // A text without a zone gets the local offset, +2 in May, unless AssumeUniversal sets it to
    // zero. AdjustToUniversal moves the clock as well: 10:00 at -03:00 becomes 13:00 with no
    // offset.
    const Case cases[] = {
        {"2019-05-01T10:00:00+02:00", DateTimeStyles::None, true, DateTime(2019, 5, 1, 10, 0, 0),
         TimeSpan::FromHours(2)},
        {"Wed, 01 May 2019 10:00:00 GMT", DateTimeStyles::None, true, DateTime(2019, 5, 1, 10, 0, 0), TimeSpan::Zero()},
        {"2019-05-01T10:00:00", DateTimeStyles::None, true, DateTime(2019, 5, 1, 10, 0, 0), TimeSpan::FromHours(2)},
        {"2019-05-01T10:00:00", DateTimeStyles::AssumeUniversal, true, DateTime(2019, 5, 1, 10, 0, 0),
         TimeSpan::Zero()},
        {"2019-05-01T10:00:00-03:00", DateTimeStyles::AdjustToUniversal, true, DateTime(2019, 5, 1, 13, 0, 0),
         TimeSpan::Zero()},
        {"not a date", DateTimeStyles::None, false, DateTime(), TimeSpan::Zero()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DateTimeOffset parsed;
        EXPECT_EQ(DateTimeOffset::TryParse(c.text, parsed, c.styles), c.ok);
        // The clock and the offset are compared separately because a mere instant check would
        // accept 08:00 at zero for 10:00 at +2.
        EXPECT_EQ(parsed.DateTime(), c.clock);
        EXPECT_EQ(parsed.Offset(), c.offset);
    }

    // A fraction of a second and a negative offset that is no whole number of hours make this a
    // demanding value to carry through text.
    const DateTimeOffset original(DateTime(2019, 5, 1, 10, 0, 0).AddTicks(1234567), TimeSpan::FromMinutes(-90));
    DateTimeOffset back;
    // The checks after each of these calls read the parsed value, so the test stops here if
    // parsing fails.
    ASSERT_TRUE(DateTimeOffset::TryParseExact(original.ToString("O"), "O", DateTimeStyles::None, back));
    EXPECT_EQ(back.DateTime(), original.DateTime());
    EXPECT_EQ(back.Offset(), original.Offset());
    ASSERT_TRUE(DateTimeOffset::TryParseExact("Wed, 01 May 2019 10:00:00 GMT", "R", DateTimeStyles::None, back));
    EXPECT_EQ(back.Offset(), TimeSpan::Zero());
    EXPECT_EQ(back.DateTime(), DateTime(2019, 5, 1, 10, 0, 0));
    ASSERT_TRUE(
        DateTimeOffset::TryParseExact("2019-05-01 10:00:00", "yyyy-MM-dd HH:mm:ss", DateTimeStyles::None, back));
    // The format has no zone part, so the offset comes from Berlin's summer time.
    EXPECT_EQ(back.Offset(), TimeSpan::FromHours(2));
}

} // namespace

// Written over a string with room, a date's text replaces what it held without
// taking from the heap, and reads as ToString gives it.
TEST(DateTime, WritingOverAStringWithRoomTakesNothingFromTheHeap) {
    struct Case {
        const char* format;
        const char* text; // empty: as ToString gives it
    };
    const Case cases[] = {
        {"G", "02/29/2024 13:05:09"},
        {"", "02/29/2024 13:05:09"},
        {"yyyy-MM-dd'T'HH:mm:ss.fff", "2024-02-29T13:05:09.250"},
        {"o", ""},
        {"R", ""},
        {"dddd, MMMM d", ""},
    };
    // 2,500,000 ticks are a quarter of a second, which the "fff" row prints as 250.
    const DateTime t = Utc(2024, 2, 29, 13, 5, 9, 2'500'000);
    // With 200 characters the buffer is longer than any text in the table, and the filler would
    // show if old content were left behind. The same string is used for every row.
    std::string out(200, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        long long made = 0;
        {
            // The scope covers only the write. The trace before it and the expected string built
            // after it may use the heap without being counted.
            const enginetest::AllocationScope heap;
            t.WriteTo(out, c.format);
            made = heap.Made();
        }
        EXPECT_EQ(made, 0);
        // Rows without a fixed text are compared with what ToString gives for the same format,
        // which ties the two ways of writing together.
        EXPECT_EQ(out, *c.text ? std::string(c.text) : t.ToString(c.format));
    }
    EXPECT_EQ(t.ToString(), "02/29/2024 13:05:09");
    // A bad format must be reported here too, and not leave the caller with a string that looks
    // finished.
    EXPECT_THROW(t.WriteTo(out, "Q"), std::exception);
}
