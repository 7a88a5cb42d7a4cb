/*
 * Looks up an online setting by key and parses its text, giving the caller's default when either
 * step fails.
 */
#include "social/SocialSetting.h"

#include "foundation/utilities/text/WholeNumber.h"
#include "localization/hooks/OnlineSettingsLookup.h"

#include <string>

namespace Social {

int32_t Setting(std::string_view key, int32_t fallback) {
    std::string text;
    if (!OnlineSettingsLookup::TryGetValue(key, text)) return fallback;
    return ParseWholeNumber<int32_t>(text).value_or(fallback);
}

} // namespace Social
