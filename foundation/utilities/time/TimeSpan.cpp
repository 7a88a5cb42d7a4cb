/*
 * Implements a duration held as a 64-bit tick count, with arithmetic that throws where the result
 * would not fit. Integer operations use overflow-checking builtins, while calculations with a
 * double go through FromScaled, which scales, checks the range and rounds. ToString splits the
 * magnitude into days, clock parts and fraction; TryParse reads such parts back with ReadNumber
 * and adds them up. TryParse answers bad text with false, which Parse turns into an exception.
 */
#include "foundation/utilities/time/TimeSpan.h"

#include "foundation/extensions/StringExtensions.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

using Tessal::Common::Extensions::StringExtensions;

int64_t CheckedAdd(int64_t a, int64_t b) {
    int64_t result;
    if (__builtin_add_overflow(a, b, &result)) throw std::overflow_error("TimeSpan overflowed");
    return result;
}

int64_t CheckedMul(int64_t a, int64_t b) {
    int64_t result;
    if (__builtin_mul_overflow(a, b, &result)) throw std::overflow_error("TimeSpan overflowed");
    return result;
}

TimeSpan FromScaled(double value, int64_t ticksPerUnit) {
    // Tested first so that NaN gets invalid_argument; it would also fail the range test below and
    // be reported as an overflow. That test includes -2^63, because this is exactly MinValue.
    if (std::isnan(value)) throw std::invalid_argument("TimeSpan from NaN");
    const double ticks = value * static_cast<double>(ticksPerUnit);
    // 2^63 is the first double outside the tick range.
    if (!(ticks < 9223372036854775808.0 && ticks >= -9223372036854775808.0))
        throw std::overflow_error("TimeSpan overflowed");
    const double rounded = std::round(ticks);
    if (rounded >= 9223372036854775808.0) return TimeSpan::MaxValue();
    return TimeSpan(static_cast<int64_t>(rounded));
}

// Reads 1..maxDigits decimal digits; false when there is none or the value exceeds limit.
bool ReadNumber(std::string_view text, size_t& pos, size_t maxDigits, int64_t limit, int64_t& value) {
    const size_t start = pos;
    value = 0;
    while (pos < text.size() && StringExtensions::IsDigit(text[pos]) && pos - start < maxDigits) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    // A digit still waiting after maxDigits means the number is too long, so 123 with maxDigits 2
    // is refused rather than split. On false, pos and value may already have changed.
    if (pos == start || (pos < text.size() && StringExtensions::IsDigit(text[pos]))) return false;
    return value <= limit;
}

} // namespace

TimeSpan::TimeSpan(int32_t hours, int32_t minutes, int32_t seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

// The parts are simply summed, so they may exceed their usual range or differ in sign: 1 day and
// -1 hour give 23 hours.
TimeSpan::TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds) {
    // Summed in milliseconds first: 32-bit parts cannot overflow that, only the tick scaling can.
    const int64_t ms = ((static_cast<int64_t>(days) * 3600 * 24 + static_cast<int64_t>(hours) * 3600 +
                         static_cast<int64_t>(minutes) * 60 + seconds) *
                        1000) +
                       milliseconds;
    m_ticks = CheckedMul(ms, TicksPerMillisecond);
}

