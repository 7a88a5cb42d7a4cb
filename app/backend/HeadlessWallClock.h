#pragma once
#include <chrono>
#include <optional>
#include <thread>

namespace headless {

// The headless frames run far ahead of the wall clock, while the services' limits
// and answers keep to it: a frame in which the player waits on a service takes a
// frame's length of real time, so a service answering in time is heard and one that
// stopped answering does not use up the session's frames before the wait's bound.
inline void KeepFrameToTheWallClock() {
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
}

// The player's wait on a busy service, bounded on the wall clock from its first frame:
// true while the service stays busy within `most`, each such frame kept to the wall
// clock; false once it is not busy (the next wait is bounded anew) or the bound is up.
inline bool WaitOnService(bool busy, std::optional<std::chrono::steady_clock::time_point>& until,
                          std::chrono::steady_clock::duration most) {
    if (!busy) {
        until.reset();
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!until) until = now + most;
    if (now >= *until) return false;
    KeepFrameToTheWallClock();
    return true;
}

} // namespace headless
