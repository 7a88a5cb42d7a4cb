#pragma once
#include "foundation/HookSlot.h"
#include "progression/records/Stat.h"

// Whether an award still waits for a trophy: the first statistic award with a goal
// on the trophy's statistic is in progress and that goal is not reached. The awards
// manager installs itself here when it starts; until then no award tracks a
// trophy, so boxes give none.
class ITrophyAwards {
public:
    virtual ~ITrophyAwards() = default;
    virtual bool ShouldSpawnOldTrophyForStat(Stat stat) const = 0;
};

class TrophyAwards : public HookSlot<ITrophyAwards> {
public:
    static bool ShouldSpawnOldTrophyForStat(Stat stat) {
        return instance() && instance()->ShouldSpawnOldTrophyForStat(stat);
    }
};
