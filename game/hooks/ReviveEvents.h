#pragma once
#include "foundation/Event.h"

// The revive sequence's start, raised by the revive component (which then calls
// Game::Revive); here so that listeners of the run can subscribe before it exists.
class ReviveEvents {
public:
    static inline Event<> OnRevive;
};
