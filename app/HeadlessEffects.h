#pragma once

// The headless game's bridges from the run's effects to the runner's presentation.
namespace headless {

// The run's effects follow the head joint of the in-run driver's current model.
void InstallRunnerHead();

} // namespace headless
