#pragma once

// The headless game's platform services: the device profile's analytics report
// through the analytics facade (the housekeeping makes the notifications bridge).
namespace headless {

// Before the housekeeping starts the managers.
void StartPlatformServices();

} // namespace headless
