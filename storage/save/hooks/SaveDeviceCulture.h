#pragma once
#include <string_view>

#include "foundation/utilities/time/DateTime.h"

// Reading a date-time text the way the device's culture writes it. Older versions
// of the game stored dates in that form; the platform layer, which knows the
// device's cultures, installs its parser here. Without one the device culture is
// the invariant culture.
class SaveDeviceCulture {
public:
    class IParser {
    public:
        virtual ~IParser() = default;
        // The value keeps the kind the text names (unspecified without a zone).
        virtual bool TryParseDateTime(std::string_view text, DateTime& result) const = 0;
    };

    static IParser* parser() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetParser(IParser* parser) { Slot() = parser; }

    static bool TryParseDateTime(std::string_view text, DateTime& result) {
        if (parser()) return parser()->TryParseDateTime(text, result);
        return DateTime::TryParse(text, result, DateTimeStyles::AllowWhiteSpaces | DateTimeStyles::RoundtripKind);
    }

private:
    static IParser*& Slot() {
        static IParser* installed = nullptr;
        return installed;
    }
};
