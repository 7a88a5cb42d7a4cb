/*
 * Parse splits a text into language and region, the constructor normalises their case and builds
 * the combined code, and IsValid then decides whether the result is handed out. The type chosen
 * from the region steers both the code and the validity test. Making a locale without a native
 * name reads LocaleData, which itself creates locales while loading, so the two depend on each
 * other.
 */
#include "localization/Locale.h"

#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "localization/LocaleData.h"

#include <boost/describe/enum_to_string.hpp>

#include <utility>

namespace Tessal::Common::LocalizationManager {

namespace {

using Tessal::Common::Extensions::StringExtensions;

void LogUnhandledType(Locale::LocaleType type) {
    const char* name = boost::describe::enum_to_string(type, nullptr);
    SDebug::LogError("[Locale] Unhandled localeType: " +
                     (name ? std::string(name) : std::to_string(static_cast<int32_t>(type))));
}

} // namespace

Locale::Locale(std::string_view language_, std::string_view region_, std::vector<std::string> extraRegions_,
               std::optional<std::string> nativeName_)
    : localeType(region_.empty() ? LocaleType::Language : LocaleType::LanguageAndRegion),
      language(StringExtensions::ToLowerInvariant(language_)), region(StringExtensions::ToUpperInvariant(region_)),
      extraRegions(std::move(extraRegions_)) {
    // Needs the type, language and region set by the initialisers above, and must come before the
    // name lookup, which uses the code as its key.
    combined = GetLanguageCode();
    // A given name is taken even when empty. LocaleData passes one for each entry it loads, so
    // those locales do not consult its name table while it is still being filled.
    if (nativeName_) {
        nativeName = std::move(*nativeName_);
        return;
    }
    const auto& names = LocaleData::instance().nativeNames;
    if (auto found = names.find(combined); found != names.end()) nativeName = found->second;
}

Locale Locale::Create(std::string_view language, std::string_view region, std::vector<std::string> extraRegions,
                      std::optional<std::string> nativeName) {
    return Locale(language, region, std::move(extraRegions), std::move(nativeName));
}

// "en_us" becomes "en-US", and "de-" has an empty region and becomes plain "de". "-DE" and the
// empty text fail for lack of a language, and "zh-Hant-TW" fails with three parts.
std::optional<Locale> Locale::Parse(std::string_view input) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= input.size(); ++i) {
        if (i == input.size() || input[i] == '-' || input[i] == '_') {
            parts.push_back(input.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.size() > 2) return std::nullopt;
    Locale locale = Create(parts[0], parts.size() == 2 ? parts[1] : std::string_view());
    if (!locale.IsValid()) return std::nullopt;
    return locale;
}

bool Locale::TryParse(std::optional<std::string_view> input, std::optional<Locale>& locale) {
    // A failed parse also clears whatever `locale` held before.
    locale = input ? Parse(*input) : std::nullopt;
    return locale.has_value();
}

bool Locale::IsValid() const {
    switch (localeType) {
    case LocaleType::LanguageAndRegion:
        return !language.empty() && !region.empty();
    case LocaleType::Language:
        return !language.empty();
    }
    LogUnhandledType(localeType);
    return false;
}

std::string Locale::GetLanguageCode() const {
    switch (localeType) {
    case LocaleType::LanguageAndRegion:
        return language + "-" + region;
    case LocaleType::Language:
        return language;
    }
    LogUnhandledType(localeType);
    return {};
}

// Unsigned arithmetic lets the product wrap, where a signed overflow would be undefined. std::hash
// promises equal results only within one run, so the value must not be stored.
int32_t Locale::GetHashCode() const {
    uint32_t languageHash = static_cast<uint32_t>(std::hash<std::string>{}(language));
    uint32_t regionHash = static_cast<uint32_t>(std::hash<std::string>{}(region));
    return static_cast<int32_t>((languageHash * 397u) ^ regionHash);
}

} // namespace Tessal::Common::LocalizationManager
