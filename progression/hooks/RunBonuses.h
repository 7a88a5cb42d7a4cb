#pragma once
#include <cstdint>

#include "foundation/HookSlot.h"

// What the score multiplier and the power-up durations read of the run in
// progress: the run statistics' bonus flags and the state of the power-ups. The
// run statistics, which see the power-ups, install themselves here when they are
// created; until then no bonus is active and no hoverboard comes from a mystery
// power-up.
class IRunBonuses {
public:
    virtual ~IRunBonuses() = default;
    // The character-day live event's bonus applies to this run.
    virtual bool CharacterDayEventActivated() const = 0;
    virtual bool ScoreBoosterActivated() const = 0;
    // Which score booster was used, 1 to 3.
    virtual int32_t ScoreBoosterTier() const = 0;
    // The mystery power-up's plus-multiplier effect is running.
    virtual bool plusMultiplierEnabled() const = 0;
    virtual bool doubleScoreActive() const = 0;
    // The hoverboard now starting was granted by a mystery power-up.
    virtual bool IsARewardFromMysteryPowerup() const = 0;
    // Seconds of such a hoverboard.
    virtual float GetRandomHoverboardDuration() const = 0;
};

using RunBonuses = HookSlot<IRunBonuses>;
