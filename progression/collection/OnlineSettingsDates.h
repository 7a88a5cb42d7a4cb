#pragma once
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
};
