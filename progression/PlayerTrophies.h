#pragma once
#include "progression/records/Trophies.h"

// The trophies as the player collects them: each one found counts toward its
// statistic in the player save, which the awards read.
class PlayerTrophies {
public:
    // Adds one to the trophy's statistic; nothing for a value outside the trophies.
    static void OldTrophySpawned(Info::Trophies::Trophy trophy);
};
