/*
 * Checks the reading of Danish date texts, with the day before the month and with hyphens, dots or
 * slashes as separators. Accepted texts must give the right time and kind, and refused ones must
 * leave the caller's variable alone.
 */
#include "foundation/utilities/time/DanishDates.h"

#include <gtest/gtest.h>

namespace {

TEST(DanishDates, ReadsDayBeforeMonthWithTheCulturesSeparators) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // A text without a zone stays unspecified. A zone turns the time into UTC by taking the offset
    // away: 10:00 at +02:00 gives 08:00, and 10:00 at -0130 gives 11:30.
    const Case cases[] = {
        {"23-12-2012 22:00:00", DateTime(2012, 12, 23, 22, 0, 0)},
        {"3-4-2026 7:05:09", DateTime(2026, 4, 3, 7, 5, 9)},
        {"03.04.2026 07.05", DateTime(2026, 4, 3, 7, 5, 0)},
        {"03/04/2026", DateTime(2026, 4, 3)},
        {"  01-02-2026 10:00  ", DateTime(2026, 2, 1, 10, 0, 0)},
        {"01-02-2026 10:00:00Z", DateTime(2026, 2, 1, 10, 0, 0, DateTimeKind::Utc)},
        {"01-02-2026 10:00:00 +02:00", DateTime(2026, 2, 1, 8, 0, 0, DateTimeKind::Utc)},
        {"01-02-2026 10:00:00-0130", DateTime(2026, 2, 1, 11, 30, 0, DateTimeKind::Utc)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime parsed;
        ASSERT_TRUE(DanishDates::TryParse(c.text, parsed));
        EXPECT_EQ(parsed, c.expected);
        EXPECT_EQ(parsed.Kind(), c.expected.Kind());
    }
}

TEST(DanishDates, RefusesOtherTextsAndLeavesTheResult) {
    // Besides foreign layouts, these include a day that does not exist, 31 February, and a
    // month-first date whose 31 would have to be a month.
    for (const char* text : {"", "disabled", "2026-02-01", "13-13-2026", "31-02-2026 10:00", "01-02-2026 25:00",
                             "01-02-26", "01-02-2026 10:00 +15:00", "12/31/2026"}) {
        SCOPED_TRACE(text);
        // A recognisable starting value shows that a failed call has written nothing.
        DateTime parsed = DateTime(2000, 1, 1);
        EXPECT_FALSE(DanishDates::TryParse(text, parsed));
        EXPECT_EQ(parsed, DateTime(2000, 1, 1));
    }
}

} // namespace
