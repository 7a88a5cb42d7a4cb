/*
 * Picks the simulated device's culture from the command line or the environment, and describes the
 * language the game ended up with. Only a language named explicitly can fail; the environment
 * falls back to the invariant culture. DescribeLanguage reads the chosen language, so it belongs
 * after the game's start.
 */
#include "app/device/HeadlessLocalization.h"

#include "localization/Localized.h"
#include "localization/Strings.h"
#include "platform/CultureInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "storage/save/facades/PreferencesSave.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace headless {

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

namespace {

// The culture of a POSIX locale text ("de_DE.UTF-8", "pt_BR@euro", "C"); the
// invariant culture for "C", "POSIX" and texts naming no culture.
CultureInfo FromEnvironment() {
    // The first variable that is set and not empty decides alone: if it names an unknown culture,
    // the result is the invariant one and the later variables are not tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string_view text = value;
        // A text with neither mark is kept whole, since substr takes npos as "to the end".
        text = text.substr(0, text.find_first_of(".@"));
        try {
            return CultureInfo::GetCultureInfo(text == "C" || text == "POSIX" ? "" : text);
        } catch (const CultureNotFoundException&) {
            return CultureInfo::InvariantCulture();
        }
    }
    return CultureInfo::InvariantCulture();
}

} // namespace

std::optional<CultureInfo> DeviceCulture(const std::optional<std::string>& language) {
    if (!language) return FromEnvironment();
    try {
        return CultureInfo::GetCultureInfo(*language);
    } catch (const CultureNotFoundException&) {
        std::fprintf(stderr, "runner: --language %s names no known language\n", language->c_str());
        return std::nullopt;
    }
}

std::string DescribeLanguage() {
    const Strings::Language& language = Strings::language();
    std::string preference = PreferencesSave::language();
    std::string described = language->locale ? language->locale->combined : "none";
    described += preference.empty() ? " (device locale " + DeviceUtility::GetUnfilteredLocale() + ")"
                                    : " (saved preference " + preference + ")";
    const std::string sample = Localization::Localized("FRONT_UI_TAP_TO_PLAY");
    // An empty sample is left out, so the summary shows no bare pair of quotes.
    if (!sample.empty()) described += " \"" + sample + "\"";
    return described;
}

} // namespace headless
