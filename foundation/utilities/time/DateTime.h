#pragma once
#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/utilities/time/TimeSpan.h"

// Date-times as the game stores and exchanges them: 100-ns ticks since
// 0001-01-01 00:00 plus a kind. Local time follows the process time zone (TZ),
// daylight saving included; a time of kind Unspecified counts as local when
// converted to UTC and as UTC when converted to local time. Comparison looks at
// the ticks only, never at the kind. Texts are read and written in the invariant
// culture. Values outside 0001-01-01..9999-12-31 throw std::out_of_range; bad
// format patterns or texts given to the throwing parsers throw std::invalid_argument.

enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek : int32_t {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6
};

enum class DateTimeStyles : uint32_t {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowInnerWhite = 4,
    AllowWhiteSpaces = 7,
    NoCurrentDateDefault = 8, // a text without a date gets 0001-01-01 instead of today
    AdjustToUniversal = 16,   // the result is converted to UTC and marked UTC
    AssumeLocal = 32,         // a text without a zone is local time
    AssumeUniversal = 64,     // a text without a zone is UTC
    RoundtripKind = 128,      // a text ending in Z stays UTC instead of becoming local
};

constexpr DateTimeStyles operator|(DateTimeStyles a, DateTimeStyles b) {
    return static_cast<DateTimeStyles>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr DateTimeStyles operator&(DateTimeStyles a, DateTimeStyles b) {
    return static_cast<DateTimeStyles>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasStyle(DateTimeStyles styles, DateTimeStyles flag) {
    return (styles & flag) == flag;
}

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3155378975999999999; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t TicksPerMillisecond = TimeSpan::TicksPerMillisecond;
    static constexpr int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
    static constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
    static constexpr int64_t UnixEpochTicks = 621355968000000000;

    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             int32_t millisecond, DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified, Raw{}); }
    static constexpr DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc, Raw{}); }

    // Read from the process clock (engine::Clock), so tests can step them.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static bool IsLeapYear(int32_t year);
    static int32_t DaysInMonth(int32_t year, int32_t month);
    static constexpr DateTime SpecifyKind(DateTime value, DateTimeKind kind) {
        return DateTime(value.m_ticks, kind, Raw{});
    }
    // The local zone's offset from UTC in effect at that time (positive east of
    // Greenwich); a UTC time is looked up as an instant, any other as a local clock time.
    static TimeSpan LocalUtcOffset(DateTime value);

    constexpr int64_t Ticks() const { return m_ticks; }
    constexpr DateTimeKind Kind() const { return m_kind; }
    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    int32_t Hour() const { return static_cast<int32_t>(m_ticks / TimeSpan::TicksPerHour % 24); }
    int32_t Minute() const { return static_cast<int32_t>(m_ticks / TimeSpan::TicksPerMinute % 60); }
    int32_t Second() const { return static_cast<int32_t>(m_ticks / TicksPerSecond % 60); }
    int32_t Millisecond() const { return static_cast<int32_t>(m_ticks / TicksPerMillisecond % 1000); }
    ::DayOfWeek DayOfWeek() const { return static_cast<::DayOfWeek>((m_ticks / TicksPerDay + 1) % 7); }
    int32_t DayOfYear() const;
    DateTime Date() const { return DateTime(m_ticks - m_ticks % TicksPerDay, m_kind, Raw{}); }
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TicksPerDay); }

    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    DateTime AddTicks(int64_t ticks) const;
    // Fractions are rounded to the nearest tick.
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clipped to the length of the target month (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int32_t months) const;
    DateTime AddYears(int32_t years) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }
    DateTime Subtract(TimeSpan value) const;

    // Clamped to MinValue/MaxValue when the zone offset would leave the range.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    constexpr bool operator==(const DateTime& other) const { return m_ticks == other.m_ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return m_ticks <=> other.m_ticks; }
    DateTime operator+(TimeSpan value) const { return Add(value); }
    DateTime operator-(TimeSpan value) const { return Subtract(value); }
    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
    DateTime& operator-=(TimeSpan value) { return *this = Subtract(value); }

    // The general form "G": MM/dd/yyyy HH:mm:ss.
    std::string ToString() const;
    // A standard format (one letter: d D f F g G m M o O r R s t T u U y Y) or a
    // custom pattern (yyyy MM MMM MMMM dd ddd dddd HH hh mm ss f..fffffff F..FFFFFFF
    // tt z zz zzz K, 'quoted' text, \ escapes, % for a lone specifier).
    std::string ToString(std::string_view format) const;
    // The text ToString(format) gives, written over `out` in its room.
    void WriteTo(std::string& out, std::string_view format = "G") const;

    // The text must match the format exactly (white space only as the styles allow).
    static bool TryParseExact(std::string_view text, std::string_view format, DateTimeStyles styles, DateTime& result);
    static DateTime ParseExact(std::string_view text, std::string_view format,
                               DateTimeStyles styles = DateTimeStyles::None);
    // Reads the usual invariant forms: ISO 8601 (2019-05-01, 2019-05-01T10:00,
    // 2019-05-01 10:00:00.5Z, ...+02:00), yyyy/MM/dd, MM/dd/yyyy [hh:mm[:ss] [AM|PM]],
    // RFC 1123 (Wed, 01 May 2019 10:00:00 GMT), "01 May 2019", "May 01, 2019" and a
    // bare time of today. A zone is Z, GMT, UTC or an offset [+-]hh[:mm].
    static bool TryParse(std::string_view text, DateTime& result, DateTimeStyles styles = DateTimeStyles::None);
    static DateTime Parse(std::string_view text, DateTimeStyles styles = DateTimeStyles::None);

