#pragma once
#include "foundation/HookSlot.h"
#include "progression/records/UpgradeType.h"

// How long a power-up lasts at the player's upgrade tier, as the flights read it.
// Installed at start-up by the composition root (PlayerUpgrades' durations,
// progression/); until then every power-up lasts 0 seconds, so a flight ends once
// its fly-ahead is over.
class IRunUpgrades {
public:
    virtual ~IRunUpgrades() = default;
    // Seconds; 0 for a type without a catalogue entry.
    virtual float GetUpgradeDuration(UpgradeType type) const = 0;
};

class RunUpgrades : public HookSlot<IRunUpgrades> {
public:
    static float GetUpgradeDuration(UpgradeType type) { return Call<&IRunUpgrades::GetUpgradeDuration>(type); }
};
