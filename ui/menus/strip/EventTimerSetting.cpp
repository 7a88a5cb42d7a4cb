/*
 * Fetches an online setting as text and decides whether it means on, treating a missing or
 * unrecognised value as off.
 */
#include "ui/menus/strip/EventTimerSetting.h"

#include "events/OvEventsManagerController.h"
#include "localization/hooks/OnlineSettingsLookup.h"

#include <cctype>
#include <string>

namespace UI::Screens {

bool EventTimerHidden() {
    const std::string value =
        OnlineSettingsLookup::GetValue(OvEventsManagerController::ONLINE_SETTING_EVENT_HIDE_TIMER, "false");
    const size_t first = value.find_first_not_of(" \t");
    const size_t last = value.find_last_not_of(" \t");
    // A blank value has no first character. For " TRUE " first is 1 and last is 4, which gives the
    // needed length of 4.
    if (first == std::string::npos || last - first + 1 != 4) return false;
    std::string word = value.substr(first, 4);
    // The cast to unsigned char is needed because tolower is undefined for negative values.
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word == "true";
}

} // namespace UI::Screens
