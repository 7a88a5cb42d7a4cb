#pragma once
#include "progression/records/Trophies.h"

// The trophies as the player collects them: each one found counts toward its
// statistic in the player save, which the awards read, and a box may give one only
// while its award still waits for it.
class PlayerTrophies {
public:
    // Adds one to the trophy's statistic; nothing for a value outside the trophies.
    static void OldTrophySpawned(Info::Trophies::Trophy trophy);
    // The first statistic award with a goal on the trophy's statistic is in
    // progress and that goal is not reached.
    static bool ShouldSpawnTrophy(Info::Trophies::Trophy trophy);
};
