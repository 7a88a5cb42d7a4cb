#pragma once
#include "localization/Strings.h"
#include "progression/records/hooks/CatalogueText.h"
#include "storage/save/hooks/SaveTextKeys.h"

#include <optional>
#include <string>
#include <string_view>

// The current language's table as the catalogues and the save's migration read
// it: a key's text (empty for a key the table lacks) and whether the table has the
// key. Installed in CatalogueText and SaveTextKeys at start-up.
class StringsLookup : public ICatalogueText, public ISaveTextKeys {
public:
    std::string Get(std::string_view key) const override {
        const std::optional<std::string_view> text = Strings::Get(key);
        return text ? std::string(*text) : std::string();
    }
    bool IsMapped(std::string_view key) const override { return Strings::IsMapped(key); }
};
