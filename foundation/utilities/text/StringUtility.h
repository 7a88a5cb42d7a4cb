#pragma once
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/random/containers/OrderedMap.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Text helpers shared by many subsystems: matching by mode, the bracketed
// properties text ("[key]" followed by its value), the parenthesised sets text
// ("(a;b);(c;d)") and hexadecimal text. Stateless; callable from any thread.
namespace Tessal::Common::Utility {

class StringUtility {
public:
    enum class MatchType : int32_t { Is = 0, EndsWith = 1, BeginsWith = 2, Contains = 3 };

    static bool Match(std::string_view str, std::string_view pattern, MatchType matchType, bool ignoreCase);

    // The text of every element, a null element giving nothing, joined with the separator.
    template <class Range>
    static std::string ArrayToString(const Range& array, std::string_view seperator) {
        std::string text;
        bool first = true;
        for (const auto& element : array) {
            if (!first) text += seperator;
            first = false;
            Tessal::Common::Extensions::AppendFormatted(text, element);
        }
        return text;
    }

    // Quiet when the text names a member of T (case ignored; numbers and comma-separated
    // names also count) or is empty and may be; otherwise logs which names are allowed.
    template <class T>
    static void ValidateEnumValueString(std::string_view enumValueString, bool mayBeNullOrEmpty,
                                        std::string_view varName) {
        std::vector<std::string_view> names;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<T>>(
            [&](auto member) { names.push_back(member.name); });
        if (enumValueString.empty() && mayBeNullOrEmpty) return;
        if (!enumValueString.empty() && NamesEnumValue(names, enumValueString)) return;
        std::string message(varName);
        message += " must be one of: ";
        message += ArrayToString(names, ", ");
        SDebug::LogError(message);
    }

    // Position of ch at or after startIndex; -1 when absent or when the one found
    // follows a backslash (the search does not go on).
    static int32_t NonEscapedIndexOf(std::string_view text, int32_t startIndex, char ch);
    // Reads one "[key] value" entry; returns where the next one begins, or -1 with
    // key and value empty when no complete "[key]" is found.
    static int32_t GetNextKeyValuePair(std::string_view text, int32_t startIndex, std::optional<std::string>& key,
                                       std::optional<std::string>& value);
    static OrderedMap<std::string, std::string> ParseProperties(std::string_view text);
    template <class Map>
    static std::string FormatProperties(const Map& props) {
        std::string text;
        for (const auto& [key, value] : props)
            AppendProperty(text, key, value);
        return text;
    }
    static std::vector<std::vector<std::string>> ParseSets(std::string_view setsString);

    static std::string ToHexString(std::span<const uint8_t> bytes, bool lowerCase = false);
    // 0..15; any other character throws std::invalid_argument.
    static int32_t ParseHexDigit(char c);
    // An odd length or a non-digit throws std::invalid_argument.
    static std::vector<uint8_t> FromHexString(std::string_view hex);

private:
    static bool NamesEnumValue(const std::vector<std::string_view>& names, std::string_view text);
    static void AppendProperty(std::string& text, std::string_view key, std::string_view value);
};

} // namespace Tessal::Common::Utility

namespace VARNOK::Components::Utilities {

class StringUtility {
public:
    // Splits at CR LF, lone CR and lone LF; empty lines and a trailing empty piece are kept.
    static std::vector<std::string> SplitStringOnNewlines(std::string_view source);
};

} // namespace VARNOK::Components::Utilities
