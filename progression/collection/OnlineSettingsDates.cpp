#include "progression/collection/OnlineSettingsDates.h"

#include <array>

bool OnlineSettingsDates::TryParse(std::string_view text, DateTime& result) {
    static constexpr std::array<std::string_view, 3> kFormats{"d-M-yyyy H:mm:ss", "d-M-yyyy H:mm", "d-M-yyyy"};
    for (std::string_view format : kFormats)
        if (DateTime::TryParseExact(text, format, DateTimeStyles::AllowWhiteSpaces, result)) return true;
    return false;
}
