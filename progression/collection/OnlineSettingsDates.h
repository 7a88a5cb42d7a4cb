#pragma once
#include <functional>
#include <string_view>

#include "foundation/utilities/time/DateTime.h"

// The dates of the limited-time windows in the online settings, written the way
// the Danish culture writes them: day, month and four-digit year with hyphens,
// then the time of day ("23-12-2012 22:00:00"). They carry no zone and are read as
// the device's local time.
class OnlineSettingsDates {
public:
    static constexpr std::string_view kDisabled = "disabled";

    // Also without seconds or without the time of day; day and month may have one
    // digit. False for any other text, which callers treat as not parsing.
    static bool TryParse(std::string_view text, DateTime& result);

    // Whether the online setting `key` is there and says the window is disabled.
    static bool IsDisabled(std::string_view key);
    // A window's start from the setting `key`: defaultStart() without the setting, the
    // minimum date-time when it is disabled or does not parse.
    static DateTime StartDate(std::string_view key, const std::function<DateTime()>& defaultStart);
    // A window's end from the setting `key`: defaultEnd() without the setting or when it
    // does not parse, the minimum date-time when it is disabled.
    static DateTime ExpirationDate(std::string_view key, const std::function<DateTime()>& defaultEnd);
    // A row's own end, the maximum date-time when it names none.
    static DateTime DefaultExpiration(DateTime rowEnd) {
        return rowEnd == DateTime::MinValue() ? DateTime::MaxValue() : rowEnd;
    }
};
