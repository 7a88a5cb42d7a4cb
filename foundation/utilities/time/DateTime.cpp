/*
 * Calendar arithmetic, formatting and parsing for DateTime and DateTimeOffset, which count 100 ns
 * ticks from 1 January of year 1. Formatting turns a one-letter format into its pattern with
 * StandardPattern, and FormatCustom then writes the pattern out. Parsing goes the other way:
 * ReadExact or ParseGeneral moves a Cursor over the text and fills ParsedParts, ClockTicksOf turns
 * those into clock ticks, and ToDateTime or ToOffsetTime applies the zone and the styles. Local
 * time comes from the C library's zone data, looked up by instant or by clock time.
 */
#include "foundation/utilities/time/DateTime.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "engine/loop/Clock.h"
#include "foundation/extensions/StringExtensions.h"

namespace {

using Tessal::Common::Extensions::StringExtensions;

constexpr int64_t kTicksPerMinute = TimeSpan::TicksPerMinute;
constexpr int64_t kTicksPerHour = TimeSpan::TicksPerHour;
constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
// 840 minutes: the largest offset accepted in either direction, both when parsing and when
// building a DateTimeOffset.
constexpr int32_t kMaxOffsetMinutes = 14 * 60;

// Entry m holds the days before month m + 1, so entry m minus entry m - 1 is the length of month
// m. The thirteenth entry lets December use the same subtraction.
constexpr int32_t kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int32_t kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kMonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Sunday is index 0; the weekday arithmetic in FormatCustom and ClockTicksOf relies on this order.
constexpr const char* kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kDayAbbreviations[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

[[noreturn]] void ThrowRange(const char* what) {
    throw std::out_of_range(what);
}

// Division rounded towards minus infinity, where C++ rounds towards zero: -1 by 10 gives -1 here,
// not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

bool ValidTicks(int64_t ticks) {
    return ticks >= DateTime::MinTicks && ticks <= DateTime::MaxTicks;
}

bool LeapYear(int32_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Counts the days before the date and leaves ticks untouched when the date does not exist. For 1
// March 2000 the 1999 full years give 1999 * 365 + 499 - 19 + 4 = 730119 days, and the 60 days
// before March in a leap year make 730179.
bool DateToTicks(int32_t year, int32_t month, int32_t day, int64_t& ticks) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    const int32_t* days = LeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    // Subtracting neighbouring table entries gives the month's length, so 29 February passes in
    // leap years only.
    if (day < 1 || day > days[month] - days[month - 1]) return false;
    const int64_t y = year - 1;
    const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    ticks = n * kTicksPerDay;
    return true;
}

// Accepts 00:00:00 to 23:59:59; neither hour 24 nor a leap second of 60 is accepted.
bool TimeToTicks(int32_t hour, int32_t minute, int32_t second, int64_t& ticks) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    ticks = hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond;
    return true;
}

struct CivilDate {
    int32_t year;
    int32_t month;
    int32_t day;
    int32_t dayOfYear; // 1-based
};

// The inverse of DateToTicks: peels off 400-year, 100-year, 4-year and single-year blocks, then
// finds the month in the table. The time of day is dropped by the first division, so ticks must
// not be negative.
CivilDate ToCivil(int64_t ticks) {
    constexpr int32_t kDaysPer4Years = 365 * 4 + 1;
    constexpr int32_t kDaysPer100Years = kDaysPer4Years * 25 - 1;
    constexpr int32_t kDaysPer400Years = kDaysPer100Years * 4 + 1;
    int32_t n = static_cast<int32_t>(ticks / kTicksPerDay);
    const int32_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int32_t y100 = n / kDaysPer100Years;
    // The last day of a 400-year cycle divides to a fifth century that does not exist. For 31
    // December 2000 the remainder is 146096, and 146096 / 36524 is 4; holding it at 3 keeps the
    // day in the fourth century.
    if (y100 == 4) y100 = 3;
    n -= y100 * kDaysPer100Years;
    const int32_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int32_t y1 = n / 365;
    // The same cap for day 366 of a leap year: 1460 / 365 is 4, but the day still belongs to the
    // fourth year of its group. For 31 December 2000 this leaves n at 365, which is day 366 of the
    // year.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    CivilDate date{};
    date.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    date.dayOfYear = n + 1;
    // The fourth year of a group is a leap year, except in a century's last group (y4 is 24),
    // where only the fourth century of the cycle keeps it: 2000 is one, 1900 is not.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int32_t* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    // Dividing by 32 can never overshoot the month, as no month is longer than 31 days, so the
    // loop only has to move forward. In a common year n = 59 starts at month 2, and 59 >= days[2]
    // moves it to 3, giving 1 March.
    int32_t m = (n >> 5) + 1;
    while (n >= days[m])
        ++m;
    date.month = m;
    date.day = n - days[m - 1] + 1;
    return date;
}

// ---- Local time zone ----

struct ZoneState {
    // Seconds east of UTC, with daylight saving already included.
    int64_t offsetSeconds;
    bool daylight;
};

ZoneState ZoneAtUnixSeconds(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    // When the C library cannot convert the time, the zone counts as UTC without daylight saving.
    if (localtime_r(&t, &parts) == nullptr) return {0, false};
    return {static_cast<int64_t>(parts.tm_gmtoff), parts.tm_isdst > 0};
}

// Rounding down keeps moments before 1970 in the right second: half a second before the epoch is
// second -1, not 0.
int64_t UnixSecondsOf(int64_t ticks) {
    return FloorDiv(ticks - DateTime::UnixEpochTicks, kTicksPerSecond);
}

// For a UTC moment the offset is unambiguous; LocalOffsetTicksAtClock handles the harder case of a
// clock reading.
int64_t LocalOffsetTicksAtInstant(int64_t utcTicks) {
    return ZoneAtUnixSeconds(UnixSecondsOf(utcTicks)).offsetSeconds * kTicksPerSecond;
}

// The offset that turns a local clock time into UTC. The zone states a day either
// side are the only offsets that can apply; one that maps back onto itself is valid.
// A clock time that occurs twice (autumn) or never (spring gap) takes the standard
// time offset, as the platform convention is.
int64_t LocalOffsetTicksAtClock(int64_t localTicks) {
    // The clock time is read here as if it were UTC. The result is off by the zone's offset, which
    // the day's margin on either side makes up for.
    const int64_t localSeconds = UnixSecondsOf(localTicks);
    const ZoneState candidates[2] = {ZoneAtUnixSeconds(localSeconds - 86400), ZoneAtUnixSeconds(localSeconds + 86400)};
    bool valid[2];
    for (int i = 0; i < 2; ++i)
        valid[i] =
            ZoneAtUnixSeconds(localSeconds - candidates[i].offsetSeconds).offsetSeconds == candidates[i].offsetSeconds;
    int pick = 0;
    // Exactly one valid candidate settles it, as on every ordinary stretch next to a zone change.
    if (valid[0] != valid[1]) {
        pick = valid[0] ? 0 : 1;
    } else if (candidates[0].offsetSeconds != candidates[1].offsetSeconds) {
        // Both or neither are valid here. With +1 h in winter and +2 h in summer, 02:30 in the
        // spring gap fits neither and 02:30 in the autumn overlap fits both; each time the +1 h
        // standard offset is picked. If daylight saving does not tell them apart, the earlier
        // offset stays.
        pick = (!candidates[1].daylight && candidates[0].daylight) ? 1 : 0;
    }
    return candidates[pick].offsetSeconds * kTicksPerSecond;
}

// Used where a zone shift or the clock could leave the calendar: the value stops at the nearest
// end instead of throwing.
int64_t Clamp(int64_t ticks) {
    if (ticks < DateTime::MinTicks) return DateTime::MinTicks;
    if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
    return ticks;
}

// ---- Formatting ----

void AppendNumber(std::string& out, int64_t value, int minDigits) {
    char buffer[24];
    int n = 0;
    // Negating as unsigned gives the right magnitude even for the smallest 64-bit value, which has
    // no positive counterpart.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // The digits are collected last first and written out in reverse below; the do loop gives zero
    // its one digit.
    do {
        buffer[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (n < minDigits)
        buffer[n++] = '0';
    if (value < 0) out.push_back('-');
    while (n > 0)
        out.push_back(buffer[--n]);
}

// Length of the run of equal characters starting at pos, at least 1; pos must lie inside the
// format.
size_t RepeatCount(std::string_view format, size_t pos) {
    size_t n = 1;
    while (pos + n < format.size() && format[pos + n] == format[pos])
        ++n;
    return n;
}

// Formatting lets this exception reach the caller, while ReadExact catches it and reports a text
// that does not match.
[[noreturn]] void ThrowFormat(std::string_view format) {
    throw std::invalid_argument("Bad date-time format: " + std::string(format));
}

// Reads a quoted literal starting at the quote; returns its text and moves pos past the end quote.
bool ReadQuoted(std::string_view format, size_t& pos, std::string& literal) {
    // The opening character decides which quote closes the literal, so the other kind may stand
    // inside it.
    const char quote = format[pos++];
    while (pos < format.size()) {
        const char c = format[pos++];
        if (c == quote) return true;
        if (c == '\\') {
            // A backslash takes the next character as it is, even the closing quote; with nothing
            // after it the literal is incomplete.
            if (pos >= format.size()) return false;
            literal.push_back(format[pos++]);
        } else {
            literal.push_back(c);
        }
    }
    return false;
}

// One letter gives "+1", two "+01" and three or more "+01:00". The sign is written apart from the
// magnitude, so -210 minutes becomes "-03:30" without a second sign on the minutes.
void AppendOffset(std::string& out, int64_t offsetTicks, size_t letters) {
    out.push_back(offsetTicks < 0 ? '-' : '+');
    const int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / kTicksPerMinute;
    AppendNumber(out, minutes / 60, letters == 1 ? 1 : 2);
    if (letters >= 3) {
        out.push_back(':');
        AppendNumber(out, minutes % 60, 2);
    }
}

// What a format writes for zones: a DateTime's kind, or a DateTimeOffset's offset.
struct ZoneSource {
    DateTimeKind kind = DateTimeKind::Unspecified;
    // When set, it decides what z and K write and the kind is ignored.
    std::optional<int64_t> offsetTicks;
};

// Appends to out and reads ticks as the clock time to show; it converts nothing, so callers
// wanting UTC must pass UTC ticks. A bad pattern throws part way, after some text may have been
// appended.
void FormatCustom(std::string& out, int64_t ticks, const ZoneSource& zone, std::string_view format) {
    const CivilDate date = ToCivil(ticks);
    const int32_t hour = static_cast<int32_t>(ticks / kTicksPerHour % 24);
    // A lambda, so the zone lookup happens only for patterns that write an offset. An Unspecified
    // time counts as local here.
    const auto localOffset = [&] {
        if (zone.offsetTicks) return *zone.offsetTicks;
        if (zone.kind == DateTimeKind::Utc) return int64_t{0};
        return LocalOffsetTicksAtClock(ticks);
    };
    size_t pos = 0;
    while (pos < format.size()) {
        const char c = format[pos];
        size_t n = RepeatCount(format, pos);
        switch (c) {
        case 'y':
            // Up to two letters write the last two digits of the year (2005 with yy gives "05");
            // more write the full year, padded to the number of letters.
            if (n <= 2)
                AppendNumber(out, date.year % 100, static_cast<int>(n));
            else
                AppendNumber(out, date.year, static_cast<int>(n));
            break;
        case 'M':
            if (n <= 2)
                AppendNumber(out, date.month, static_cast<int>(n));
            else
                out += (n == 3 ? kMonthAbbreviations : kMonthNames)[date.month - 1];
            break;
        case 'd':
            if (n <= 2) {
                AppendNumber(out, date.day, static_cast<int>(n));
            } else {
                // Day 0, 1 January of year 1, was a Monday, so adding 1 makes Sunday come out as
                // 0.
                const int32_t dow = static_cast<int32_t>((ticks / kTicksPerDay + 1) % 7);
                out += (n == 3 ? kDayAbbreviations : kDayNames)[dow];
            }
            break;
        case 'H':
            AppendNumber(out, hour, n >= 2 ? 2 : 1);
            break;
        case 'h':
            // Midnight and noon both show as 12 on the 12-hour clock.
            AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, n >= 2 ? 2 : 1);
            break;
        case 'm':
            AppendNumber(out, ticks / kTicksPerMinute % 60, n >= 2 ? 2 : 1);
            break;
        case 's':
            AppendNumber(out, ticks / kTicksPerSecond % 60, n >= 2 ? 2 : 1);
            break;
        case 'f':
        case 'F': {
            // A tick is the seventh decimal of a second, so there are no further digits to write.
            if (n > 7) ThrowFormat(format);
            int64_t fraction = ticks % kTicksPerSecond;
            // Cuts without rounding: 1234567 ticks with fff is divided four times and gives "123".
            // Padding then restores leading zeros, so 500000 ticks with ff gives "05".
            for (size_t i = n; i < 7; ++i)
                fraction /= 10;
            std::string digits;
            AppendNumber(digits, fraction, static_cast<int>(n));
            if (c == 'F') {
                // F drops trailing zeros, where f keeps them: half a second is "5" with FFF and
                // "500" with fff.
                while (!digits.empty() && digits.back() == '0')
                    digits.pop_back();
                // An empty F-fraction also drops the point written before it.
                if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
            }
            out += digits;
            break;
        }
        case 't':
            out += n == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM");
            break;
        case 'g':
            out += "A.D.";
            break;
        case 'z':
            AppendOffset(out, localOffset(), n);
            break;
        case 'K':
            // K is always a single letter, so a run of them is taken one at a time. An Unspecified
            // time writes nothing.
            n = 1;
            if (zone.offsetTicks)
                AppendOffset(out, *zone.offsetTicks, 3);
            else if (zone.kind == DateTimeKind::Utc)
                out.push_back('Z');
            else if (zone.kind == DateTimeKind::Local)
                AppendOffset(out, localOffset(), 3);
            break;
        case ':':
        case '/':
            n = 1;
            out.push_back(c);
            break;
        case '\'':
        case '"': {
            std::string literal;
            // ReadQuoted moves this copy; the distance from pos then covers both quotes and any
            // escapes, not just the literal's length.
            size_t end = pos;
            if (!ReadQuoted(format, end, literal)) ThrowFormat(format);
            out += literal;
            n = end - pos;
            break;
        }
        case '\\':
            if (pos + 1 >= format.size()) ThrowFormat(format);
            out.push_back(format[pos + 1]);
            n = 2;
            break;
        case '%':
            // "%d" formats the lone specifier d; it must not be followed by another %.
            if (pos + 1 >= format.size() || format[pos + 1] == '%') ThrowFormat(format);
            // Recursing with the single letter keeps it a custom specifier; a format of just "d"
            // would name the standard short date in WriteTo.
            FormatCustom(out, ticks, zone, format.substr(pos + 1, 1));
            n = 2;
            break;
        default:
            n = 1;
            out.push_back(c);
            break;
        }
        pos += n;
    }
}

// The custom pattern of a one-letter standard format; nullptr when there is none.
const char* StandardPattern(char c) {
    switch (c) {
    case 'd':
        return "MM/dd/yyyy";
    case 'D':
        return "dddd, dd MMMM yyyy";
    case 'f':
        return "dddd, dd MMMM yyyy HH:mm";
    case 'F':
    case 'U':
        // U has the same pattern as F; the conversion to universal time is up to the formatting
        // callers.
        return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g':
        return "MM/dd/yyyy HH:mm";
    case 'G':
        return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M':
        return "MMMM dd";
    case 'o':
    case 'O':
        // Seven fraction digits and K keep every tick and the zone, so the value can be read back
        // unchanged. The quoted separators are plain literals.
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss.fffffffK";
    case 'r':
    case 'R':
        // GMT is only literal text here: DateTime::WriteTo prints the value unconverted, while
        // DateTimeOffset::ToString passes UTC ticks.
        return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't':
        return "HH:mm";
    case 'T':
        return "HH:mm:ss";
    case 'u':
        return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y':
    case 'Y':
        return "yyyy MMMM";
    default:
        return nullptr;
    }
}

// ---- Parsing ----

struct ParsedParts {
    // -1 marks a date field the text did not give, which ClockTicksOf fills in; missing time
    // fields simply stay 0.
    int32_t year = -1;
    int32_t month = -1;
    int32_t day = -1;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int64_t fraction = 0; // ticks
    int32_t dayOfWeek = -1;
    int32_t amPm = -1; // 0 AM, 1 PM
    // offsetMinutes means something only when this is set; otherwise the styles decide the zone.
    bool zoneUsed = false;
    bool zoneUtc = false; // written as Z or GMT
    // Minutes east of UTC, negative to the west.
    int32_t offsetMinutes = 0;
};

// A reading position in a text. It is cheap to copy, and the parsers rely on that: they try
// something on a copy and assign it back only on success. The text is viewed, not owned, and must
// outlive the cursor.
class Cursor {
public:
    explicit Cursor(std::string_view text) : m_text(text) {}
    bool AtEnd() const { return m_pos >= m_text.size(); }
    // Past the end this gives '\0', so callers can test the next character without checking for
    // the end first.
    char Peek(size_t ahead = 0) const { return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0'; }
    // Moves without a bounds check; callers skip only characters they have already seen.
    void Skip(size_t n = 1) { m_pos += n; }
    size_t Position() const { return m_pos; }
    void SkipSpaces() {
        while (!AtEnd() && StringExtensions::IsWhiteSpace(m_text[m_pos]))
            ++m_pos;
    }
    bool Match(char c) {
        // The end test keeps a search for '\0' from matching the end marker that Peek returns.
        if (Peek() != c || AtEnd()) return false;
        ++m_pos;
        return true;
    }
    bool MatchIgnoreCase(std::string_view word) {
        if (m_text.size() - m_pos < word.size() ||
            !StringExtensions::EqualsIgnoreCase(m_text.substr(m_pos, word.size()), word))
            return false;
        m_pos += word.size();
        return true;
    }
    // Between minDigits and maxDigits decimal digits; reading stops after maxDigits.
    bool Digits(size_t minDigits, size_t maxDigits, int32_t& value) {
        // Counts ahead before moving, so too few digits leave both the position and value
        // untouched. With a maximum of 2, "2012" reads as 20 and leaves "12".
        size_t n = 0;
        int64_t v = 0;
        while (n < maxDigits && StringExtensions::IsDigit(Peek(n)))
            v = v * 10 + (Peek(n++) - '0');
        if (n < minDigits) return false;
        m_pos += n;
        value = static_cast<int32_t>(v);
        return true;
    }
    // The run of letters at the cursor, possibly empty; the cursor always moves past it.
    std::string_view Word() {
        const size_t start = m_pos;
        while (!AtEnd() && StringExtensions::IsLetter(m_text[m_pos]))
            ++m_pos;
        return m_text.substr(start, m_pos - start);
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

// Takes the short or the full English name in any case and gives 1 to 12, or -1 when the word is
// neither.
int32_t MonthFromName(std::string_view word) {
    for (int32_t i = 0; i < 12; ++i)
        if (StringExtensions::EqualsIgnoreCase(word, kMonthAbbreviations[i]) ||
            StringExtensions::EqualsIgnoreCase(word, kMonthNames[i]))
            return i + 1;
    return -1;
}

// Gives 0 for Sunday to 6 for Saturday, matching ParsedParts::dayOfWeek, or -1.
int32_t DayFromName(std::string_view word) {
    for (int32_t i = 0; i < 7; ++i)
        if (StringExtensions::EqualsIgnoreCase(word, kDayAbbreviations[i]) ||
            StringExtensions::EqualsIgnoreCase(word, kDayNames[i]))
            return i;
    return -1;
}

bool MatchName(Cursor& in, const char* const* names, int32_t count, int32_t& index) {
    // Longest match first so "June" is not read as "Jun" + "e".
    int32_t best = -1;
    size_t bestLength = 0;
    for (int32_t i = 0; i < count; ++i) {
        // Each name is tried from the same starting point; the real cursor moves only once the
        // longest match is known. index is zero-based.
        Cursor probe = in;
        const std::string_view name = names[i];
        if (probe.MatchIgnoreCase(name) && name.size() > bestLength) {
            best = i;
            bestLength = name.size();
        }
    }
    if (best < 0) return false;
    in.Skip(bestLength);
    index = best;
    return true;
}

// [+-]hh[:mm] or [+-]hhmm; letters gives the pattern's precision (z, zz, zzz).
bool ReadOffset(Cursor& in, size_t letters, int32_t& offsetMinutes) {
    // A letters value of 0 is the general parser's loose form, in which the minutes may be
    // missing: "+1" gives 60 and "+0130" gives 90.
    const char sign = in.Peek();
    if (sign != '+' && sign != '-') return false;
    in.Skip();
    int32_t hours = 0, minutes = 0;
    // zz and longer want exactly two hour digits; z and the loose form also take one.
    if (!in.Digits(letters == 2 || letters >= 3 ? 2 : 1, 2, hours)) return false;
    if (letters >= 3 || letters == 0) {
        if (in.Match(':')) {
            if (!in.Digits(2, 2, minutes)) return false;
        } else if (StringExtensions::IsDigit(in.Peek())) {
            if (!in.Digits(2, 2, minutes)) return false;
        } else if (letters >= 3) {
            return false;
        }
    }
    if (minutes > 59) return false;
    offsetMinutes = hours * 60 + minutes;
    // The limit applies to the total, so "+14:00" passes and "+14:30" does not.
    if (offsetMinutes > kMaxOffsetMinutes) return false;
    // The sign goes on the sum, so "-03:30" becomes -210 rather than -180 + 30.
    if (sign == '-') offsetMinutes = -offsetMinutes;
    return true;
}

// Fraction digits as ticks, rounded to the nearest tick when there are more than seven.
bool ReadFraction(Cursor& in, size_t minDigits, size_t maxDigits, int64_t& ticks) {
    size_t n = 0;
    double value = 0;
    double scale = 0.1;
    while (n < maxDigits && StringExtensions::IsDigit(in.Peek())) {
        value += (in.Peek() - '0') * scale;
        scale /= 10;
        in.Skip();
        ++n;
    }
    // With a minimum of 0, as for F digits, no digits at all is fine and gives 0 ticks.
    if (n < minDigits) return false;
    ticks = static_cast<int64_t>(std::llround(value * kTicksPerSecond));
    // Rounding can reach a full second: ".99999999" comes to 10000000 ticks. Holding it at 9999999
    // keeps the fraction from spilling into the next second.
    if (ticks >= kTicksPerSecond) ticks = kTicksPerSecond - 1;
    return true;
}

bool ReadYear(Cursor& in, size_t n, ParsedParts& parts) {
    int32_t value = 0;
    // One letter takes one or two digits, yy exactly two, and longer runs exactly as many digits
    // as letters.
    if (!in.Digits(n == 1 ? 1 : n, n <= 2 ? 2 : n, value)) return false;
    // Two-digit years read 00..29 as 20xx and 30..99 as 19xx.
    parts.year = n <= 2 ? (value < 30 ? 2000 + value : 1900 + value) : value;
    return true;
}

bool ReadMonth(Cursor& in, size_t n, ParsedParts& parts) {
    // M takes one or two digits and MM exactly two. The range is not checked here; DateToTicks
    // refuses a month 13 later.
    if (n <= 2) return in.Digits(n, 2, parts.month);
    int32_t value = 0;
    if (!MatchName(in, n == 3 ? kMonthAbbreviations : kMonthNames, 12, value)) return false;
    parts.month = value + 1;
    return true;
}

// dd is the day of the month, ddd and dddd the day of the week by name.
bool ReadDay(Cursor& in, size_t n, ParsedParts& parts) {
    if (n <= 2) return in.Digits(n, 2, parts.day);
    // The weekday does not choose the date; ClockTicksOf uses it as a check on the date read.
    return MatchName(in, n == 3 ? kDayAbbreviations : kDayNames, 7, parts.dayOfWeek);
}

// H and h read the same digits; h is a 12-hour clock.
bool ReadHour(Cursor& in, char letter, size_t n, ParsedParts& parts) {
    // Any two digits pass for H; TimeToTicks later refuses hours above 23.
    if (!in.Digits(n >= 2 ? 2 : 1, 2, parts.hour)) return false;
    return letter != 'h' || parts.hour <= 12;
}

bool ReadClockField(Cursor& in, size_t n, int32_t& field) {
    return in.Digits(n >= 2 ? 2 : 1, 2, field);
}

// Records only which half of the day was named. ClockTicksOf combines it with the hour, since the
// marker may come before the hour in a pattern.
bool ReadAmPm(Cursor& in, size_t n, ParsedParts& parts) {
    if (n == 1) {
        const char letter = StringExtensions::ToLowerInvariant(in.Peek());
        if (letter != 'a' && letter != 'p') return false;
        in.Skip();
        parts.amPm = letter == 'p' ? 1 : 0;
        return true;
    }
    if (in.MatchIgnoreCase("AM")) {
        parts.amPm = 0;
        return true;
    }
    if (in.MatchIgnoreCase("PM")) {
        parts.amPm = 1;
        return true;
    }
    return false;
}

// The era is accepted but not recorded, as years before 1 cannot be represented.
bool ReadEra(Cursor& in) {
    return in.MatchIgnoreCase("A.D.") || in.MatchIgnoreCase("AD");
}

bool ReadZoneOffset(Cursor& in, size_t n, ParsedParts& parts) {
    if (!ReadOffset(in, n, parts.offsetMinutes)) return false;
    parts.zoneUsed = true;
    return true;
}

// K: a Z, a full offset or nothing at all.
bool ReadZoneOrUtc(Cursor& in, ParsedParts& parts) {
    if (in.Match('Z')) {
        parts.zoneUsed = parts.zoneUtc = true;
        parts.offsetMinutes = 0;
        return true;
    }
    if (in.Peek() == '+' || in.Peek() == '-') return ReadZoneOffset(in, 3, parts);
    // Nothing was read and zoneUsed stays false, so the styles decide the zone, just as for a
    // pattern without K.
    return true;
}

// Reads a text along a custom pattern, one specifier at a time; a specifier may
// change how many pattern characters it takes.
class PatternReader {
public:
    // Keeps references to the caller's cursor, parts and flags, so it must not outlive them;
    // reading moves the caller's cursor directly.
    PatternReader(Cursor& in, std::string_view format, bool innerWhite, ParsedParts& parts, bool& usedZ, bool& usedGmt)
        : m_in(in), m_format(format), m_innerWhite(innerWhite), m_parts(parts), m_usedZ(usedZ), m_usedGmt(usedGmt) {}

    // The specifier at pos, which first covers n pattern characters.
    bool ReadSpecifier(size_t pos, size_t& n) {
        const char c = m_format[pos];
        switch (c) {
        case 'y':
            return ReadYear(m_in, n, m_parts);
        case 'M':
            return ReadMonth(m_in, n, m_parts);
        case 'd':
            return ReadDay(m_in, n, m_parts);
        case 'H':
        case 'h':
            return ReadHour(m_in, c, n, m_parts);
        case 'm':
            return ReadClockField(m_in, n, m_parts.minute);
        case 's':
            return ReadClockField(m_in, n, m_parts.second);
        case 'f':
        case 'F':
            // f wants exactly as many digits as letters; F takes any number up to that, including
            // none.
            return n <= 7 && ReadFraction(m_in, c == 'f' ? n : 0, n, m_parts.fraction);
        case 't':
            return ReadAmPm(m_in, n, m_parts);
        case 'g':
            return ReadEra(m_in);
        case 'z':
            return ReadZoneOffset(m_in, n, m_parts);
        case 'K':
            n = 1;
            return ReadZoneOrUtc(m_in, m_parts);
        case '.':
            return ReadPoint(pos, n);
        case '\'':
        case '"':
            return ReadQuotedLiteral(pos, n);
        case '\\':
            return ReadEscaped(pos, n);
        case '%':
            // A lone specifier: parse the rest as if the % were not there.
            if (pos + 1 >= m_format.size() || m_format[pos + 1] == '%') ThrowFormat(m_format);
            // Only the % is consumed; the next round of the loop in ParseByPattern reads the
            // specifier after it.
            n = 1;
            return true;
        default:
            // Literals are taken one at a time, although n came in as the length of the whole run.
            n = 1;
            return ReadLiteral(c);
        }
    }

private:
    // A point before F-digits is optional together with them.
    bool ReadPoint(size_t pos, size_t& n) {
        n = 1;
        if (m_in.Match('.')) return true;
        // With "ss.FFF" a text may stop after the seconds. The missing point then skips the F run
        // as well: n becomes 1 + 3 = 4 pattern characters.
        if (pos + 1 >= m_format.size() || m_format[pos + 1] != 'F') return false;
        n += RepeatCount(m_format, pos + 1);
        return true;
    }

    bool ReadQuotedLiteral(size_t pos, size_t& n) {
        std::string literal;
        size_t end = pos;
        if (!ReadQuoted(m_format, end, literal)) ThrowFormat(m_format);
        for (const char l : literal)
            if (!ReadLiteral(l)) return false;
        // These flags let ReadExact recognise the UTC marker of the standard patterns; in other
        // patterns the literal is only text.
        if (literal == "GMT") m_usedGmt = true;
        if (literal == "Z") m_usedZ = true;
        // The pattern advances by the quoted form's length, quotes included, not by the length of
        // the text matched.
        n = end - pos;
        return true;
    }

    bool ReadEscaped(size_t pos, size_t& n) {
        if (pos + 1 >= m_format.size()) ThrowFormat(m_format);
        if (!m_in.Match(m_format[pos + 1])) return false;
        n = 2;
        return true;
    }

    bool ReadLiteral(char c) {
        if (StringExtensions::IsWhiteSpace(c) && m_innerWhite) {
            // With inner white space allowed, one blank in the pattern matches any run of blanks
            // in the text, or none.
            m_in.SkipSpaces();
            return true;
        }
        return m_in.Match(c);
    }

    Cursor& m_in;
    std::string_view m_format;
    bool m_innerWhite;
    ParsedParts& m_parts;
    bool& m_usedZ;
    bool& m_usedGmt;
};

bool ParseByPattern(std::string_view text, std::string_view format, DateTimeStyles styles, ParsedParts& parts,
                    bool& usedZ, bool& usedGmt) {
    Cursor in(text);
    if (HasStyle(styles, DateTimeStyles::AllowLeadingWhite)) in.SkipSpaces();
    PatternReader reader(in, format, HasStyle(styles, DateTimeStyles::AllowInnerWhite), parts, usedZ, usedGmt);
    size_t pos = 0;
    while (pos < format.size()) {
        // The run length is a first guess; ReadSpecifier may change it for quotes, escapes and
        // single-character specifiers.
        size_t n = RepeatCount(format, pos);
        if (!reader.ReadSpecifier(pos, n)) return false;
        pos += n;
    }
    if (HasStyle(styles, DateTimeStyles::AllowTrailingWhite)) in.SkipSpaces();
    // The whole text must be used up, so anything left behind the pattern is a mismatch.
    return in.AtEnd();
}

// Combines the parsed fields into clock ticks, filling a missing date from today.
bool ClockTicksOf(ParsedParts parts, DateTimeStyles styles, int64_t& ticks) {
    // The parts are a copy, so the defaults filled in here do not reach the caller's parts.
    if (parts.year < 0 && parts.month < 0 && parts.day < 0) {
        if (HasStyle(styles, DateTimeStyles::NoCurrentDateDefault)) {
            parts.year = parts.month = parts.day = 1;
        } else {
            // One reading of the clock supplies all three fields, so a midnight between readings
            // cannot mix two dates.
            const DateTime today = DateTime::Now();
            parts.year = today.Year();
            parts.month = today.Month();
            parts.day = today.Day();
        }
    } else {
        // A partly given date takes the current year but the first month or day: "March 05" falls
        // in this year, "2012 March" on the 1st.
        if (parts.year < 0) parts.year = DateTime::Now().Year();
        if (parts.month < 0) parts.month = 1;
        if (parts.day < 0) parts.day = 1;
    }
    if (parts.amPm >= 0) {
        // A marker needs a 12-hour reading: 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15,
        // while "15:00 PM" is refused.
        if (parts.hour > 12) return false;
        if (parts.amPm == 1 && parts.hour < 12) parts.hour += 12;
        if (parts.amPm == 0 && parts.hour == 12) parts.hour = 0;
    }
    int64_t dateTicks = 0, timeTicks = 0;
    if (!DateToTicks(parts.year, parts.month, parts.day, dateTicks)) return false;
    if (!TimeToTicks(parts.hour, parts.minute, parts.second, timeTicks)) return false;
    ticks = dateTicks + timeTicks + parts.fraction;
    // A weekday that contradicts the date refuses the text: 1 January 2000 was a Saturday, so
    // "Mon, 01 Jan 2000" fails.
    if (parts.dayOfWeek >= 0 && (ticks / kTicksPerDay + 1) % 7 != parts.dayOfWeek) return false;
    return true;
}

// Reads a text by an exact pattern (a one-letter format names a standard one) into
// its parts and clock ticks. With standardUtcAsOffset the Z or GMT of the standard
// UTC patterns (R, r, u) reads as a zero offset.
bool ReadExact(std::string_view text, std::string_view format, DateTimeStyles styles, bool standardUtcAsOffset,
               ParsedParts& parts, int64_t& clock) {
    bool standardUtc = false;
    // A single letter is always a standard format; a lone custom specifier has to be written as
    // "%d".
    if (format.size() == 1) {
        const char c = format[0];
        const char* pattern = StandardPattern(c);
        if (pattern == nullptr) return false;
        standardUtc = standardUtcAsOffset && (c == 'R' || c == 'r' || c == 'u');
        format = pattern;
    }
    if (format.empty()) return false;
    bool usedZ = false, usedGmt = false;
    // A malformed pattern throws while it is being read; here it counts as no match, which keeps
    // the Try functions from throwing for it.
    try {
        if (!ParseByPattern(text, format, styles, parts, usedZ, usedGmt)) return false;
    } catch (const std::invalid_argument&) {
        return false;
    }
    // With the marker read as a zone, the offset is known to be zero and the styles' assumption
    // about missing zones no longer applies.
    if (standardUtc && (usedZ || usedGmt)) {
        parts.zoneUsed = parts.zoneUtc = true;
        parts.offsetMinutes = 0;
    }
    return ClockTicksOf(parts, styles, clock);
}

// Applies the zone rules of the styles to a parsed clock time.
bool ToDateTime(int64_t clockTicks, const ParsedParts& parts, DateTimeStyles styles, DateTime& result) {
    // Leaves result untouched when it returns false.
    int64_t offsetTicks = 0;
    if (!parts.zoneUsed) {
        if (HasStyle(styles, DateTimeStyles::AssumeLocal)) {
            // A clock time assumed to be local and wanted as local needs no conversion.
            if (!HasStyle(styles, DateTimeStyles::AdjustToUniversal)) {
                result = DateTime(clockTicks, DateTimeKind::Local);
                return true;
            }
            offsetTicks = LocalOffsetTicksAtClock(clockTicks);
        } else if (HasStyle(styles, DateTimeStyles::AssumeUniversal)) {
            // Assumed universal but not to be kept so: offsetTicks stays 0, and the code below
            // turns the value into local time.
            if (HasStyle(styles, DateTimeStyles::AdjustToUniversal)) {
                result = DateTime(clockTicks, DateTimeKind::Utc);
                return true;
            }
        } else {
            // No zone and no assumption: the clock time is kept as read, without a kind.
            result = DateTime(clockTicks, DateTimeKind::Unspecified);
            return true;
        }
    } else {
        offsetTicks = parts.offsetMinutes * kTicksPerMinute;
    }
    const int64_t utcTicks = clockTicks - offsetTicks;
    // A valid clock time can still name a moment outside the calendar, such as the first hour of
    // year 1 at +02:00.
    if (!ValidTicks(utcTicks)) return false;
    // RoundtripKind keeps UTC only for a text marked as UTC. A text with a numeric offset still
    // ends up as local time, even at +00:00.
    if (HasStyle(styles, DateTimeStyles::AdjustToUniversal) ||
        (parts.zoneUtc && HasStyle(styles, DateTimeStyles::RoundtripKind))) {
        result = DateTime(utcTicks, DateTimeKind::Utc);
        return true;
    }
    // A text that names a zone comes out by default in the device's local time, not in the zone it
    // was written in.
    result = DateTime(utcTicks, DateTimeKind::Utc).ToLocalTime();
    return true;
}

// ---- General parse ----

bool ReadTime(Cursor& in, ParsedParts& parts) {
    // The hour may have one digit, the minutes need two. Failure can leave the cursor part way,
    // which is harmless because ReadTail works on its own copy.
    if (!in.Digits(1, 2, parts.hour) || !in.Match(':') || !in.Digits(2, 2, parts.minute)) return false;
    if (in.Match(':')) {
        if (!in.Digits(2, 2, parts.second)) return false;
        // Once a point is there, at least one digit must follow it.
        if (in.Match('.') && !ReadFraction(in, 1, 64, parts.fraction)) return false;
    }
    // The marker is tried on a copy: the blanks before it are consumed only if AM or PM really
    // follows, with no further letter after it.
    Cursor probe = in;
    probe.SkipSpaces();
    const int32_t amPm = probe.MatchIgnoreCase("AM") ? 0 : probe.MatchIgnoreCase("PM") ? 1 : -1;
    if (amPm >= 0 && !StringExtensions::IsLetter(probe.Peek())) {
        parts.amPm = amPm;
        in = probe;
    }
    return true;
}

// A missing zone is no failure. Unrecognised text is left in place, and ReadTail refuses it
// through its end check.
bool ReadZone(Cursor& in, ParsedParts& parts) {
    in.SkipSpaces();
    if (in.AtEnd()) return true;
    Cursor probe = in;
    if (probe.MatchIgnoreCase("GMT") || probe.MatchIgnoreCase("UTC") || probe.MatchIgnoreCase("Z")) {
        // Keeps a longer word that merely begins with one of the names from passing as a zone.
        if (StringExtensions::IsLetter(probe.Peek())) return false;
        parts.zoneUsed = parts.zoneUtc = true;
        parts.offsetMinutes = 0;
        probe.SkipSpaces();
        if (probe.Peek() == '+' || probe.Peek() == '-') {
            if (!ReadOffset(probe, 0, parts.offsetMinutes)) return false;
            // "GMT+02:00" is an offset of 120 minutes, not UTC, so RoundtripKind must not treat it
            // as such.
            parts.zoneUtc = parts.offsetMinutes == 0;
        }
        in = probe;
        return true;
    }
    if (in.Peek() == '+' || in.Peek() == '-') {
        if (!ReadOffset(in, 0, parts.offsetMinutes)) return false;
        parts.zoneUsed = true;
    }
    return true;
}

// Time (optional unless required), zone, end of text.
bool ReadTail(Cursor in, ParsedParts& parts, bool timeRequired) {
    in.SkipSpaces();
    // A T promises a time, so a text ending right after it is refused.
    if (in.Match('T') || in.Match('t')) {
        if (!ReadTime(in, parts)) return false;
    } else if (StringExtensions::IsDigit(in.Peek())) {
        if (!ReadTime(in, parts)) return false;
    } else if (timeRequired) {
        return false;
    }
    if (!ReadZone(in, parts)) return false;
    in.SkipSpaces();
    return in.AtEnd();
}

// The cursor comes by value here and in the readers below, so a failed attempt leaves ParseGeneral
// at the start of the text.
bool ReadYearMonthDay(Cursor in, ParsedParts& parts) {
    if (!in.Digits(4, 4, parts.year)) return false;
    const char separator = in.Peek();
    if (separator != '-' && separator != '/' && separator != '.') return false;
    in.Skip();
    // The second separator must repeat the first: "2012-12-23" and "2012.12.23" pass, "2012-12/23"
    // does not.
    if (!in.Digits(1, 2, parts.month) || !in.Match(separator) || !in.Digits(1, 2, parts.day)) return false;
    return ReadTail(in, parts, false);
}

// The month comes first: "03/04/2012" is 4 March.
bool ReadMonthDayYear(Cursor in, ParsedParts& parts) {
    if (!in.Digits(1, 2, parts.month) || !in.Match('/') || !in.Digits(1, 2, parts.day) || !in.Match('/')) return false;
    if (!in.Digits(4, 4, parts.year)) return false;
    return ReadTail(in, parts, false);
}

// The weekday is optional; without one the cursor stays where it was. If present it is kept, so a
// wrong weekday makes ClockTicksOf refuse the text.
void SkipDayName(Cursor& in, ParsedParts& parts) {
    Cursor probe = in;
    const int32_t dow = DayFromName(probe.Word());
    if (dow < 0) return;
    probe.SkipSpaces();
    probe.Match(',');
    probe.SkipSpaces();
    parts.dayOfWeek = dow;
    in = probe;
}

bool ReadDayMonthNameYear(Cursor in, ParsedParts& parts) {
    SkipDayName(in, parts);
    if (!in.Digits(1, 2, parts.day)) return false;
    in.SkipSpaces();
    // Takes both "23-Dec-2012" and "23 Dec 2012".
    if (!in.Match('-')) in.SkipSpaces();
    parts.month = MonthFromName(in.Word());
    if (parts.month < 0) return false;
    if (!in.Match('-')) in.SkipSpaces();
    if (!in.Digits(4, 4, parts.year)) return false;
    return ReadTail(in, parts, false);
}

bool ReadMonthNameDayYear(Cursor in, ParsedParts& parts) {
    SkipDayName(in, parts);
    parts.month = MonthFromName(in.Word());
    if (parts.month < 0) return false;
    in.SkipSpaces();
    if (!in.Digits(1, 2, parts.day)) return false;
    in.SkipSpaces();
    // The comma is optional: "December 23, 2012" and "December 23 2012" read alike.
    in.Match(',');
    in.SkipSpaces();
    if (!in.Digits(4, 4, parts.year)) return false;
    return ReadTail(in, parts, false);
}

// The date fields stay at -1, so ClockTicksOf supplies today or, with NoCurrentDateDefault, 1
// January of year 1.
bool ReadTimeOnly(Cursor in, ParsedParts& parts) {
    return ReadTail(in, parts, true);
}

bool ParseGeneral(std::string_view text, ParsedParts& result) {
    Cursor in(text);
    in.SkipSpaces();
    using Reader = bool (*)(Cursor, ParsedParts&);
    constexpr Reader readers[] = {ReadYearMonthDay, ReadMonthDayYear, ReadDayMonthNameYear, ReadMonthNameDayYear,
                                  ReadTimeOnly};
    for (const Reader reader : readers) {
        // Each reader starts with fresh parts, so fields half read by a failed form cannot leak
        // into the next one.
        ParsedParts parts;
        if (reader(in, parts)) {
            result = parts;
            return true;
        }
    }
    return false;
}

} // namespace

// ---- DateTime ----

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {
    if (!ValidTicks(ticks)) ThrowRange("DateTime ticks out of range");
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, DateTimeKind kind) : m_kind(kind) {
    if (!DateToTicks(year, month, day, m_ticks)) ThrowRange("DateTime date out of range");
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond, DateTimeKind kind)
    : m_kind(kind) {
    int64_t dateTicks = 0, timeTicks = 0;
    // The fields are checked before any ticks are stored; a day that its month lacks throws just
    // as an hour of 24 does.
    if (!DateToTicks(year, month, day, dateTicks) || !TimeToTicks(hour, minute, second, timeTicks) || millisecond < 0 ||
        millisecond > 999)
        ThrowRange("DateTime field out of range");
    m_ticks = dateTicks + timeTicks + millisecond * TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    // Clamping first keeps an extreme clock reading from making the constructor throw.
    return DateTime(Clamp(engine::Clock::Current().UtcTicks()), DateTimeKind::Utc);
}
DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}
DateTime DateTime::Today() {
    return Now().Date();
}

// The range-checked public form; the internal LeapYear trusts its callers to have checked the
// year.
bool DateTime::IsLeapYear(int32_t year) {
    if (year < 1 || year > 9999) ThrowRange("year out of range");
    return LeapYear(year);
}

int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
    // Must come before the table lookup, which would otherwise read outside the array.
    if (month < 1 || month > 12) ThrowRange("month out of range");
    const int32_t* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

TimeSpan DateTime::LocalUtcOffset(DateTime value) {
    // A UTC value names a moment, so its offset is certain; Local and Unspecified values are clock
    // readings and go through the rules for doubled and skipped hours.
    if (value.m_kind == DateTimeKind::Utc) return TimeSpan(LocalOffsetTicksAtInstant(value.m_ticks));
    return TimeSpan(LocalOffsetTicksAtClock(value.m_ticks));
}

// Each of these getters works out the full date anew, so code needing several fields repeats the
// calculation with every call.
int32_t DateTime::Year() const {
    return ToCivil(m_ticks).year;
}
int32_t DateTime::Month() const {
    return ToCivil(m_ticks).month;
}
int32_t DateTime::Day() const {
    return ToCivil(m_ticks).day;
}
int32_t DateTime::DayOfYear() const {
    return ToCivil(m_ticks).dayOfYear;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t result;
    // The overflow test comes with the addition itself, because signed overflow is undefined and
    // could not be detected afterwards.
    if (__builtin_add_overflow(m_ticks, ticks, &result) || !ValidTicks(result))
        ThrowRange("DateTime arithmetic out of range");
    return DateTime(result, m_kind, Raw{});
}

DateTime DateTime::Subtract(TimeSpan value) const {
    int64_t result;
    // Subtracts directly instead of adding the negated span, as the smallest 64-bit value cannot
    // be negated.
    if (__builtin_sub_overflow(m_ticks, value.Ticks(), &result) || !ValidTicks(result))
        ThrowRange("DateTime arithmetic out of range");
    return DateTime(result, m_kind, Raw{});
}

namespace {
int64_t ScaledTicks(double value, int64_t ticksPerUnit) {
    // Rounds to the nearest tick: 1.5 seconds become 15000000 ticks.
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // Anything beyond the whole calendar's span is out of range for every start.
    if (!(std::fabs(ticks) <= static_cast<double>(DateTime::MaxTicks))) ThrowRange("DateTime arithmetic out of range");
    return static_cast<int64_t>(ticks);
}
} // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(ScaledTicks(value, TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(ScaledTicks(value, TicksPerSecond));
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(ScaledTicks(value, kTicksPerMinute));
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(ScaledTicks(value, kTicksPerHour));
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(ScaledTicks(value, TicksPerDay));
}

DateTime DateTime::AddMonths(int32_t months) const {
    // 120000 months are 10000 years, more than the calendar spans, so no useful value is lost and
    // the index below cannot overflow.
    if (months < -120000 || months > 120000) ThrowRange("months out of range");
    const CivilDate date = ToCivil(m_ticks);
    // Months counted from January of the value's year as 0, so the division below gives years and
    // the remainder a month.
    const int32_t index = date.month - 1 + months;
    int32_t year = date.year, month = 0;
    if (index >= 0) {
        month = index % 12 + 1;
        year += index / 12;
    } else {
        // C++ rounds towards zero, hence the shifted terms. January minus one month has index -1,
        // giving month 12 + 0 = 12 and year change -12 / 12 = -1.
        month = 12 + (index + 1) % 12;
        year += (index - 11) / 12;
    }
    if (year < 1 || year > 9999) ThrowRange("DateTime arithmetic out of range");
    // A day the target month lacks moves to its last day: 31 January plus one month is 28 or 29
    // February. Going back a month therefore need not restore the original day.
    const int32_t day = std::min(date.day, DaysInMonth(year, month));
    int64_t ticks = 0;
    DateToTicks(year, month, day, ticks);
    // The remainder carries the time of day over unchanged.
    return DateTime(ticks + m_ticks % TicksPerDay, m_kind, Raw{});
}

DateTime DateTime::AddYears(int32_t years) const {
    // The limit keeps years * 12 within what AddMonths accepts. 29 February 2012 plus one year
    // gives 28 February 2013.
    if (years < -10000 || years > 10000) ThrowRange("years out of range");
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    // An Unspecified value counts as local here but as UTC in ToLocalTime, so passing one through
    // either conversion shifts it by the zone's offset. Near the calendar's ends the result stops
    // at the limit.
    if (m_kind == DateTimeKind::Utc) return *this;
    return DateTime(Clamp(m_ticks - LocalOffsetTicksAtClock(m_ticks)), DateTimeKind::Utc, Raw{});
}

DateTime DateTime::ToLocalTime() const {
    // A value already local is returned as it is, which makes repeated calls harmless.
    if (m_kind == DateTimeKind::Local) return *this;
    return DateTime(Clamp(m_ticks + LocalOffsetTicksAtInstant(m_ticks)), DateTimeKind::Local, Raw{});
}

std::string DateTime::ToString() const {
    return ToString("G");
}

std::string DateTime::ToString(std::string_view format) const {
    std::string out;
    WriteTo(out, format);
    return out;
}

void DateTime::WriteTo(std::string& out, std::string_view format) const {
    // Replaces whatever the caller's string held; FormatCustom itself only appends.
    out.clear();
    if (format.empty()) format = "G";
    if (format.size() == 1) {
        const char* pattern = StandardPattern(format[0]);
        if (pattern == nullptr) ThrowFormat(format);
        // "U" writes the universal time; every other standard form writes the value as it is.
        const DateTime value = format[0] == 'U' ? ToUniversalTime() : *this;
        FormatCustom(out, value.m_ticks, ZoneSource{value.m_kind, std::nullopt}, pattern);
        return;
    }
    FormatCustom(out, m_ticks, ZoneSource{m_kind, std::nullopt}, format);
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTimeStyles styles, DateTime& result) {
    // A failed parse leaves the default value in result, not the caller's earlier one.
    result = DateTime();
    ParsedParts parts;
    int64_t clock = 0;
    // The false means that the GMT or Z of the standard formats R, r and u is matched as plain
    // text, so without a style the result is Unspecified.
    if (!ReadExact(text, format, styles, false, parts, clock)) return false;
    DateTime parsed;
    if (!ToDateTime(clock, parts, styles, parsed)) return false;
    result = parsed;
    return true;
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format, DateTimeStyles styles) {
    DateTime result;
    if (!TryParseExact(text, format, styles, result))
        throw std::invalid_argument("Text does not match the date-time format: " + std::string(text));
    return result;
}

bool DateTime::TryParse(std::string_view text, DateTime& result, DateTimeStyles styles) {
    result = DateTime();
    ParsedParts parts;
    int64_t clock = 0;
    // ParseGeneral checks the shape of the text; ClockTicksOf then refuses dates and times that do
    // not exist.
    if (!ParseGeneral(text, parts) || !ClockTicksOf(parts, styles, clock)) return false;
    DateTime parsed;
    if (!ToDateTime(clock, parts, styles, parsed)) return false;
    result = parsed;
    return true;
}

DateTime DateTime::Parse(std::string_view text, DateTimeStyles styles) {
    DateTime result;
    if (!TryParse(text, result, styles)) throw std::invalid_argument("Not a date-time: " + std::string(text));
    return result;
}

// ---- DateTimeOffset ----

DateTimeOffset::DateTimeOffset(::DateTime clockTime, TimeSpan offset) : m_clockTicks(clockTime.Ticks()) {
    // The offset is stored in minutes, so seconds would be lost; they are refused instead.
    if (offset.Ticks() % TimeSpan::TicksPerMinute != 0) throw std::invalid_argument("Offset must be whole minutes");
    const int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    if (minutes < -kMaxOffsetMinutes || minutes > kMaxOffsetMinutes) ThrowRange("Offset out of range");
    m_offsetMinutes = static_cast<int32_t>(minutes);
    // The clock time may be valid while its UTC moment lies outside the calendar, so that side is
    // checked as well.
    if (!ValidTicks(UtcTicks())) ThrowRange("DateTimeOffset out of range");
}

// A UTC time gets offset zero; Local and Unspecified times get the local offset. It is cut to
// whole minutes because the other constructor throws on anything finer: an offset of 3020 seconds
// becomes 50 minutes.
DateTimeOffset::DateTimeOffset(::DateTime time)
    : DateTimeOffset(time, time.Kind() == DateTimeKind::Utc
                               ? TimeSpan::Zero()
                               : TimeSpan(LocalOffsetTicksAtClock(time.Ticks()) / kTicksPerMinute * kTicksPerMinute)) {}

DateTimeOffset DateTimeOffset::UtcNow() {
    return DateTimeOffset(::DateTime::UtcNow());
}
DateTimeOffset DateTimeOffset::Now() {
    return DateTimeOffset(::DateTime::Now());
}

// Moves the clock time and keeps the offset, even if the local zone would have another offset on
// the new date.
DateTimeOffset DateTimeOffset::Add(TimeSpan value) const {
    DateTimeOffset result = *this;
    result.m_clockTicks = ::DateTime(m_clockTicks).Add(value).Ticks();
    if (!ValidTicks(result.UtcTicks())) ThrowRange("DateTimeOffset out of range");
    return result;
}

// The same moment on another clock: the UTC ticks are moved by the new offset, so 21:00 UTC at
// +01:00 shows 22:00.
DateTimeOffset DateTimeOffset::ToOffset(TimeSpan offset) const {
    return DateTimeOffset(::DateTime(UtcTicks()).AddTicks(offset.Ticks()), offset);
}

DateTimeOffset DateTimeOffset::ToLocalTime() const {
    // Looks the offset up by moment, which avoids the doubled and skipped hours, and cuts it to
    // whole minutes for the constructor.
    return ToOffset(TimeSpan(LocalOffsetTicksAtInstant(UtcTicks()) / kTicksPerMinute * kTicksPerMinute));
}

std::string DateTimeOffset::ToString() const {
    return ToString("G");
}

std::string DateTimeOffset::ToString(std::string_view format) const {
    if (format.empty()) format = "G";
    std::string out;
    // Carrying the offset makes z and K write this value's own offset rather than the device's.
    const ZoneSource zone{DateTimeKind::Unspecified, Offset().Ticks()};
    if (format.size() == 1) {
        const char c = format[0];
        const char* pattern = StandardPattern(c);
        if (pattern == nullptr) ThrowFormat(format);
        // These forms show universal time, so they get the UTC ticks; the others show the clock
        // time.
        if (c == 'R' || c == 'r' || c == 'u' || c == 'U') {
            FormatCustom(out, UtcTicks(), ZoneSource{DateTimeKind::Utc, std::nullopt}, pattern);
        } else if (c == 'G' || c == 'g') {
            // The general form of an offset time shows the offset, as the round trip needs.
            FormatCustom(out, m_clockTicks, zone, std::string(pattern) + " zzz");
        } else {
            FormatCustom(out, m_clockTicks, zone, pattern);
        }
        return out;
    }
    FormatCustom(out, m_clockTicks, zone, format);
    return out;
}

namespace {
bool ToOffsetTime(int64_t clockTicks, const ParsedParts& parts, DateTimeStyles styles, DateTimeOffset& result) {
    int64_t offsetTicks = 0;
    // A zone in the text wins over the styles. Without one the clock time is local unless
    // AssumeUniversal is set, and there is no outcome without a zone as DateTime has.
    if (parts.zoneUsed)
        offsetTicks = parts.offsetMinutes * kTicksPerMinute;
    else if (!HasStyle(styles, DateTimeStyles::AssumeUniversal))
        offsetTicks = LocalOffsetTicksAtClock(clockTicks) / kTicksPerMinute * kTicksPerMinute;
    // Checked here so that an impossible moment returns false instead of making the constructor
    // throw.
    if (!ValidTicks(clockTicks - offsetTicks)) return false;
    result = DateTimeOffset(DateTime(clockTicks), TimeSpan(offsetTicks));
    // Without this style the offset written in the text is kept, where DateTime would convert to
    // local time.
    if (HasStyle(styles, DateTimeStyles::AdjustToUniversal)) result = result.ToUniversalTime();
    return true;
}
} // namespace

bool DateTimeOffset::TryParseExact(std::string_view text, std::string_view format, DateTimeStyles styles,
                                   DateTimeOffset& result) {
    result = DateTimeOffset();
    ParsedParts parts;
    int64_t clock = 0;
    // The true makes the GMT or Z of the standard formats R, r and u a zero offset, so such a text
    // is not taken for local time.
    if (!ReadExact(text, format, styles, true, parts, clock)) return false;
    return ToOffsetTime(clock, parts, styles, result);
}

bool DateTimeOffset::TryParse(std::string_view text, DateTimeOffset& result, DateTimeStyles styles) {
    // As in the exact form, the default value remains in result after a failure.
    result = DateTimeOffset();
    ParsedParts parts;
    int64_t clock = 0;
    if (!ParseGeneral(text, parts) || !ClockTicksOf(parts, styles, clock)) return false;
    return ToOffsetTime(clock, parts, styles, result);
}
