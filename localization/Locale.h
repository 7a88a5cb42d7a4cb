#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/enum.hpp>

// A language as the localization speaks about it: the language code in lower
// case, an optional region in upper case, the locale code made of them ("de",
// "pt-BR"), further regions the locale also serves, and the language's name in
// its own language. Locale texts from the device, the player's preference and the
// game are parsed with '-' or '_' between language and region. Two locales are
// equal when language and region are; a locale is a value fixed once made.
namespace Tessal::Common::LocalizationManager {

class Locale {
public:
    enum class LocaleType : int32_t { Language = 0, LanguageAndRegion = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(LocaleType, Language, LanguageAndRegion)

    static constexpr const char* kUnknownNativeName = "Unknown";

    // Without a native name the supported-locale list is asked for one (which loads
    // the locale data on first use); "Unknown" when it has none for the code.
    static Locale Create(std::string_view language, std::string_view region, std::vector<std::string> extraRegions = {},
                         std::optional<std::string> nativeName = std::nullopt);
    // None unless the text is one valid locale: one part, or two parts of which
    // the first (the language) is not empty.
    static std::optional<Locale> Parse(std::string_view input);
    static bool TryParse(std::optional<std::string_view> input, std::optional<Locale>& locale);

    // (hash of language × 397) XOR hash of region, consistent with ==.
    int32_t GetHashCode() const;

    friend bool operator==(const Locale& a, const Locale& b) {
        return a.language == b.language && a.region == b.region;
    }

    LocaleType localeType = LocaleType::Language;
    std::string language;
    std::string region;
    std::vector<std::string> extraRegions;
    std::string combined;
    std::string nativeName = kUnknownNativeName;

private:
    Locale(std::string_view language, std::string_view region, std::vector<std::string> extraRegions,
           std::optional<std::string> nativeName);
    bool IsValid() const;
    std::string GetLanguageCode() const;
};

} // namespace Tessal::Common::LocalizationManager

template <>
struct std::hash<Tessal::Common::LocalizationManager::Locale> {
    size_t operator()(const Tessal::Common::LocalizationManager::Locale& locale) const {
        return static_cast<size_t>(static_cast<uint32_t>(locale.GetHashCode()));
    }
};
