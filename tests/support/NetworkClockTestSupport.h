#pragma once
#include "backend/http/NetworkClock.h"

#include <atomic>

// The network clock by hand for one test: time-outs pass only when the test says
// real time has passed, however fast frames run.
class ScopedNetworkClock {
public:
    ScopedNetworkClock() { Tessal::Common::HTTP::NetworkClock::SetForTests(&m_seconds); }
    ~ScopedNetworkClock() { Tessal::Common::HTTP::NetworkClock::SetForTests(nullptr); }
    ScopedNetworkClock(const ScopedNetworkClock&) = delete;
    ScopedNetworkClock& operator=(const ScopedNetworkClock&) = delete;
    void Advance(double seconds) { m_seconds.store(m_seconds.load() + seconds); }

private:
    std::atomic<double> m_seconds{1000};
};
