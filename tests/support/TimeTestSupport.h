#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/loop/Clock.h"

// Sets the process time zone for one test and restores the previous one.
// POSIX rule strings keep the tests independent of the installed zone database.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) m_previous = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_previous)
            setenv("TZ", m_previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_previous;
};

// Central Europe: +1, +2 from the last Sunday of March 02:00 to the last Sunday of October 03:00.
inline constexpr const char* kBerlinRule = "CET-1CEST,M3.5.0,M10.5.0/3";
// US east coast: -5, -4 from the second Sunday of March to the first Sunday of November.
inline constexpr const char* kNewYorkRule = "EST5EDT,M3.2.0,M11.1.0";
inline constexpr const char* kIndiaRule = "IST-5:30";
inline constexpr const char* kPlusTwoRule = "XXT-2";

// Installs a manual clock for one test.
class ScopedManualClock {
public:
    explicit ScopedManualClock(int64_t utcTicks = engine::ManualClock::kDefaultStartTicks) : clock(utcTicks) {
        engine::Clock::Set(&clock);
    }
    ~ScopedManualClock() { engine::Clock::Set(nullptr); }
    ScopedManualClock(const ScopedManualClock&) = delete;
    ScopedManualClock& operator=(const ScopedManualClock&) = delete;

    engine::ManualClock clock;
};
