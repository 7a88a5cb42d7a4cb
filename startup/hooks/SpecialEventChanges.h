#pragma once
#include "engine/loop/Event.h"

// The special-event scheduler sits above start-up: it raises this whenever the
// active special event changes, since the new event may feature characters whose
// bundles are not cached yet. Until it exists nothing raises it.
class SpecialEventChanges {
public:
    static inline engine::Event<> OnOvEventChangedHandler;
};
