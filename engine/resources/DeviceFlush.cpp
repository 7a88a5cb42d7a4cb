/*
 * Passes flush requests to fsync behind a process-wide switch, adding each to a total and, where
 * it applies, to either the simulated platform's or the frame thread's count.
 */
#include "engine/resources/DeviceFlush.h"

#include <atomic>
#include <thread>
#include <unistd.h>

namespace engine {

namespace {
std::atomic<bool> g_deviceFlush{true};
// The default id matches no running thread, so nothing counts as a frame-thread flush before
// MarkFrameThread.
std::atomic<std::thread::id> g_frameThread{};
std::atomic<uint64_t> g_flushes{0};
std::atomic<uint64_t> g_frameThreadFlushes{0};
std::atomic<uint64_t> g_platformFlushes{0};
// A depth, not a flag: when an inner scope ends, 2 drops to 1 and the outer still holds.
thread_local int t_platformScopes = 0;
} // namespace

SimulatedPlatformFlushes::SimulatedPlatformFlushes() {
    ++t_platformScopes;
}

SimulatedPlatformFlushes::~SimulatedPlatformFlushes() {
    --t_platformScopes;
}

int SyncToDevice(int fd) {
    // Counted whether or not flushing is on: a test program without flushes still
    // sees where they would happen.
    g_flushes.fetch_add(1, std::memory_order_relaxed);
    // Tested first, so a scope on the frame thread keeps its flushes out of g_frameThreadFlushes.
    if (t_platformScopes > 0)
        g_platformFlushes.fetch_add(1, std::memory_order_relaxed);
    else if (std::this_thread::get_id() == g_frameThread.load(std::memory_order_relaxed))
        g_frameThreadFlushes.fetch_add(1, std::memory_order_relaxed);
    return DeviceFlush() ? ::fsync(fd) : 0;
}

void MarkFrameThread() {
    g_frameThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

// Three separate relaxed loads: with flushes running elsewhere, the counts may not match one
// moment.
DeviceFlushCount DeviceFlushesSoFar() {
    return {g_flushes.load(std::memory_order_relaxed), g_frameThreadFlushes.load(std::memory_order_relaxed),
            g_platformFlushes.load(std::memory_order_relaxed)};
}

void SetDeviceFlush(bool enabled) {
    g_deviceFlush.store(enabled, std::memory_order_relaxed);
}

bool DeviceFlush() {
    return g_deviceFlush.load(std::memory_order_relaxed);
}

} // namespace engine
