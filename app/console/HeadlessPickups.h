#pragma once
#include <string>

// What the console tells of a run's coins and pickups: it counts what the runner
// collects from the game scene's coin and pickup managers.
namespace headless {

// Once the game scene is built; the counts start again.
void CountPickups();
// ", coins N, pickups TYPE xN ..." for the run so far.
std::string PickupsSummary();

} // namespace headless