private:
    struct Raw {};
    constexpr DateTime(int64_t ticks, DateTimeKind kind, Raw) : m_ticks(ticks), m_kind(kind) {}
    friend class DateTimeOffset;

    int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

// A clock time together with that clock's offset from UTC (whole minutes,
// at most 14 hours either way). Comparison is by the instant (UtcTicks).
class DateTimeOffset {
public:
    constexpr DateTimeOffset() = default;
    DateTimeOffset(::DateTime clockTime, TimeSpan offset);
    // A UTC time gets offset zero, a local or unspecified one the local offset then.
    explicit DateTimeOffset(::DateTime time);

    static DateTimeOffset UtcNow();
    static DateTimeOffset Now();

    // The clock time, kind Unspecified.
    ::DateTime DateTime() const { return ::DateTime(m_clockTicks, DateTimeKind::Unspecified, ::DateTime::Raw{}); }
    ::DateTime UtcDateTime() const { return ::DateTime(UtcTicks(), DateTimeKind::Utc, ::DateTime::Raw{}); }
    ::DateTime LocalDateTime() const { return UtcDateTime().ToLocalTime(); }
    TimeSpan Offset() const { return TimeSpan(m_offsetMinutes * TimeSpan::TicksPerMinute); }
    int64_t Ticks() const { return m_clockTicks; }
    int64_t UtcTicks() const { return m_clockTicks - m_offsetMinutes * TimeSpan::TicksPerMinute; }

    DateTimeOffset Add(TimeSpan value) const;
    DateTimeOffset AddTicks(int64_t ticks) const { return Add(TimeSpan(ticks)); }
    DateTimeOffset ToOffset(TimeSpan offset) const;
    DateTimeOffset ToUniversalTime() const { return ToOffset(TimeSpan::Zero()); }
    DateTimeOffset ToLocalTime() const;

    bool operator==(const DateTimeOffset& other) const { return UtcTicks() == other.UtcTicks(); }
    std::strong_ordering operator<=>(const DateTimeOffset& other) const { return UtcTicks() <=> other.UtcTicks(); }
    TimeSpan operator-(const DateTimeOffset& other) const { return TimeSpan(UtcTicks() - other.UtcTicks()); }

    // As DateTime::ToString; "O" ends in the offset (+02:00), "R" and "u" write the UTC time.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    // A text without a zone takes the local offset (or zero with AssumeUniversal).
    // With "R" and "u" the literal GMT or Z of the pattern means offset zero.
    static bool TryParseExact(std::string_view text, std::string_view format, DateTimeStyles styles,
                              DateTimeOffset& result);
    static bool TryParse(std::string_view text, DateTimeOffset& result, DateTimeStyles styles = DateTimeStyles::None);

private:
    int64_t m_clockTicks = 0;
    int32_t m_offsetMinutes = 0;
};

template <>
struct std::hash<DateTime> {
    size_t operator()(const DateTime& value) const noexcept { return std::hash<int64_t>{}(value.Ticks()); }
};
