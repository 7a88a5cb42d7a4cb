#pragma once

// Whether durable writes (the preference store's, the save's) flush to the device:
// on by default. Off turns every such flush into a no-op, for test programs that do
// not test durability; never for the game. Any thread.
namespace engine {

void SetDeviceFlush(bool enabled);
bool DeviceFlush();

} // namespace engine
