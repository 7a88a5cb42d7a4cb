#pragma once
// The loopback tournament service of the refresh benchmark, kept in its own file:
// its HTTPS server's headers and the save's headers cannot share one.
#include <string>

namespace benchservice {

// Starts the service (once) with a tournament for DK; every answer waits `latencyMs`.
void Start(int latencyMs);
std::string BaseUrl();
std::string RootPem();
// Exchanges served so far.
size_t Exchanges();
void Stop();

} // namespace benchservice