// Half a day is 0.5 * 864000000000 = 432000000000 ticks; the other factories differ only in the
// unit.
TimeSpan TimeSpan::FromDays(double value) {
    return FromScaled(value, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double value) {
    return FromScaled(value, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return FromScaled(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return FromScaled(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return FromScaled(value, TicksPerMillisecond);
}

TimeSpan TimeSpan::Duration() const {
    return m_ticks < 0 ? Negate() : *this;
}

TimeSpan TimeSpan::Negate() const {
    // INT64_MIN has no positive counterpart in 64 bits, so negating it would be undefined
    // behaviour.
    if (m_ticks == INT64_MIN) throw std::overflow_error("TimeSpan overflowed");
    return TimeSpan(-m_ticks);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    return TimeSpan(CheckedAdd(m_ticks, other.m_ticks));
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    int64_t result;
    // Not written as Add(Negate()), because Negate throws for MinValue even where the difference
    // fits: -1 tick minus MinValue is exactly MaxValue.
    if (__builtin_sub_overflow(m_ticks, other.m_ticks, &result)) throw std::overflow_error("TimeSpan overflowed");
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator*(double factor) const {
    // The ticks pass through a double, so spans beyond 2^53 ticks (about 28 years) can lose their
    // lowest digits.
    return FromScaled(static_cast<double>(m_ticks) * factor, 1);
}

TimeSpan TimeSpan::operator/(double divisor) const {
    // Checked here so that a zero span gives the same exception: 0 / 0 would be NaN, which
    // FromScaled reports as invalid_argument.
    if (divisor == 0) throw std::overflow_error("TimeSpan divided by zero");
    return FromScaled(static_cast<double>(m_ticks) / divisor, 1);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so MinValue prints instead of overflowing.
    const bool negative = m_ticks < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(m_ticks) : static_cast<uint64_t>(m_ticks);
    const uint64_t days = magnitude / TicksPerDay;
    const uint64_t rest = magnitude % TicksPerDay;
    const unsigned hours = static_cast<unsigned>(rest / TicksPerHour);
    const unsigned minutes = static_cast<unsigned>(rest / TicksPerMinute % 60);
    const unsigned seconds = static_cast<unsigned>(rest / TicksPerSecond % 60);
    const unsigned fraction = static_cast<unsigned>(rest % TicksPerSecond);

    // The longest text, that of MinValue, has 26 characters: sign, 8 day digits, dot, 8 for the
    // clock and 8 for the fraction.
    char buffer[48];
    int n = 0;
    if (negative) buffer[n++] = '-';
    if (days != 0) n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buffer + n, sizeof buffer - n, "%02u:%02u:%02u", hours, minutes, seconds);
    // Leading zeros keep the place value: 500000 ticks print as .0500000.
    if (fraction != 0) std::snprintf(buffer + n, sizeof buffer - n, ".%07u", fraction);
    return buffer;
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& result) {
    // Set first so that each false return leaves a zero span.
    result = Zero();
    text = StringExtensions::Trim(text);
    size_t pos = 0;
    const bool negative = pos < text.size() && text[pos] == '-';
    if (negative) ++pos;

    int64_t first = 0;
    // What follows decides the meaning of this number: 5 alone is five days, 5.02:00 is days
    // before hours, 5:00 is hours. The limit is the count of whole days in MaxValue.
    if (!ReadNumber(text, pos, 8, 10675199, first)) return false;
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    if (pos == text.size()) {
        days = first;
    } else {
        if (text[pos] == '.') {
            days = first;
            ++pos;
            if (!ReadNumber(text, pos, 2, 23, hours)) return false;
        } else {
            if (first > 23) return false;
            hours = first;
        }
        if (pos >= text.size() || text[pos] != ':') return false;
        ++pos;
        if (!ReadNumber(text, pos, 2, 59, minutes)) return false;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadNumber(text, pos, 2, 59, seconds)) return false;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                const size_t start = pos;
                if (!ReadNumber(text, pos, 7, 9999999, fraction)) return false;
                // Missing digits count as zeros on the right: .05 reads as 5 with 2 digits and is
                // multiplied by ten five times, giving 500000 ticks.
                for (size_t digits = pos - start; digits < 7; ++digits)
                    fraction *= 10;
            }
        }
        if (pos != text.size()) return false;
    }
    // The day limit alone does not keep the sum within 64 bits: 10675199.23:59 passes the part
    // checks but exceeds MaxValue. The wider type lets the next line detect that.
    const __int128 ticks = static_cast<__int128>(days) * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                           seconds * TicksPerSecond + fraction;
    if (ticks > INT64_MAX) return false;
    result = TimeSpan(negative ? -static_cast<int64_t>(ticks) : static_cast<int64_t>(ticks));
    return true;
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    TimeSpan result;
    if (!TryParse(text, result)) throw std::invalid_argument("Not a time span: " + std::string(text));
    return result;
}
