#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/utilities/time/DateTime.h"

namespace Tessal::Common::Utility {

// Unix seconds and the fixed text forms in which times are stored and exchanged
// (JSON values, file names, HTTP dates). Every conversion to UTC keeps a UTC time
// as it is and takes a local or unspecified time as local time. Stateless.
class TimeUtility {
public:
    static constexpr DateTime epoch = DateTime::UnixEpoch();

    // Whole seconds since epoch, truncated toward zero.
    static int64_t ToUnixTime(DateTime time);
    // epoch plus the seconds, kind UTC; throws std::out_of_range past year 9999 or before year 1.
    static DateTime FromUnixTime(int64_t seconds);
    // Round-trip form "O" of the UTC time: 2024-01-02T03:04:05.0000006Z.
    static std::string ToJSON(DateTime time);
    // "yyyyMMddHHmmssfffffff" of the UTC time: 21 digits that sort in time order.
    static std::string ToSortableNumber(DateTime time);
    // Exactly the 21 digits, read as UTC; on failure false and the smallest date-time.
    static bool TryParseSortableNumber(std::string_view text, DateTime& time);
    // "R" of the UTC time: Sun, 06 Nov 1994 08:49:37 GMT.
    static std::string ToRFC1123(DateTime time);
    static bool TryParseRFC1123(std::string_view text, DateTime& time);
    // 0 for an empty or unreadable text (indistinguishable from the epoch itself).
    static int64_t RFC1123StringToUnixTime(std::string_view text);
    // The local zone's offset at that time, daylight saving included.
    static TimeSpan GetCurrentTimeZoneUTCOffset(DateTime time);

    // The time minus (its ticks modulo tickCount); kind or offset unchanged. An
    // offset date-time is trimmed on its clock time. tickCount must be positive
    // (std::invalid_argument otherwise).
    static DateTime Trim(DateTime time, int64_t tickCount);
    static DateTimeOffset Trim(DateTimeOffset time, int64_t tickCount);
    static DateTime TrimToWholeSeconds(DateTime time);
    static DateTimeOffset TrimToWholeSeconds(DateTimeOffset time);
    static DateTime TrimToWholeMilliSeconds(DateTime time);
    static DateTimeOffset TrimToWholeMilliSeconds(DateTimeOffset time);

private:
    static constexpr std::string_view kSortableNumberFormat = "yyyyMMddHHmmssfffffff";
    static constexpr std::string_view kRFC1123Format = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
};

} // namespace Tessal::Common::Utility
