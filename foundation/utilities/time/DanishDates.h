#pragma once
#include <string_view>

#include "foundation/utilities/time/DateTime.h"

// Date and time texts as the Danish culture ("da-DK") writes them: day before
// month, four-digit year, 24-hour time ("23-12-2012 22:00:00"). The date parts may
// be separated by '-', '.' or '/', the time parts by ':' or '.'; seconds and the
// whole time of day may be left out. A text without a zone is a calendar value of
// no kind (the device's local time); one ending in a zone (Z, +hh:mm, +hhmm, +hh)
// names that moment and reads as UTC. Stateless.
class DanishDates {
public:
    // False for any other text; result is then untouched.
    static bool TryParse(std::string_view text, DateTime& result);
};
