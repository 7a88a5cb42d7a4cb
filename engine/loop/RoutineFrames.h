#pragma once
#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

// Frames for `count` routines like the one `make` returns, made at once and given
// back to the free lists: that many of them running together later (mid-run) take
// nothing from the heap. The routines are made but never run; only their frames
// stay. Call it where a heap allocation does not matter (start-up, a run's intro).
template <class Make>
void KeepRoutineFrames(size_t count, Make&& make) {
    std::vector<std::invoke_result_t<Make&>> made;
    made.reserve(count);
    for (size_t i = 0; i < count; ++i)
        made.push_back(make());
}

} // namespace engine
