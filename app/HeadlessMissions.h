#pragma once
#include <string>

// The run statistics and the mission engine in the headless game: installed where
// the run reports, run tracking from the start of play to the game over (the in-run
// screen and the screen controller do that on the phone), the statistics listener on
// the runner and the score step of the HUD each frame.
class HeadlessMissions {
public:
    // After the save is loaded.
    static void Start();
    // After the game scene is built.
    static void AttachToScene();
    // Before the engine shuts down.
    static void Stop();
    // ", score S, missions completed M, mission set N" and the progress of the set's
    // three missions once a game was played, else empty.
    static std::string Summary();
};
