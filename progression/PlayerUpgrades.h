#pragma once
#include <cstdint>

#include "foundation/random/containers/OrderedMap.h"
#include "progression/records/UpgradeType.h"

// The upgrades catalogue as it applies to this player: how long a power-up lasts
// at the player's tier, how long one tier higher, how many tiers the permanent
// upgrades add up to and whether an upgrade is complete. Reads the tiers from the
// inventory save and, for the hoverboard, the run's mystery power-up.
class PlayerUpgrades {
public:
    // Seconds; 0 for a type the catalogue lacks or a row without durations.
    static float GetUpgradeDuration(UpgradeType type);
    // Stays at the last duration once the last tier is reached.
    static float GetNextUpgradeDuration(UpgradeType type);
    // The tiers of jetpack, super sneakers, coin magnet and double score together.
    static int32_t CountUpgradeTiers();
    // The same count over a record's tiers (a type missing from them is tier 0).
    static int32_t CountUpgradeTiers(const OrderedMap<UpgradeType, int32_t>& tiers);
    // At the last tier or beyond; always for types without tiers.
    static bool IsCompleted(UpgradeType type);
    // The run's flights take their durations from here from now on.
    static void InstallForRun();
    static void RemoveFromRun();
};
