#pragma once
#include <cstdint>
#include <string>

namespace VARNOK::Orvane {
class Game;
}

// The game scene of a run on the generated track, made in code where a phone
// build loads it: the track's look and route manager from the authored content
// (resources/Track), the coins and pickups, the cameras, the runner with its
// presentation (attached before the run controller initializes the runner), the
// power-ups, the guard, the revive, the run controller and the runner's effects;
// the run's generator seeded, so a run's track follows from its seed. Main
// thread only.
class WholeGameScene {
public:
    // Loads the content once per game (kept until UnloadContent); false, with the
    // error, when it is bad.
    static bool LoadContent(std::string& error);
    // Destroys the loaded content: an engine shutdown destroys its objects, so a
    // later game in the same process must load it again.
    static void UnloadContent();
    // In the scene being built, after LoadContent.
    static VARNOK::Orvane::Game* Build(uint32_t trackSeed);
};
