#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The player's progress in the current weekly hunt, kept in the cloud record and
// changed in place by the hunt.
struct WeeklyHuntProgressData {
    std::string huntStartVersion;
    std::vector<int32_t> tokenProgress{0, 0, 0, 0}; // one entry per hunt period
};
BOOST_DESCRIBE_STRUCT(WeeklyHuntProgressData, (), (huntStartVersion, tokenProgress))
