#pragma once
#include <string>

#include "foundation/HookSlot.h"

// What the analytics facade asks of the screen controller: whether there is one,
// and the popup it shows (empty when none). The UI framework implements it; until
// it is installed there is no controller and a double-coins purchase counts as
// made outside a popup.
class IFlurryScreens {
public:
    virtual ~IFlurryScreens() = default;
    virtual bool IsInstanced() = 0;
    virtual std::string GetCurrentPopupName() = 0;
};

using FlurryScreens = HookSlot<IFlurryScreens>;
