#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

// The source of real time for the whole process. Tests and the headless game use a
// ManualClock so frames can run faster than real time and stay deterministic.
namespace engine {

class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since an arbitrary fixed start; never goes backwards.
    virtual double MonotonicSeconds() const = 0;
    // Wall-clock time as 100-ns ticks since 0001-01-01 UTC.
    virtual int64_t UtcTicks() const = 0;
};

class SystemClock : public IClock {
public:
    double MonotonicSeconds() const override;
    int64_t UtcTicks() const override;
};

// Starts at the given wall-clock time and moves only when advanced. The main thread
// advances it while worker threads (requests, the save writer, the event log) read
// it, so its time is atomic.
class ManualClock : public IClock {
public:
    // 2026-01-01T00:00:00Z unless told otherwise.
    static constexpr int64_t kDefaultStartTicks = 639028224000000000;

    explicit ManualClock(int64_t startUtcTicks = kDefaultStartTicks) : m_startTicks(startUtcTicks) {}
    double MonotonicSeconds() const override { return m_seconds.load(std::memory_order_relaxed); }
    int64_t UtcTicks() const override {
        return m_startTicks.load(std::memory_order_relaxed) +
               static_cast<int64_t>(m_seconds.load(std::memory_order_relaxed) * 1e7 + 0.5);
    }
    void Advance(double seconds) {
        if (seconds > 0)
            m_seconds.store(m_seconds.load(std::memory_order_relaxed) + seconds, std::memory_order_relaxed);
    }
    void SetUtcTicks(int64_t ticks) {
        m_startTicks.store(ticks, std::memory_order_relaxed);
        m_seconds.store(0, std::memory_order_relaxed);
    }

private:
    std::atomic<int64_t> m_startTicks;
    std::atomic<double> m_seconds = 0;
};

// Ticks between 0001-01-01 and 1970-01-01.
inline constexpr int64_t kUnixEpochTicks = 621355968000000000;

class Clock {
public:
    // The process clock; a SystemClock until replaced. Not owned when set.
    static const IClock& Current();
    static void Set(const IClock* clock); // nullptr restores the system clock
};

} // namespace engine
