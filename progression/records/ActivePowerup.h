#pragma once
#include "progression/records/UpgradeType.h"

// A power-up running in the current run, kept by the run statistics for the run.
struct ActivePowerup {
    UpgradeType type = UpgradeType::_notset;
    float timeLeft = 0.0f;      // seconds
    float timeActivated = 0.0f; // the engine's game time at the start
    bool Paused = false;
};
