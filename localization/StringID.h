#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// The catalogue of localization keys that the text resources give texts for. Each
// constant's value is its own name (`StringID::CANCEL` is "CANCEL"); `NONE` is the
// empty key. Call sites write the key's literal text instead of the constant, so
// the only reader of the table is the text lookup, which gives every key of
// `entries` an empty text when no language is available.
//
// The keys are data (StringIDKeys.inc), kept in ascending ordinal order; `entries`
// holds them in that order, `NONE` excluded.
class StringID {
public:
    static constexpr std::string_view NONE = "";

#define STRING_ID(key) static constexpr std::string_view key = #key;
#include "localization/StringIDKeys.inc"
#undef STRING_ID

    static constexpr size_t kCount = 1733;
    static constexpr std::array<std::string_view, kCount> entries = {
#define STRING_ID(key) std::string_view(#key),
#include "localization/StringIDKeys.inc"
#undef STRING_ID
    };
};
