#pragma once

// Puts the sign-in facade behind the save's view of the account: the save reads the
// authorised account's tag from it and hears of each sign-in. The simulated Google
// account of the device answers the native sign-ins.
namespace headless {

void StartAccount();
void StopAccount();

} // namespace headless
