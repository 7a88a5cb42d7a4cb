#pragma once
#include <chrono>
#include <thread>

namespace headless {

// The headless frames run far ahead of the wall clock, while the services' limits
// and answers keep to it: a frame in which the player waits on a service takes a
// frame's length of real time, so a service answering in time is heard and one that
// stopped answering does not use up the session's frames before the wait's bound.
inline void KeepFrameToTheWallClock() {
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
}

} // namespace headless
