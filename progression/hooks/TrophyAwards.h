#pragma once
#include "progression/records/Stat.h"

// Whether an award still waits for a trophy: the first statistic award with a goal
// on the trophy's statistic is in progress and that goal is not reached. The awards
// manager installs itself here when it starts; until then no award tracks a
// trophy, so boxes give none.
class TrophyAwards {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        virtual bool ShouldSpawnOldTrophyForStat(Stat stat) const = 0;
    };

    static ISource* source() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSource(ISource* source) { Slot() = source; }

    static bool ShouldSpawnOldTrophyForStat(Stat stat) {
        return source() && source()->ShouldSpawnOldTrophyForStat(stat);
    }

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
