/*
 * Stateless helpers for layers, digit counts, grouped numbers and version strings. The number
 * helpers widen to 64 bits before negating, so the lowest int is handled too. Grouping depends on
 * the current culture through a small table, with a comma for cultures not in it.
 */
#include "ui/framework/helpers/Utility.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/extensions/StringExtensions.h"
#include "platform/CultureInfo.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

struct Grouping {
    std::string_view culture; // a language, or a language and region
    std::string_view separator;
};

// Two bytes in UTF-8, which is why separators are strings and not single chars.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// Cultures that do not group with ","; a region entry wins over its language's.
constexpr Grouping kGroupings[] = {
    {"de", "."},
    {"es", "."},
    {"it", "."},
    {"nl", "."},
    {"tr", "."},
    {"id", "."},
    {"da", "."},
    {"pt", "."},
    {"el", "."},
    {"ro", "."},
    {"hr", "."},
    {"sl", "."},
    {"sr", "."},
    {"vi", "."},
    {"fr", kNoBreakSpace},
    {"ru", kNoBreakSpace},
    {"uk", kNoBreakSpace},
    {"sv", kNoBreakSpace},
    {"fi", kNoBreakSpace},
    {"nb", kNoBreakSpace},
    {"no", kNoBreakSpace},
    {"nn", kNoBreakSpace},
    {"pl", kNoBreakSpace},
    {"cs", kNoBreakSpace},
    {"sk", kNoBreakSpace},
    {"hu", kNoBreakSpace},
    {"bg", kNoBreakSpace},
    {"et", kNoBreakSpace},
    {"lv", kNoBreakSpace},
    {"lt", kNoBreakSpace},
    {"pt-PT", kNoBreakSpace},
    {"de-CH", "\xE2\x80\x99"},
    {"it-CH", "\xE2\x80\x99"},
    {"es-MX", ","},
    {"es-US", ","},
};

// A full name match returns at once, while a language match is only remembered, since a region
// entry may follow later in the table. "de-CH" first picks up "." from "de" and then returns the
// separator of its own entry; "de-AT" has no entry and keeps ".".
std::string_view GroupSeparator(const CultureInfo& culture) {
    const std::string& name = culture.Name();
    const std::string& language = culture.TwoLetterISOLanguageName();
    std::string_view separator = ",";
    for (const Grouping& grouping : kGroupings) {
        if (grouping.culture == name) return grouping.separator;
        if (grouping.culture == language) separator = grouping.separator;
    }
    return separator;
}

} // namespace

// Covers the object itself and its whole subtree, depth first; a null transform is ignored.
void Utility::SetLayerRecursively(engine::Transform* t, int32_t layer) {
    if (!t) return;
    t->gameObject()->SetLayer(layer);
    for (int32_t i = 0; i < t->childCount(); ++i)
        SetLayerRecursively(t->GetChild(i), layer);
}

// The sign is not counted and zero has one digit: -1234 gives 4, 0 gives 1.
int32_t Utility::NumberOfDigits(int32_t number) {
    // The magnitude of the lowest int does not fit an int.
    int64_t magnitude = number < 0 ? -static_cast<int64_t>(number) : number;
    int32_t digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

std::string Utility::NumberToStringFormat(int32_t numberToFormat) {
    const int64_t magnitude = numberToFormat < 0 ? -static_cast<int64_t>(numberToFormat) : numberToFormat;
    const std::string digits = std::to_string(magnitude);
    const std::string_view separator = GroupSeparator(CultureInfo::CurrentCulture());
    std::string out = numberToFormat < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever the number of digits left is a multiple of three, except at
        // the very start. For 1234567 that is before index 1 (six left) and index 4 (three left),
        // giving 1,234,567 with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

// Returns a negative, zero or positive number for an older, equal or newer left version, and
// nothing when either side fails to parse.
std::optional<int32_t> Utility::CompareVersions(std::string_view leftVersion, std::string_view rightVersion) {
    using Tessal::Common::Extensions::StringExtensions;
    const auto parse = [](std::string_view text, std::vector<int32_t>& parts) {
        for (std::string_view part : StringExtensions::Split(text, '.')) {
            int32_t value = 0;
            const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
            // The whole part must be a number: from_chars stops quietly at the "b" of "2b", so the
            // end is compared too. It also accepts a minus sign, which is refused here, and
            // reports an error for a value beyond int32.
            if (part.empty() || part[0] == '-' || error != std::errc() || end != part.data() + part.size())
                return false;
            parts.push_back(value);
        }
        return true;
    };
    std::vector<int32_t> left, right;
    if (!parse(leftVersion, left) || !parse(rightVersion, right)) return std::nullopt;
    const size_t count = std::max(left.size(), right.size());
    for (size_t i = 0; i < count; ++i) {
        // Missing parts count as 0, so "1.2" equals "1.2.0".
        const int64_t l = i < left.size() ? left[i] : 0;
        const int64_t r = i < right.size() ? right[i] : 0;
        // The first unequal part decides, compared as a number: "1.10" against "1.9" gives 1, and
        // "2.0" against "5.9" gives -3.
        if (l != r) return static_cast<int32_t>(std::clamp<int64_t>(l - r, INT32_MIN, INT32_MAX));
    }
    return 0;
}
