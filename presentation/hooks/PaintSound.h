#pragma once
#include "foundation/HookSlot.h"

// What the outfit props need of the runner's animation sounds: the switch for the
// spray-paint sound of the menu idles. The sound player installs itself here;
// until then there is no paint sound to switch.
class IPaintSound {
public:
    virtual ~IPaintSound() = default;
    virtual void SetPlayPaintSound(bool play) = 0;
};

using PaintSound = HookSlot<IPaintSound>;
