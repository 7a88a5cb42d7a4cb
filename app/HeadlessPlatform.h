#pragma once

// The headless game's platform services, made at start-up as on the phone: the
// notifications bridge (the one without a native plugin, as the device is
// simulated) and the device profile's analytics report through the analytics facade.
namespace headless {

// After the save and the language: the options read the bridge from then on.
void StartPlatformServices();

} // namespace headless
