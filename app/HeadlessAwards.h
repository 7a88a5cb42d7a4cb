#pragma once

// The awards in the headless game: built once the save and the collection are up,
// as the start-up housekeeping does on the phone; each met tier is printed where the
// phone shows its slide-in, and the end of a game stands in for the game-over
// screen that the single-run awards wait for.
class HeadlessAwards {
public:
    // After the save, the collection and the missions have started.
    static void Start();
    // Before the engine shuts down.
    static void Stop();
};
