/*
 * Supplies the system clock and the process-wide pointer that selects the clock in use.
 */
#include "engine/loop/Clock.h"

#include <atomic>

namespace engine {

double SystemClock::MonotonicSeconds() const {
    using namespace std::chrono;
    // Set by the first call, which therefore returns about 0; every SystemClock shares this start.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

int64_t SystemClock::UtcTicks() const {
    using namespace std::chrono;
    auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // One tick is 100 ns, so 1,000,000,000 ns (one second) adds 10,000,000 ticks.
    return kUnixEpochTicks + sinceEpoch / 100;
}

namespace {
SystemClock g_system;
std::atomic<const IClock*> g_clock{&g_system};
} // namespace

const IClock& Clock::Current() {
    return *g_clock.load(std::memory_order_acquire);
}

// Null brings back the system clock. Only the pointer is stored, so the clock must outlive its use
// here.
void Clock::Set(const IClock* clock) {
    g_clock.store(clock ? clock : &g_system, std::memory_order_release);
}

} // namespace engine
