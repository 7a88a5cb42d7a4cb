#include "social/SocialSetting.h"

#include "localization/hooks/OnlineSettingsLookup.h"

#include <charconv>
#include <string>

namespace Social {

int32_t Setting(std::string_view key, int32_t fallback) {
    std::string text;
    if (!OnlineSettingsLookup::TryGetValue(key, text)) return fallback;
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty() ? value : fallback;
}

} // namespace Social
