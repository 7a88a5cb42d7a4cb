/*
 * Turns time stamp texts into UTC DateTimes and back. Both parsers split the text at separator
 * characters, read the pieces by position and leave it to the DateTime constructor to reject
 * impossible dates. The helpers and that constructor report bad input by throwing; the parsers
 * catch it, store FallbackDateTime and return false. A zone offset is applied only after the clock
 * time has been built as if it were UTC. No state is kept between calls.
 */
#include "foundation/utilities/time/DateTimeUtils.h"

#include "foundation/extensions/StringExtensions.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

namespace VARNOK::Components::Utilities::DateTimeUtilities {

namespace {

using Tessal::Common::Extensions::StringExtensions;

// A decimal 32-bit integer: white space around it and a leading sign allowed.
std::optional<int32_t> ParseInt32(std::string_view text) {
    text = StringExtensions::Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (!StringExtensions::IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        // Stopping here keeps value from overflowing on long digit strings. One more than
        // INT32_MAX is let through because the sign is not applied yet: 2147483648 is valid after
        // a minus, and the range check below refuses it without one.
        if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(value);
}

// Throws for an absent piece as well as for a non-numeric one, so a parser can read positions
// without checking the count first.
int32_t PieceAsInt(const std::vector<std::string_view>& pieces, size_t index) {
    if (index >= pieces.size()) throw std::invalid_argument("missing piece");
    const auto value = ParseInt32(pieces[index]);
    if (!value) throw std::invalid_argument("not a number");
    return *value;
}

// Compares the piece with the enumerator names, case included: Jun gives 6, JUN matches nothing. A
// piece without a match is read as a number, so 06 works too; a number outside 1..12 is passed on
// for the DateTime constructor to refuse.
int32_t MonthOf(std::string_view piece) {
    int32_t month = -1;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<DateTimeUtils::Months>>([&](auto d) {
        if (piece == d.name) month = static_cast<int32_t>(d.value);
    });
    if (month > 0) return month;
    const auto number = ParseInt32(piece);
    if (!number) throw std::invalid_argument("unknown month");
    return *number;
}

// Minutes east of UTC named by the zone pieces (what follows the seconds). A
// signed offset is +hhmm, or +hh and mm when a colon split it; the named North
// American zones have their offsets; any other name (GMT, UT, military letters,
// unknown names) means UTC, as the mail standards read obsolete zone names.
int32_t ZoneMinutes(const std::vector<std::string_view>& pieces, size_t first) {
    if (first >= pieces.size()) return 0;
    std::string_view zone = pieces[first];
    // front() needs a non-empty piece, which holds because the caller splits with
    // RemoveEmptyEntries.
    if (zone.front() == '+' || zone.front() == '-') {
        const int32_t sign = zone.front() == '-' ? -1 : 1;
        zone.remove_prefix(1);
        for (const char c : zone)
            if (!StringExtensions::IsDigit(c)) throw std::invalid_argument("bad zone offset");
        int32_t hours = 0, minutes = 0;
        if (zone.size() == 4) {
            hours = (zone[0] - '0') * 10 + (zone[1] - '0');
            minutes = (zone[2] - '0') * 10 + (zone[3] - '0');
        } else if (zone.size() == 2) {
            hours = (zone[0] - '0') * 10 + (zone[1] - '0');
            // The colon is a split symbol, so +05:30 arrives as +05 and 30, giving 5 * 60 + 30 =
            // 330. With no further piece the minutes stay 0.
            if (first + 1 < pieces.size()) {
                const std::string_view rest = pieces[first + 1];
                if (rest.size() != 2 || !StringExtensions::IsDigit(rest[0]) || !StringExtensions::IsDigit(rest[1]))
                    throw std::invalid_argument("bad zone offset");
                minutes = (rest[0] - '0') * 10 + (rest[1] - '0');
            }
        } else {
            throw std::invalid_argument("bad zone offset");
        }
        if (hours > 23 || minutes > 59) throw std::invalid_argument("bad zone offset");
        return sign * (hours * 60 + minutes);
    }
    struct Named {
        std::string_view name;
        int32_t hours;
    };
    constexpr Named kNamed[] = {{"EST", -5}, {"EDT", -4}, {"CST", -6}, {"CDT", -5},
                                {"MST", -7}, {"MDT", -6}, {"PST", -8}, {"PDT", -7}};
    for (const Named& named : kNamed)
        if (zone == named.name) return named.hours * 60;
    return 0;
}

} // namespace

double DateTimeUtils::TotalSecondsSinceEpoch() {
    // The epoch is subtracted in whole ticks before the change to double, because present-day tick
    // counts since year 1 are too large for a double to hold exactly.
    return static_cast<double>(DateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) / TicksPerSecond;
}

bool DateTimeUtils::TryParseRFC3339(std::string_view timestamp, DateTime& result) {
    // Upper case makes t and z match the split symbols. The pieces are views into this string, so
    // it has to outlive them.
    const std::string text = StringExtensions::ToUpperInvariant(timestamp);
    const bool hasFraction = text.find('.') != std::string::npos;
    const bool isUtc = text.find('Z') != std::string::npos;
    // An offset is subtracted to reach UTC: "+02:00" takes two hours off.
    const int32_t sign = text.find('+') != std::string::npos ? -1 : 1;
    const std::vector<std::string_view> pieces =
        StringExtensions::SplitAny(text, std::string_view(RFC3339SplitSymbols.data(), RFC3339SplitSymbols.size()),
                                   StringSplitOptions::RemoveEmptyEntries);
    try {
        int32_t second = PieceAsInt(pieces, 5);
        const int32_t year = PieceAsInt(pieces, 0);
        const int32_t month = PieceAsInt(pieces, 1);
        const int32_t day = PieceAsInt(pieces, 2);
        const int32_t hour = PieceAsInt(pieces, 3);
        const int32_t minute = PieceAsInt(pieces, 4);
        const bool leapSecond = second == 60;
        // Second 60 is built as 59 and the missing second is added at the end, after fraction and
        // offset: 23:59:60Z becomes 00:00:00 of the next day.
        if (leapSecond) second = 59;
        DateTime time(year, month, day, hour, minute, second, DateTimeKind::Utc);
        if (hasFraction) {
            // The digit count sets the scale, so leading zeros matter: .05 has 2 digits and value
            // 5, giving 10000000 / 100 * 5 = 500000 ticks.
            const double digits = static_cast<double>(pieces.size() > 6 ? pieces[6].size() : 0);
            const int32_t fraction = PieceAsInt(pieces, 6);
            // Rounded half to even, like the platform's default rounding.
            time = time.AddTicks(static_cast<int64_t>(std::nearbyint(10000000.0 / std::pow(10.0, digits) * fraction)));
        }
        if (!isUtc) {
            // A fraction takes piece 6 and pushes the offset one place on. Without a Z both offset
            // hours and minutes are required, so a text with no zone at all fails on the missing
            // piece. For -05:00 the sign is +1, and 07:00 becomes 12:00 UTC.
            const size_t offsetIndex = hasFraction ? 7 : 6;
            const int32_t hours = PieceAsInt(pieces, offsetIndex);
            const int32_t minutes = PieceAsInt(pieces, offsetIndex + 1);
            time = time.AddHours(static_cast<double>(sign) * hours).AddMinutes(static_cast<double>(sign) * minutes);
        }
        if (leapSecond) time = time.AddSeconds(1);
        result = time;
        return true;
    } catch (const std::exception&) {
        result = FallbackDateTime;
        return false;
    }
}

std::string DateTimeUtils::ToStringRFC3339(DateTime time) {
    const DateTime utc = time.ToUniversalTime();
    const DateTime whole(utc.Year(), utc.Month(), utc.Day(), utc.Hour(), utc.Minute(), utc.Second(), DateTimeKind::Utc);
    // At most 9999999 ticks remain below the whole second, so times 100 they fit nine digits:
    // 1234567 ticks print as 123456700.
    const long long nanoseconds = static_cast<long long>((utc.Ticks() - whole.Ticks()) * NanosecondsPerTicks);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d-%02d-%02dT%02d:%02d:%02d.%09lldZ", utc.Year(), utc.Month(), utc.Day(),
                  utc.Hour(), utc.Minute(), utc.Second(), nanoseconds);
    return buffer;
}

bool DateTimeUtils::TryParseRFC822(std::string_view timestamp, DateTime& result) {
    const std::vector<std::string_view> pieces =
        StringExtensions::SplitAny(timestamp, std::string_view(RFC822SplitSymbols.data(), RFC822SplitSymbols.size()),
                                   StringSplitOptions::RemoveEmptyEntries);
    try {
        // This guards the direct access to pieces[2]. The weekday at piece 0 must be present but
        // is not compared with the date; the zone at piece 7 may be absent.
        if (pieces.size() < 7) throw std::invalid_argument("missing piece");
        const int32_t month = MonthOf(pieces[2]);
        const int32_t year = PieceAsInt(pieces, 3);
        const int32_t day = PieceAsInt(pieces, 1);
        const int32_t hour = PieceAsInt(pieces, 4);
        const int32_t minute = PieceAsInt(pieces, 5);
        const int32_t second = PieceAsInt(pieces, 6);
        const DateTime clock(year, month, day, hour, minute, second, DateTimeKind::Utc);
        // Minutes east of UTC are taken off: 04:00 with +0200 gives 02:00, and with EST (-300) it
        // gives 09:00.
        result = clock.AddMinutes(-ZoneMinutes(pieces, 7));
        return true;
    } catch (const std::exception&) {
        result = FallbackDateTime;
        return false;
    }
}

} // namespace VARNOK::Components::Utilities::DateTimeUtilities
