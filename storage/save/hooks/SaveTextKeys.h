#pragma once
#include <string_view>

#include "foundation/HookSlot.h"

// Whether a localization key is in the current language's table. Installed at
// start-up by the composition root (StringsLookup, localization/); until then no
// key is mapped, as before the tables are loaded.
class ISaveTextKeys {
public:
    virtual ~ISaveTextKeys() = default;
    virtual bool IsMapped(std::string_view key) const = 0;
};

class SaveTextKeys : public HookSlot<ISaveTextKeys> {
public:
    static bool IsMapped(std::string_view key) { return Call<&ISaveTextKeys::IsMapped>(key); }
};
