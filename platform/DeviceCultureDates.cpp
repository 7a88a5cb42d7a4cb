/*
 * Looks up the current culture on each call, so a later change takes effect.
 */
#include "platform/DeviceCultureDates.h"

#include "platform/CultureInfo.h"

bool DeviceCultureDates::TryParseDateTime(std::string_view text, DateTime& result) const {
    return CultureInfo::CurrentCulture().TryParseDateTime(text, result);
}
