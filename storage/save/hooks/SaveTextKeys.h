#pragma once
#include <string_view>

#include "foundation/HookSlot.h"

// Whether a localization key is in the current language's table. Localization sits
// above the save and installs its lookup when it starts; until then no key is
// mapped, as before the tables are loaded.
class ISaveTextKeys {
public:
    virtual ~ISaveTextKeys() = default;
    virtual bool IsMapped(std::string_view key) const = 0;
};

class SaveTextKeys : public HookSlot<ISaveTextKeys> {
public:
    static bool IsMapped(std::string_view key) { return instance() && instance()->IsMapped(key); }
};
