#pragma once
#include <string_view>

// Whether a localization key is in the current language's table. Localization sits
// above the save and installs its lookup when it starts; until then no key is
// mapped, as before the tables are loaded.
class SaveTextKeys {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        virtual bool IsMapped(std::string_view key) const = 0;
    };

    static ISource* source() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSource(ISource* source) { Slot() = source; }

    static bool IsMapped(std::string_view key) { return source() && source()->IsMapped(key); }

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
