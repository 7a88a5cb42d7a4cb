#pragma once

// Connects the promo codes to the code-redemption service: a client over the
// backend's requests, installed when the build names an https service address.
// Without one the promo codes report that no service is there.
namespace headless {

void StartCodeRedemption();
void StopCodeRedemption();

} // namespace headless
