#pragma once
#include <string_view>

#include "foundation/HookSlot.h"
#include "foundation/utilities/time/DateTime.h"

// Reading a date-time text the way the device's culture writes it; older versions
// of the game stored dates in that form. Installed at start-up by the composition
// root (DeviceCultureDates over the platform's cultures, platform/); without one the
// device culture is the invariant culture.
class ISaveDeviceCulture {
public:
    virtual ~ISaveDeviceCulture() = default;
    // The value keeps the kind the text names (unspecified without a zone).
    virtual bool TryParseDateTime(std::string_view text, DateTime& result) const = 0;
};

class SaveDeviceCulture : public HookSlot<ISaveDeviceCulture> {
public:
    static bool TryParseDateTime(std::string_view text, DateTime& result) {
        if (instance()) return instance()->TryParseDateTime(text, result);
        return DateTime::TryParse(text, result, DateTimeStyles::AllowWhiteSpaces | DateTimeStyles::RoundtripKind);
    }
};
