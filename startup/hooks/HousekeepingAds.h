#pragma once
#include "foundation/HookSlot.h"

// What the housekeeping asks of the ad system: create it, once the age restriction
// is known (a second call is ignored there). Installed by the ad system (ads/);
// until then no ad runs.
class IHousekeepingAds {
public:
    virtual ~IHousekeepingAds() = default;
    virtual void CreateAdSystemManager() = 0;
};

using HousekeepingAds = HookSlot<IHousekeepingAds>;
