#pragma once
#include <cstdint>
#include <string>

// The headless game's track: the authored content from resources/Track, laid by the
// route manager from a seeded generator, so a run's track follows from its seed.
namespace headless {

// Loads the content once for the process; false, with the error, when it is bad.
bool LoadTrack(std::string& error);
// In the game scene being built: the route manager from the content. Call before
// the run controller is made, which resets the routes on its first frame.
void CreateTrack();
// The run's generator, reseeded, before the first frame.
void SeedTrack(uint32_t seed);
// The whole game scene being built: the track and its pickups, the cameras (the 2D
// one under the interface's root, scaled to the screen), the
// runner with its presentation (attached before the run controller initializes the
// runner), power-ups, guard, revive, run controller and effects, the track seeded,
// the missions attached.
void CreateGameScene(uint32_t trackSeed);

} // namespace headless
