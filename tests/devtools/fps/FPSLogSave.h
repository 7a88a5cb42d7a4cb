#pragma once
#include "platform/records/PerformanceLevel.h"

namespace fpslogtest {

// A fresh save in the current data folder; and forgetting it with the device profile.
void StartSave();
void StopSave();
// The device profile made anew at the level, through the testers' override.
void SetDeviceLevel(PerformanceLevel level);

} // namespace fpslogtest
