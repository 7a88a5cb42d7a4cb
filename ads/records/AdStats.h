#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>

#include "foundation/utilities/time/DateTime.h"
#include "foundation/utilities/time/TimeSpan.h"

// Impression counts of one ad type per hour and per day, kept in the cloud record
// for the ad limits. A counter belongs to the period its number names; a stale one
// keeps its count until that period is checked again (the limit checks live with
// the ad system, which knows the limits).
struct AdStats {
    int32_t seenThisHour = 0;
    int32_t currentHour = 0;
    int32_t seenThisDay = 0;
    int32_t currentDay = 0;

    // Whole hours and days since 1 January of year 1, 00:00 (UTC when given UTC).
    static int32_t HourNumber(DateTime time) { return static_cast<int32_t>(time.Ticks() / TimeSpan::TicksPerHour); }
    static int32_t DayNumber(DateTime time) { return static_cast<int32_t>(time.Ticks() / TimeSpan::TicksPerDay); }

    // Counts into whatever periods the counters name now; it does not roll them over.
    void IncrementShowCount() {
        ++seenThisHour;
        ++seenThisDay;
    }
    // Any other period than the stored one, earlier ones too (a clock set back), clears it.
    void ValidateHour(int32_t hourNow) {
        if (currentHour == hourNow) return;
        seenThisHour = 0;
        currentHour = hourNow;
    }
    void ValidateDay(int32_t dayNow) {
        if (currentDay == dayNow) return;
        seenThisDay = 0;
        currentDay = dayNow;
    }
};
BOOST_DESCRIBE_STRUCT(AdStats, (), (seenThisHour, currentHour, seenThisDay, currentDay))
