/*
 * Reads the bounds of limited-time windows from the online settings and calls the caller's default
 * only when it is needed.
 */
#include "progression/collection/OnlineSettingsDates.h"

#include <array>
#include <string>

#include "progression/hooks/RemoteSettings.h"

bool OnlineSettingsDates::TryParse(std::string_view text, DateTime& result) {
    // Tried from the longest to the shortest: "23-12-2012 22:00" fails the first for want of
    // seconds and matches the second.
    static constexpr std::array<std::string_view, 3> kFormats{"d-M-yyyy H:mm:ss", "d-M-yyyy H:mm", "d-M-yyyy"};
    for (std::string_view format : kFormats)
        if (DateTime::TryParseExact(text, format, DateTimeStyles::AllowWhiteSpaces, result)) return true;
    return false;
}

bool OnlineSettingsDates::IsDisabled(std::string_view key) {
    std::string value;
    return RemoteSettings::TryGetValue(key, value) && value == kDisabled;
}

DateTime OnlineSettingsDates::StartDate(std::string_view key, const std::function<DateTime()>& defaultStart) {
    std::string value;
    if (!RemoteSettings::TryGetValue(key, value)) return defaultStart();
    DateTime start;
    if (value != kDisabled && TryParse(value, start)) return start;
    return DateTime::MinValue();
}

DateTime OnlineSettingsDates::ExpirationDate(std::string_view key, const std::function<DateTime()>& defaultEnd) {
    std::string value;
    if (!RemoteSettings::TryGetValue(key, value)) return defaultEnd();
    // As an end this lies before any present time, so a window open strictly before its end stays
    // closed.
    if (value == kDisabled) return DateTime::MinValue();
    DateTime end;
    return TryParse(value, end) ? end : defaultEnd();
}
