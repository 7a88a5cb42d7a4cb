/*
 * Turns the raw texts of the online settings into numbers, flags and texts. Each getter fetches
 * its text through TryGetValue and quietly returns the caller's default when the key is missing; a
 * number or flag that is present but does not parse is logged through LogUnreadable before the
 * default goes back.
 */
#include "progression/hooks/RemoteSettings.h"

#include <charconv>
#include <cmath>

#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"

namespace {

void LogUnreadable(std::string_view key, const std::string& text) {
    SDebug::LogError("OnlineSettings.GetValue() " + std::string(key) +
                     " returns the defaultValue because send string was " + text);
}

} // namespace

float RemoteSettings::GetFloat(std::string_view key, float defaultValue) {
    std::string text;
    if (!TryGetValue(key, text)) return defaultValue;
    float value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // std::from_chars takes a leading minus but no plus, so one plus is stepped over: +1.5 reads
    // as 1.5.
    if (begin != end && *begin == '+') ++begin;
    const auto [last, error] = std::from_chars(begin, end, value);
    // The number must use up the whole text, so 1.5x fails; from_chars also accepts inf and nan,
    // which isfinite turns away.
    if (error != std::errc() || last != end || !std::isfinite(value)) {
        LogUnreadable(key, text);
        return defaultValue;
    }
    return value;
}

bool RemoteSettings::GetFlag(std::string_view key, bool defaultValue) {
    std::string text;
    if (!TryGetValue(key, text)) return defaultValue;
    // As the online settings read a flag: white space around the word is allowed.
    const std::string_view word = Tessal::Common::Extensions::StringExtensions::Trim(text);
    if (Tessal::Common::Extensions::StringExtensions::EqualsIgnoreCase(word, "true")) return true;
    if (Tessal::Common::Extensions::StringExtensions::EqualsIgnoreCase(word, "false")) return false;
    LogUnreadable(key, text);
    return defaultValue;
}

std::string RemoteSettings::GetText(std::string_view key, std::string_view defaultValue) {
    std::string text;
    return TryGetValue(key, text) ? text : std::string(defaultValue);
}
