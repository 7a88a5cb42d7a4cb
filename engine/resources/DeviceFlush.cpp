#include "engine/resources/DeviceFlush.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> g_deviceFlush{true};
} // namespace

void SetDeviceFlush(bool enabled) {
    g_deviceFlush.store(enabled, std::memory_order_relaxed);
}

bool DeviceFlush() {
    return g_deviceFlush.load(std::memory_order_relaxed);
}

} // namespace engine
