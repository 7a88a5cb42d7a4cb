#pragma once
#include "foundation/HookSlot.h"

// What the country restriction asks of the ad system: whether the player's daily
// limit of video ads is reached. Installed at start-up by the composition root
// (AdSystemDailyVideoLimit over AdSystemManager, ads/); until then no limit is reached.
class IDailyVideoLimit {
public:
    virtual ~IDailyVideoLimit() = default;
    virtual bool IsDailyVideoLimitReached() = 0;
};

using DailyVideoLimit = HookSlot<IDailyVideoLimit>;
