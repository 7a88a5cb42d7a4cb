#pragma once
#include <atomic>

// Seconds on a monotonic wall clock: what network time-outs run on. The game
// clock may run faster or slower than real time (a headless session runs flat
// out), a network does not. Any thread.
namespace Tessal::Common::HTTP {

class NetworkClock {
public:
    static double Seconds();
    // Reads `seconds` in place of the steady clock (tests that step time by hand);
    // nullptr goes back to the steady clock. Not owned.
    static void SetForTests(const std::atomic<double>* seconds);
};

} // namespace Tessal::Common::HTTP
