#pragma once
#include "foundation/extensions/StringExtensions.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <type_traits>

// A decimal integer that is the whole text, as std::from_chars reads it: no blanks, no
// '+', nothing after the digits, nothing out of range, nothing for an empty text. The
// rules name what a caller lets through besides.
struct WholeNumberRules {
    bool trimmed = false;     // blanks around the number are taken off first (StringExtensions::Trim)
    bool plusSign = false;    // then one leading '+' is taken off (not before a '-')
    bool nonNegative = false; // a value below zero is refused
};

template <class N>
std::optional<N> ParseWholeNumber(std::string_view text, WholeNumberRules rules = {}) {
    if (rules.trimmed) text = Tessal::Common::Extensions::StringExtensions::Trim(text);
    if (rules.plusSign && !text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt; // "+-5" has two signs
    }
    N value{};
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    if constexpr (std::is_signed_v<N>)
        if (rules.nonNegative && value < 0) return std::nullopt;
    return value;
}
