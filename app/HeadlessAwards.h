#pragma once

// The awards in the headless game (the start-up housekeeping builds them in their
// slot, as on the phone): the end of a game stands in for the game-over screen that
// the single-run awards wait for. Each met tier shows its banner through the
// screen controller.
class HeadlessAwards {
public:
    // Before the housekeeping starts the managers.
    static void Start();
    // Before the engine shuts down.
    static void Stop();
};
