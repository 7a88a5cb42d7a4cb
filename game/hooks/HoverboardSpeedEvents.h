#pragma once
#include "foundation/Event.h"

// A board with the speed or high-speed ability switched on (before its flag is set
// and the run's speed raised) and off (while its flag is still set). The hoverboard
// raises them; they live here so that the speed stripes can subscribe before it
// exists.
class HoverboardSpeedEvents {
public:
    static inline Event<> OnSpeedStart;
    static inline Event<> OnSpeedEnd;
};
