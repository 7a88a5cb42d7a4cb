#pragma once
#include "foundation/Event.h"
#include "game/records/PickupType.h"

// Every pickup the pickup manager places on the track, with its kind; the run
// statistics count them per run. It lives here so that the statistics can subscribe
// before the track exists.
class PickupSpawns {
public:
    static inline Event<PickupType> OnPickupSpawned;
};
