#include "tournament/Constants.h"

#include "localization/hooks/OnlineSettingsLookup.h"

#include <charconv>

namespace ZurEra {

namespace {

// The online setting read whole as a number of the type; the default when it is
// missing or not such a number.
template <class T>
T NumberSetting(std::string_view key, T defaultValue) {
    std::string text;
    if (!OnlineSettingsLookup::TryGetValue(key, text)) return defaultValue;
    T value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return defaultValue;
    return value;
}

} // namespace

double Constants::Number(std::string_view key, double defaultValue) {
    return NumberSetting(key, defaultValue);
}

int Constants::Int(std::string_view key, int defaultValue) {
    return NumberSetting(key, defaultValue);
}

std::string Constants::Text(std::string_view key, std::string_view defaultValue) {
    return OnlineSettingsLookup::GetValue(key, defaultValue);
}

} // namespace ZurEra
