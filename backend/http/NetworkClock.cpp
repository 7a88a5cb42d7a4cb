#include "backend/http/NetworkClock.h"

#include <chrono>

namespace Tessal::Common::HTTP {

namespace {
std::atomic<const std::atomic<double>*> g_override{nullptr};
} // namespace

double NetworkClock::Seconds() {
    if (const std::atomic<double>* seconds = g_override.load(std::memory_order_acquire)) return seconds->load();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void NetworkClock::SetForTests(const std::atomic<double>* seconds) {
    g_override.store(seconds, std::memory_order_release);
}

} // namespace Tessal::Common::HTTP
