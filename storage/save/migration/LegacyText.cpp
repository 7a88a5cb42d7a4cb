/*
 * Turns stored text into numbers, flags, dates and string maps, giving nothing or a default when
 * the text is refused. Both integer readers run through ParseInteger and differ only in the range
 * they pass, and StringToDateTime chains the two date readers.
 */
#include "storage/save/migration/LegacyText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "storage/save/hooks/SaveDeviceCulture.h"

namespace Data::Migration {

using Tessal::Common::Extensions::StringExtensions;

namespace {

// Sign and digits only; the magnitude is checked against the range as it grows.
std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max) {
    text = StringExtensions::Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // The minimum is never negated directly, since that would overflow for 64 bits. For the 32-bit
    // range the limit is 2147483648 after a minus sign and 2147483647 otherwise.
    const uint64_t limit = negative ? static_cast<uint64_t>(-(min + 1)) + 1 : static_cast<uint64_t>(max);
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<uint64_t>(c - '0');
        // Checked before multiplying, so `value` cannot pass the limit: for the 32-bit maximum,
        // 214748364 followed by 7 is accepted and followed by 8 is refused.
        if (value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    if (!negative) return static_cast<int64_t>(value);
    // The 64-bit minimum has no positive counterpart, so it is returned as it is instead of by
    // negation.
    return value == static_cast<uint64_t>(-(min + 1)) + 1 ? min : -static_cast<int64_t>(value);
}

} // namespace

std::optional<int32_t> LegacyText::ParseInt32(std::string_view text) {
    std::optional<int64_t> value =
        ParseInteger(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (!value) return std::nullopt;
    return static_cast<int32_t>(*value);
}

std::optional<int64_t> LegacyText::ParseInt64(std::string_view text) {
    return ParseInteger(text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

std::optional<float> LegacyText::ParseFloat(std::string_view text) {
    text = StringExtensions::Trim(text);
    if (text.empty()) return std::nullopt;
    // Only the invariant form: no group separators, no hexadecimal, no words.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return std::nullopt;
    // strtof needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    // Text that strtof reads only in part, such as "1-2" or "1e", is refused here, and so is an
    // overflow, which comes back as infinity.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> LegacyText::ParseBool(std::string_view text) {
    text = StringExtensions::Trim(text);
    if (StringExtensions::EqualsIgnoreCase(text, "true")) return true;
    if (StringExtensions::EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

bool LegacyText::TryParseInvariantDateTime(std::string_view text, DateTime& result) {
    return DateTime::TryParse(text, result, DateTimeStyles::AllowWhiteSpaces | DateTimeStyles::RoundtripKind);
}

bool LegacyText::TryParseDeviceDateTime(std::string_view text, DateTime& result) {
    return SaveDeviceCulture::TryParseDateTime(text, result);
}

DateTime LegacyText::StringToDateTime(std::string_view text, DateTime defaultValue) {
    if (text.empty()) return defaultValue;
    DateTime parsed;
    // Text that both readers would accept, such as a date whose day and month could be swapped,
    // takes the invariant meaning.
    if (TryParseInvariantDateTime(text, parsed)) return parsed;
    if (TryParseDeviceDateTime(text, parsed)) return parsed;
    return defaultValue;
}

DateTime LegacyText::ToUtc(DateTime value) {
    return value.Kind() == DateTimeKind::Utc ? value : value.ToUniversalTime();
}

OrderedMap<std::string, std::string> LegacyText::convertStringToStringStringDictionary(std::string_view sourceString) {
    OrderedMap<std::string, std::string> result;
    const std::vector<std::string_view> pieces = StringExtensions::Split(sourceString, ',');
    // A last piece without a partner is dropped: "a,1,b" gives only a = 1. A repeated key keeps
    // its later value.
    for (size_t i = 0; i + 1 < pieces.size(); i += 2)
        result[std::string(pieces[i])] = std::string(pieces[i + 1]);
    return result;
}

void LegacyText::LogDecoderError(std::string_view message) {
    SDebug::LogError("GlobalDebug: " + std::string(message));
}

} // namespace Data::Migration
