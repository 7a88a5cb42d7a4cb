#pragma once
#include "foundation/utilities/time/DateTime.h"

#include <boost/describe/class.hpp>

#include <cstdint>

// A stored calendar date (the store's promotion records keep their start and expiry
// dates this way).
namespace VARNOK::Common::Data {

struct SerializableDate {
    static constexpr int32_t DefaultYear = 2019;
    static constexpr int32_t DefaultMonth = 1;
    static constexpr int32_t DefaultDay = 1;

    int32_t Day = 0;
    int32_t Month = 0;
    int32_t Year = 0;

    static SerializableDate DefaultDate() { return SerializableDate{DefaultDay, DefaultMonth, DefaultYear}; }
    // Midnight of the date, of no time-zone kind; throws std::out_of_range for an
    // impossible date.
    DateTime GetDateTime() const { return DateTime(Year, Month, Day, DateTimeKind::Unspecified); }
};
BOOST_DESCRIBE_STRUCT(SerializableDate, (), (Day, Month, Year))

} // namespace VARNOK::Common::Data
