/*
 * Converts DateTimes to and from Unix seconds and fixed text forms, and cuts times down to a whole
 * unit. The writers convert to UTC first and the text readers share one set of UTC styles, so both
 * directions agree on the zone. The trimming methods all end in one of the two Trim overloads.
 */
#include "foundation/utilities/time/TimeUtility.h"

#include <stdexcept>

namespace Tessal::Common::Utility {

namespace {
constexpr DateTimeStyles kAsUtc = DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal;
}

int64_t TimeUtility::ToUnixTime(DateTime time) {
    // Integer division drops the fraction toward zero: 1.9 seconds after the epoch gives 1, and
    // half a second before it gives 0.
    return (time.ToUniversalTime().Ticks() - epoch.Ticks()) / TimeSpan::TicksPerSecond;
}

DateTime TimeUtility::FromUnixTime(int64_t seconds) {
    constexpr int64_t kMaxSeconds = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    constexpr int64_t kMinSeconds = -DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond;
    // Checked before the multiplication below, which could otherwise overflow 64 bits for large
    // inputs.
    if (seconds < kMinSeconds || seconds > kMaxSeconds) throw std::out_of_range("Unix time out of range");
    return epoch.AddTicks(seconds * TimeSpan::TicksPerSecond);
}

std::string TimeUtility::ToJSON(DateTime time) {
    return time.ToUniversalTime().ToString("O");
}

std::string TimeUtility::ToSortableNumber(DateTime time) {
    return time.ToUniversalTime().ToString(kSortableNumberFormat);
}

bool TimeUtility::TryParseSortableNumber(std::string_view text, DateTime& time) {
    return DateTime::TryParseExact(text, kSortableNumberFormat, kAsUtc, time);
}

std::string TimeUtility::ToRFC1123(DateTime time) {
    return time.ToUniversalTime().ToString("R");
}

bool TimeUtility::TryParseRFC1123(std::string_view text, DateTime& time) {
    return DateTime::TryParseExact(text, kRFC1123Format, kAsUtc, time);
}

int64_t TimeUtility::RFC1123StringToUnixTime(std::string_view text) {
    DateTime time;
    // Bad text gives 0, the same value as the epoch itself; a caller that must tell them apart
    // needs TryParseRFC1123.
    return TryParseRFC1123(text, time) ? ToUnixTime(time) : 0;
}

TimeSpan TimeUtility::GetCurrentTimeZoneUTCOffset(DateTime time) {
    return DateTime::LocalUtcOffset(time);
}

DateTime TimeUtility::Trim(DateTime time, int64_t tickCount) {
    if (tickCount <= 0) throw std::invalid_argument("Trim needs a positive tick count");
    // Takes off the remainder: 25 ticks with a count of 10 becomes 20. Ticks are not negative, so
    // the result is never later than the input.
    return time.AddTicks(-(time.Ticks() % tickCount));
}

DateTimeOffset TimeUtility::Trim(DateTimeOffset time, int64_t tickCount) {
    if (tickCount <= 0) throw std::invalid_argument("Trim needs a positive tick count");
    // The remainder comes from the clock ticks, not UtcTicks, so trimming by a day cuts at
    // midnight of that clock rather than at midnight UTC.
    return time.AddTicks(-(time.Ticks() % tickCount));
}

DateTime TimeUtility::TrimToWholeSeconds(DateTime time) {
    return Trim(time, TimeSpan::TicksPerSecond);
}
DateTimeOffset TimeUtility::TrimToWholeSeconds(DateTimeOffset time) {
    return Trim(time, TimeSpan::TicksPerSecond);
}
DateTime TimeUtility::TrimToWholeMilliSeconds(DateTime time) {
    return Trim(time, TimeSpan::TicksPerMillisecond);
}
DateTimeOffset TimeUtility::TrimToWholeMilliSeconds(DateTimeOffset time) {
    return Trim(time, TimeSpan::TicksPerMillisecond);
}

} // namespace Tessal::Common::Utility
