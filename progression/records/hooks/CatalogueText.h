#pragma once
#include <string>
#include <string_view>

#include "foundation/HookSlot.h"

// The localized text of a catalogue's localization key in the current language.
// Installed at start-up by the composition root (StringsLookup, localization/);
// until then every key reads as empty text, as a key missing from the tables does.
class ICatalogueText {
public:
    virtual ~ICatalogueText() = default;
    virtual std::string Get(std::string_view key) const = 0;
};

class CatalogueText : public HookSlot<ICatalogueText> {
public:
    static std::string Get(std::string_view key) { return Call<&ICatalogueText::Get>(key); }
};
