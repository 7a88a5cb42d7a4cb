#pragma once

// The in-run screens' part of a run: the one place that hears a run start and end.
// When a run starts the revive offer's price and counters are reset (for a run the
// run-start screen did not start, as the automation's); when it ends, after the
// screen controller's game over has shown "GameOverScreen" (which counts the run,
// keeps the high score and pays the coins), the save is written. Main thread only.
class RunScreens {
public:
    // Subscribes to the run controller's start and end; again only after Stop.
    static void Start();
    static void Stop();
};
