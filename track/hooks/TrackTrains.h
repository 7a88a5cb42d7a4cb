#pragma once
#include "foundation/HookSlot.h"

// What the route manager needs of the moving trains when the runner dies: every
// active train goes on autopilot. The trains' shared updater installs itself here;
// until then no train moves, so there is none to steer.
class ITrackTrains {
public:
    virtual ~ITrackTrains() = default;
    virtual void ActivateAutoPilot() = 0;
};

using TrackTrains = HookSlot<ITrackTrains>;
