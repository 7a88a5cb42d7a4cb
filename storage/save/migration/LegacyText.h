#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "foundation/extensions/StringExtensions.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"

namespace Data::Migration {

// The value forms of the texts that older versions of the game stored: decimal
// numbers, "True"/"False", enumeration names, dates in the invariant or the
// device's culture, and the compact lists and maps of the legacy key table. Every
// reader answers nothing for text that does not parse instead of raising, so the
// callers decide what a bad value means.
class LegacyText {
public:
    // Optional white space, an optional sign, decimal digits, optional white space.
    static std::optional<int32_t> ParseInt32(std::string_view text);
    static std::optional<int64_t> ParseInt64(std::string_view text);
    // White space, a sign, "." as decimal point and an exponent allowed.
    static std::optional<float> ParseFloat(std::string_view text);
    // "true" or "false" in any letter case, white space around allowed.
    static std::optional<bool> ParseBool(std::string_view text);

    // A member name, exactly or ignoring letter case, or (when numbers are allowed)
    // a decimal number; a number names a member only when `anyNumber` is false.
    template <class E>
    static std::optional<E> ParseEnum(std::string_view text, bool ignoreCase, bool numbers, bool anyNumber);
    template <class E>
    static std::optional<E> ParseEnumExact(std::string_view text) {
        return ParseEnum<E>(text, false, false, false);
    }
    template <class E>
    static const char* NameOf(E value);
    // The members in ascending order of their values.
    template <class E>
    static std::vector<E> MembersByValue();

    // The culture-neutral forms; the value keeps the kind the text names.
    static bool TryParseInvariantDateTime(std::string_view text, DateTime& result);
    // The device culture's forms (see SaveDeviceCulture).
    static bool TryParseDeviceDateTime(std::string_view text, DateTime& result);
    // The default for empty text; otherwise the invariant forms, then the device's.
    static DateTime StringToDateTime(std::string_view text, DateTime defaultValue);
    // From device local time to UTC, an unspecified kind counting as local; a value
    // already UTC is kept. Clamped at the ends of the range.
    static DateTime ToUtc(DateTime value);

    // The compact encodings of the legacy key table (comma-separated pairs, and
    // ";"-separated name-dash-list entries). Unreadable values are logged and left out
    // (or left 0 inside a list); nothing here raises.
    template <class E>
    static OrderedMap<E, bool> convertStringToEnumBoolDictionary(std::string_view sourceString);
    template <class E>
    static OrderedMap<E, int32_t> convertStringToEnumIntDictionary(std::string_view sourceString);
    template <class E>
    static OrderedMap<E, std::vector<int32_t>> convertStringToEnumIntArrayDictionary(std::string_view sourceString);
    static OrderedMap<std::string, std::string> convertStringToStringStringDictionary(std::string_view sourceString);

    static void LogDecoderError(std::string_view message);

private:
    // Comma-separated name, value pairs; a value `parse` refuses is logged as `error`.
    template <class E, class V>
    static OrderedMap<E, V> EnumPairs(std::string_view sourceString, std::optional<V> (*parse)(std::string_view),
                                      const char* error);
};

template <class E>
std::optional<E> LegacyText::ParseEnum(std::string_view text, bool ignoreCase, bool numbers, bool anyNumber) {
    std::optional<E> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto member) {
        if (found) return;
        if (ignoreCase ? Tessal::Common::Extensions::StringExtensions::EqualsIgnoreCase(member.name, text)
                       : std::string_view(member.name) == text)
            found = member.value;
    });
    if (found || !numbers) return found;
    std::optional<int64_t> number = ParseInt64(text);
    if (!number) return std::nullopt;
    using U = std::underlying_type_t<E>;
    if (*number < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
        *number > static_cast<int64_t>(std::numeric_limits<U>::max()))
        return std::nullopt;
    const E value = static_cast<E>(static_cast<U>(*number));
    if (anyNumber) return value;
    bool defined = false;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto member) { defined = defined || member.value == value; });
    return defined ? std::optional<E>(value) : std::nullopt;
}

template <class E>
const char* LegacyText::NameOf(E value) {
    const char* name = nullptr;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto member) {
        if (!name && member.value == value) name = member.name;
    });
    return name;
}

template <class E>
std::vector<E> LegacyText::MembersByValue() {
    std::vector<E> members;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto member) { members.push_back(member.value); });
    std::stable_sort(members.begin(), members.end());
    return members;
}

template <class E, class V>
OrderedMap<E, V> LegacyText::EnumPairs(std::string_view sourceString, std::optional<V> (*parse)(std::string_view),
                                       const char* error) {
    OrderedMap<E, V> result;
    const std::vector<std::string_view> pieces = Tessal::Common::Extensions::StringExtensions::Split(sourceString, ',');
    for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
        std::optional<E> key = ParseEnumExact<E>(pieces[i]);
        if (!key) continue;
        std::optional<V> value = parse(pieces[i + 1]);
        if (!value) {
            LogDecoderError(error);
            continue;
        }
        result[*key] = *value;
    }
    return result;
}

template <class E>
OrderedMap<E, bool> LegacyText::convertStringToEnumBoolDictionary(std::string_view sourceString) {
    return EnumPairs<E, bool>(sourceString, &ParseBool, "Source string could not parse bool");
}

template <class E>
OrderedMap<E, int32_t> LegacyText::convertStringToEnumIntDictionary(std::string_view sourceString) {
    return EnumPairs<E, int32_t>(sourceString, &ParseInt32, "Source string could not parse int");
}

template <class E>
OrderedMap<E, std::vector<int32_t>> LegacyText::convertStringToEnumIntArrayDictionary(std::string_view sourceString) {
    OrderedMap<E, std::vector<int32_t>> result;
    for (std::string_view piece : Tessal::Common::Extensions::StringExtensions::Split(sourceString, ';')) {
        if (piece.empty()) continue;
        const std::vector<std::string_view> parts = Tessal::Common::Extensions::StringExtensions::Split(piece, '-');
        if (parts.size() != 2) continue;
        std::optional<E> key = ParseEnumExact<E>(parts[0]);
        if (!key) continue;
        const std::vector<std::string_view> entries =
            Tessal::Common::Extensions::StringExtensions::Split(parts[1], ',');
        std::vector<int32_t> values(entries.size(), 0);
        for (size_t i = 0; i < entries.size(); ++i) {
            if (std::optional<int32_t> number = ParseInt32(entries[i]))
                values[i] = *number;
            else
                LogDecoderError("Source string could not parse int");
        }
        result[*key] = std::move(values);
    }
    return result;
}

} // namespace Data::Migration
