#pragma once
#include <string>

// The headless game's coins and pickups: the coin manager with its coin template
// and the pickup manager with the pickup and picker tables, made in the game scene;
// it counts what the runner collects.
namespace headless {

// In the game scene being built, before the run controller.
void CreatePickups();
// ", coins N, pickups TYPE xN ..." for the run so far.
std::string PickupsSummary();

} // namespace headless
