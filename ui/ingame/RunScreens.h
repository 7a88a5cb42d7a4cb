#pragma once
#include "ui/ingame/GameOverPayout.h"

// The in-run screens' part of a run, until the screens land: the one place that
// hears a run start and end and calls their rules in order. When a run starts the
// revive offer's price and counters are reset (the run-start screen); the HUD starts
// the missions' tracking of the run as it shows. When it ends, after the
// screen controller's game over has counted the run and closed the missions' run:
// the game-over screen's payout, and the save is written. Main thread only.
class RunScreens {
public:
    // Subscribes to the run controller's start and end; again only after Stop.
    static void Start();
    static void Stop();
    static const GameOverPayout& gameOver();
};
