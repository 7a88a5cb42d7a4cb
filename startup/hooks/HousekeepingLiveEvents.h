#pragma once
#include "foundation/HookSlot.h"

#include <cstdint>

// What the housekeeping asks of the live events: start the special-event scheduler,
// download today's daily word, and the daily word's streak reward for a day (the
// last reward for later days) for the reminder's text. The streak itself comes
// from progression's DailyWordStreak. Installed by the live events (events/);
// until then there is no event and no daily word.
class IHousekeepingLiveEvents {
public:
    struct DailyWordReward {
        enum class Kind : int32_t { Coins, SuperMysteryBox, MysteryBox };
        Kind kind = Kind::Coins;
        int32_t coins = 0;
    };

    virtual ~IHousekeepingLiveEvents() = default;
    virtual void InitializeEventScheduler() = 0;
    virtual void DownloadDailyWord() = 0;
    virtual DailyWordReward GetRewardForDay(int32_t dayIndex) const = 0;
};

using HousekeepingLiveEvents = HookSlot<IHousekeepingLiveEvents>;
