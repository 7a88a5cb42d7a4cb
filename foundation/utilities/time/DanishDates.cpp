/*
 * Reads Danish date texts by taking a zone off the end and then trying each combination of format,
 * date separator and time separator against DateTime::TryParseExact. The zone has to go first
 * because none of the formats has a place for it. Without a zone the clock time is returned as it
 * stands; with one it is shifted to UTC.
 */
#include "foundation/utilities/time/DanishDates.h"

#include "foundation/extensions/StringExtensions.h"

#include <array>
#include <optional>
#include <string>

namespace {

using Tessal::Common::Extensions::StringExtensions;

// The zone at the end of the text, in minutes east of UTC, with the text before it.
std::optional<int32_t> TakeZone(std::string_view& text) {
    // A closing Z means offset zero.
    if (text.ends_with('Z') || text.ends_with('z')) {
        text.remove_suffix(1);
        return 0;
    }
    // [+-]hh, [+-]hhmm or [+-]hh:mm after the time of day.
    const size_t sign = text.find_last_of("+-");
    // Dates may contain '-' themselves, so a sign counts as a zone only after the first space;
    // "23-12-2012" has none.
    if (sign == std::string_view::npos || text.find(' ') == std::string_view::npos || sign < text.find(' '))
        return std::nullopt;
    std::string digits;
    for (char c : text.substr(sign + 1)) {
        if (c == ':') continue;
        if (!StringExtensions::IsDigit(c)) return std::nullopt;
        digits += c;
    }
    // Hours alone or hours with minutes: "+01:00" collects "0100", while "+1:00" has three digits
    // and is refused. On refusal the text is left uncut, so the formats then fail on its tail.
    if (digits.size() != 2 && digits.size() != 4) return std::nullopt;
    const int32_t hours = std::stoi(digits.substr(0, 2));
    const int32_t minutes = digits.size() == 4 ? std::stoi(digits.substr(2)) : 0;
    if (hours > 14 || minutes > 59) return std::nullopt;
    const int32_t offset = hours * 60 + minutes;
    const bool west = text[sign] == '-';
    // The text is cut only once the whole zone has proved valid.
    text = text.substr(0, sign);
    while (text.ends_with(' '))
        text.remove_suffix(1);
    return west ? -offset : offset;
}

std::string WithSeparators(std::string_view format, char date, char time) {
    std::string out(format);
    for (char& c : out) {
        if (c == '-') c = date;
        if (c == ':') c = time;
    }
    return out;
}

} // namespace

bool DanishDates::TryParse(std::string_view text, DateTime& result) {
    // The casts keep bytes above 127 from reaching isspace as negative values, which is undefined.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    const std::optional<int32_t> zone = TakeZone(text);
    static constexpr std::array<std::string_view, 3> kFormats{"d-M-yyyy H:mm:ss", "d-M-yyyy H:mm", "d-M-yyyy"};
    static constexpr std::array<char, 3> kDateSeparators{'-', '.', '/'};
    static constexpr std::array<char, 2> kTimeSeparators{':', '.'};
    for (std::string_view format : kFormats)
        for (char date : kDateSeparators)
            for (char time : kTimeSeparators) {
                // Parsing goes into a local because TryParseExact resets its output even when it
                // fails, and result must stay untouched then.
                DateTime parsed;
                // The literal separators must be quoted: '/' and ':' are culture symbols in patterns.
                std::string pattern;
                for (char c : WithSeparators(format, date, time)) {
                    if (c == '/' || c == ':' || c == '.' || c == '-')
                        pattern += std::string("'") + c + "'";
                    else
                        pattern += c;
                }
                if (!DateTime::TryParseExact(text, pattern, DateTimeStyles::None, parsed)) continue;
                if (!zone) {
                    result = DateTime::SpecifyKind(parsed, DateTimeKind::Unspecified);
                    return true;
                }
                // East of UTC is positive, so the offset is subtracted: 22:00 at +01:00 is 21:00
                // UTC.
                const int64_t utc = parsed.Ticks() - int64_t{*zone} * TimeSpan::TicksPerMinute;
                if (utc < DateTime::MinTicks || utc > DateTime::MaxTicks) return false;
                result = DateTime(utc, DateTimeKind::Utc);
                return true;
            }
    return false;
}
