#include "platform/CultureInfo.h"

#include "foundation/extensions/StringExtensions.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

// ISO 639-1, sorted.
constexpr std::array<std::string_view, 184> kLanguages = {
    "aa", "ab", "ae", "af", "ak", "am", "an", "ar", "as", "av", "ay", "az", "ba", "be", "bg", "bh", "bi", "bm", "bn",
    "bo", "br", "bs", "ca", "ce", "ch", "co", "cr", "cs", "cu", "cv", "cy", "da", "de", "dv", "dz", "ee", "el", "en",
    "eo", "es", "et", "eu", "fa", "ff", "fi", "fj", "fo", "fr", "fy", "ga", "gd", "gl", "gn", "gu", "gv", "ha", "he",
    "hi", "ho", "hr", "ht", "hu", "hy", "hz", "ia", "id", "ie", "ig", "ii", "ik", "io", "is", "it", "iu", "ja", "jv",
    "ka", "kg", "ki", "kj", "kk", "kl", "km", "kn", "ko", "kr", "ks", "ku", "kv", "kw", "ky", "la", "lb", "lg", "li",
    "ln", "lo", "lt", "lu", "lv", "mg", "mh", "mi", "mk", "ml", "mn", "mr", "ms", "mt", "my", "na", "nb", "nd", "ne",
    "ng", "nl", "nn", "no", "nr", "nv", "ny", "oc", "oj", "om", "or", "os", "pa", "pi", "pl", "ps", "pt", "qu", "rm",
    "rn", "ro", "ru", "rw", "sa", "sc", "sd", "se", "sg", "si", "sk", "sl", "sm", "sn", "so", "sq", "sr", "ss", "st",
    "su", "sv", "sw", "ta", "te", "tg", "th", "ti", "tk", "tl", "tn", "to", "tr", "ts", "tt", "tw", "ty", "ug", "uk",
    "ur", "uz", "ve", "vi", "vo", "wa", "wo", "xh", "yi", "yo", "za", "zh", "zu"};

bool AllOf(std::string_view part, bool (*test)(char)) {
    return !part.empty() && std::all_of(part.begin(), part.end(), test);
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

CultureNotFoundException::CultureNotFoundException(std::string_view name)
    : ArgumentException("Culture is not supported. " + std::string(name) + " is an invalid culture identifier.",
                        "name") {}

const CultureInfo& CultureInfo::InvariantCulture() {
    static const CultureInfo invariant("", "iv");
    return invariant;
}

CultureInfo CultureInfo::GetCultureInfo(std::string_view name) {
    if (name.empty()) return InvariantCulture();
    std::vector<std::string_view> parts = Tessal::Common::Extensions::StringExtensions::SplitAny(name, "-_");
    if (parts.size() > 3 || parts[0].size() != 2 || !AllOf(parts[0], IsLetter)) throw CultureNotFoundException(name);
    std::string language{Lower(parts[0][0]), Lower(parts[0][1])};
    if (!std::binary_search(kLanguages.begin(), kLanguages.end(), std::string_view(language)))
        throw CultureNotFoundException(name);

    std::string canonical = language;
    size_t next = 1;
    if (next < parts.size() && parts[next].size() == 4 && AllOf(parts[next], IsLetter)) {
        std::string_view script = parts[next++];
        canonical += '-';
        canonical += Upper(script[0]);
        for (char c : script.substr(1))
            canonical += Lower(c);
    }
    if (next < parts.size()) {
        std::string_view region = parts[next++];
        bool letters = region.size() == 2 && AllOf(region, IsLetter);
        bool digits = region.size() == 3 && AllOf(region, IsDigit);
        if (!letters && !digits) throw CultureNotFoundException(name);
        canonical += '-';
        for (char c : region)
            canonical += Upper(c);
    }
    if (next != parts.size()) throw CultureNotFoundException(name);
    return CultureInfo(std::move(canonical), std::move(language));
}

CultureInfo& CultureInfo::CurrentSlot() {
    static CultureInfo current = InvariantCulture();
    return current;
}

const CultureInfo& CultureInfo::CurrentCulture() {
    return CurrentSlot();
}

void CultureInfo::SetCurrentCulture(CultureInfo culture) {
    CurrentSlot() = std::move(culture);
}
