#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>

// Impression counts of one ad type per hour and per day, kept in the cloud record
// for the ad limits; the counting comes with the ad system.
struct AdStats {
    int32_t seenThisHour = 0;
    int32_t currentHour = 0;
    int32_t seenThisDay = 0;
    int32_t currentDay = 0;
};
BOOST_DESCRIBE_STRUCT(AdStats, (), (seenThisHour, currentHour, seenThisDay, currentDay))
