#pragma once
#include "localization/Locale.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The data asset that lists the locales the game ships ("Tessal/LocalizationManager/
// LocaleData"). The authors enable or disable each entry; the enabled ones, in the
// asset's order, are the supported locales and the first of them is the default.
// Loaded on first use and kept for the process. An asset that is missing or
// enables no locale is logged as an error: there is then no supported and no
// default locale, and the text lookup runs without a language.
namespace Tessal::Common::LocalizationManager {

class LocaleData {
public:
    struct SerializableLocale {
        std::string nativeName;
        bool isEnabled = false;
        std::string language;
        std::string region;
        std::vector<std::string> extraRegions; // upper case, compared exactly
    };

    static constexpr const char* RESOURCE_PATH = "Tessal/LocalizationManager/LocaleData";

    static LocaleData& instance();

    // The first supported locale; none when the asset enables none.
    std::optional<Locale> defaultLocale() const;

    std::vector<Locale> supportedLocales;
    // Locale code → native name of every supported locale.
    std::unordered_map<std::string, std::string> nativeNames;
    // Stored in the asset: every entry, enabled or not, in the authors' order.
    std::vector<SerializableLocale> _locales;

    // Forgets the loaded asset; the next use loads it again (tests).
    static void ResetForTests();

private:
    void Load();

    static inline std::shared_ptr<LocaleData> _instance;
};

BOOST_DESCRIBE_STRUCT(LocaleData::SerializableLocale, (), (nativeName, isEnabled, language, region, extraRegions))
BOOST_DESCRIBE_STRUCT(LocaleData, (), (_locales))

} // namespace Tessal::Common::LocalizationManager
