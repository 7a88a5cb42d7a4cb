#pragma once
#include "foundation/utilities/time/DateTime.h"
#include "foundation/HookSlot.h"

// What the housekeeping asks of the ad system: create it (a second call is ignored
// there), set up the offer wall, and when the player last watched the video for
// keys (the daily video reminder). Installed by the ad system (ads/, not built yet);
// until then no ad runs and no video was watched.
class IHousekeepingAds {
public:
    virtual ~IHousekeepingAds() = default;
    virtual void CreateAdSystemManager() = 0;
    virtual void InitializeOfferWall() = 0;
    // The minimum date when none was seen.
    virtual DateTime GetLastTimeAVideoForKeysWasSeen() const = 0;
};

using HousekeepingAds = HookSlot<IHousekeepingAds>;
