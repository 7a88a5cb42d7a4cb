/*
 * Checks that the CDateTime clock functions follow the process clock and the local zone with no
 * offset of their own, and that its limits are marked as UTC. A manual clock and a fixed zone rule
 * make the readings repeatable.
 */
#include "foundation/utilities/time/CDateTime.h"

#include <gtest/gtest.h>

#include "support/TimeTestSupport.h"

namespace {

using Tessal::CDateTime;

TEST(CDateTime, SmallestAndLargestTimesAreUtc) {
    EXPECT_EQ(CDateTime::MIN_DATE_TIME.Ticks(), 0);
    EXPECT_EQ(CDateTime::MIN_DATE_TIME.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(CDateTime::MAX_DATE_TIME.Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(CDateTime::MAX_DATE_TIME.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(CDateTime::MAX_DATE_TIME.ToString("O"), "9999-12-31T23:59:59.9999999Z");
}

TEST(CDateTime, ReadsTheProcessClockWithNothingAdded) {
    ScopedTimeZone tz(kNewYorkRule);
    ScopedManualClock manual(DateTime(2024, 3, 10, 6, 59, 0, DateTimeKind::Utc).Ticks());
    // The advances add up from row to row, so the rows depend on their order. After the first 60
    // seconds the local time jumps from 01:59 to 03:00, because the offset changes from -5 to -4
    // hours.
    struct Case {
        double advanceSeconds;
        DateTime utc;
        DateTime local;
        DateTime today;
    };
    // Steps across the spring change of New York (07:00 UTC on 10 March 2024).
    const Case cases[] = {
        {0, DateTime(2024, 3, 10, 6, 59, 0), DateTime(2024, 3, 10, 1, 59, 0), DateTime(2024, 3, 10)},
        {60, DateTime(2024, 3, 10, 7, 0, 0), DateTime(2024, 3, 10, 3, 0, 0), DateTime(2024, 3, 10)},
        {0.5, DateTime(2024, 3, 10, 7, 0, 0).AddMilliseconds(500), DateTime(2024, 3, 10, 3, 0, 0).AddMilliseconds(500),
         DateTime(2024, 3, 10)},
        {86400, DateTime(2024, 3, 11, 7, 0, 0).AddMilliseconds(500),
         DateTime(2024, 3, 11, 3, 0, 0).AddMilliseconds(500), DateTime(2024, 3, 11)},
    };
    for (const Case& c : cases) {
        manual.clock.Advance(c.advanceSeconds);
        SCOPED_TRACE(c.utc.ToString("O"));
        // Equality looks at ticks only, which is why the kind is checked separately for each
        // reading.
        EXPECT_EQ(CDateTime::UtcNow(), c.utc);
        EXPECT_EQ(CDateTime::UtcNow().Kind(), DateTimeKind::Utc);
        EXPECT_EQ(CDateTime::Now(), c.local);
        EXPECT_EQ(CDateTime::Now().Kind(), DateTimeKind::Local);
        EXPECT_EQ(CDateTime::Today(), c.today);
        EXPECT_EQ(CDateTime::Today().Kind(), DateTimeKind::Local);
        // The manual clock stands still between the two calls, so both must give exactly the same
        // ticks.
        EXPECT_EQ(CDateTime::UtcNow(), DateTime::UtcNow());
    }
}

} // namespace
