#pragma once

// The headless game's remote configuration: the start-up order of a phone (the
// hooks lower layers call up through, the online services, both settings
// downloads, the A/B tests and the age gate). A build without service addresses,
// or a machine without network, runs on the cached and built-in settings.
namespace headless {

// After the save and the language are set up.
void StartRemoteConfiguration();
// Before the engine shuts down.
void StopRemoteConfiguration();

} // namespace headless
