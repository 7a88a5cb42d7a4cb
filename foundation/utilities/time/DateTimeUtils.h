#pragma once
#include <array>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/utilities/time/DateTime.h"

namespace VARNOK::Components::Utilities::DateTimeUtilities {

// Reads RFC 3339 and RFC 822 time stamps, writes RFC 3339 with nine fraction
// digits, and counts seconds since 1970. The parsers never throw: any bad text
// gives false and FallbackDateTime. Stateless, callable from any thread.
class DateTimeUtils {
public:
    enum class Months : int32_t {
        Jan = 1,
        Feb = 2,
        Mar = 3,
        Apr = 4,
        May = 5,
        Jun = 6,
        Jul = 7,
        Aug = 8,
        Sep = 9,
        Oct = 10,
        Nov = 11,
        Dec = 12
    };
    BOOST_DESCRIBE_NESTED_ENUM(Months, Jan, Feb, Mar, Apr, May, Jun, Jul, Aug, Sep, Oct, Nov, Dec)

    static constexpr std::array<char, 6> RFC3339SplitSymbols = {'-', 'T', ':', '.', 'Z', '+'};
    static constexpr std::array<char, 3> RFC822SplitSymbols = {' ', ',', ':'};
    static constexpr int64_t TicksPerSecond = 10000000;
    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t NanosecondsPerTicks = 100;
    static constexpr DateTime FallbackDateTime = DateTime::UnixEpoch();

    // Seconds, with fraction, since 1970-01-01 00:00 UTC: Unix time, whatever the local zone.
    static double TotalSecondsSinceEpoch();
    // The instant in UTC; accepts t and z in lower case and leap second 60.
    static bool TryParseRFC3339(std::string_view timestamp, DateTime& result);
    // 2024-05-06T07:08:09.123456700Z: the UTC time with nine fraction digits.
    static std::string ToStringRFC3339(DateTime time);
    // "Tue, 10 Jun 2003 04:00:00 +0200" and the like; the zone is applied, a missing
    // or unknown zone name reads as UTC.
    static bool TryParseRFC822(std::string_view timestamp, DateTime& result);
};

} // namespace VARNOK::Components::Utilities::DateTimeUtilities
