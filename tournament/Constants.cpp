#include "tournament/Constants.h"

#include "localization/hooks/OnlineSettingsLookup.h"

#include <charconv>

namespace ZurEra {

double Constants::Number(std::string_view key, double defaultValue) {
    std::string text;
    if (!OnlineSettingsLookup::TryGetValue(key, text)) return defaultValue;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return defaultValue;
    return value;
}

int Constants::Int(std::string_view key, int defaultValue) {
    std::string text;
    if (!OnlineSettingsLookup::TryGetValue(key, text)) return defaultValue;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return defaultValue;
    return value;
}

std::string Constants::Text(std::string_view key, std::string_view defaultValue) {
    return OnlineSettingsLookup::GetValue(key, defaultValue);
}

} // namespace ZurEra
