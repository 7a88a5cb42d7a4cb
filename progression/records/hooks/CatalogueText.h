#pragma once
#include <string>
#include <string_view>

// The localized text of a catalogue's localization key in the current language.
// Localization sits above the save and installs its lookup here when it starts;
// until then every key reads as empty text, as a key missing from the tables does.
class CatalogueText {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        virtual std::string Get(std::string_view key) const = 0;
    };

    static ISource* source() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSource(ISource* source) { Slot() = source; }

    static std::string Get(std::string_view key) { return source() ? source()->Get(key) : std::string(); }

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
