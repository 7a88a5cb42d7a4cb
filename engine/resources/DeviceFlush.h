#pragma once
#include <cstdint>

// Whether durable writes (the preference store's, the save's) flush to the device:
// on by default. Off turns every such flush into a no-op, for test programs that do
// not test durability; never for the game. Any thread.
namespace engine {

void SetDeviceFlush(bool enabled);
bool DeviceFlush();

// fsync(2) of an open file or folder when flushing is on, else nothing (0). Every
// durable write flushes through here, so that a flush on the frame thread, which
// would hold the frame for as long as the device takes, is counted.
int SyncToDevice(int fd);
// The thread that runs the frames: the one that called this last (the engine's
// frame loop calls it every frame; a program marks its start-up before the first).
void MarkFrameThread();
// Flushes asked for so far (made, or skipped while flushing is off) by any thread,
// by the frame thread for the game, and for the simulated platform.
struct DeviceFlushCount {
    uint64_t all = 0;
    uint64_t onFrameThread = 0;
    uint64_t simulatedPlatform = 0;
};
// While one lives on a thread, its flushes are the simulated platform's (the headless
// store's ledger stands for another process, whose flushes hold no frame on a phone):
// counted apart, never as the game's frame-thread flushes.
class SimulatedPlatformFlushes {
public:
    SimulatedPlatformFlushes();
    ~SimulatedPlatformFlushes();
    SimulatedPlatformFlushes(const SimulatedPlatformFlushes&) = delete;
    SimulatedPlatformFlushes& operator=(const SimulatedPlatformFlushes&) = delete;
};
DeviceFlushCount DeviceFlushesSoFar();

} // namespace engine
