#pragma once
#include "foundation/utilities/time/DateTime.h"

// The weekly social gift: a super mystery box a logged-in player may claim once a
// week, from Saturday 11:59:59 UTC on, measured by the last known server time.
// Claiming goes through the free-coin offer; this keeps the unlock time in the
// player save. Nothing here saves.
class FacebookWeeklyGiftManager {
public:
    static bool IsGiftAvailable();
    // The next unlock time, or a week later when that one is not ahead of the
    // server time.
    static void GiftWasClaimed();
    static DateTime GetNextUnlockTime();
    // The next date-time on that weekday, time of day and kind kept; the same day
    // only while startDate is before noon.
    static DateTime GetNextWeekday(DateTime startDate, DayOfWeek weekday);
};
