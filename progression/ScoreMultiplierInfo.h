#pragma once
#include <cstdint>

#include "foundation/Event.h"

// The run's score multiplier: the raw multiplier grows with the mission sets the
// player has reached; the run's bonuses (character day, score booster, the plus
// multiplier) add to it and double score doubles the sum. The HUD listens to the
// change event; the run statistics multiply points by it.
class ScoreMultiplierInfo {
public:
    static inline Event<> onScoreMultiplierChanged;

    // The current mission set + 1, kept within 1 to 30.
    static int32_t rawMultiplier();
    // The raw multiplier of a record whose current mission set is `currentMissionSet`.
    static int32_t RawMultiplierOf(int32_t currentMissionSet);
    static int32_t scoreMultiplier();
    // Called whenever an input of the multiplier changes.
    static void TriggerOnScoreMultiplierChanged();
};
