#pragma once
#include "foundation/HookSlot.h"
#include "foundation/utilities/time/DateTime.h"

// What the housekeeping asks of the rewarded videos: set up the offer wall, and
// when the player last watched the video for keys (the daily video reminder); and
// what the screen controller asks: whether the offer wall was opened. Installed at
// start-up by the composition root (RewardedVideoHousekeeping over OfferWallManager
// and VideoAdPrizeManager, ads/); until then no video was watched and the offer wall
// never opens.
class IHousekeepingOfferWall {
public:
    virtual ~IHousekeepingOfferWall() = default;
    virtual void InitializeOfferWall() = 0;
    // The minimum date when none was seen.
    virtual DateTime GetLastTimeAVideoForKeysWasSeen() const = 0;
    // The offer wall was opened since the last question; asking clears it.
    virtual bool isOfferwallActive() { return false; }
};

using HousekeepingOfferWall = HookSlot<IHousekeepingOfferWall>;
