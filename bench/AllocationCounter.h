#pragma once
// Heap allocations of the calling thread, so a benchmark can show that a steady state
// allocates nothing on the thread it times (worker threads have their own counts).
// The counter is the headless game's, which sees every form of allocation; the build
// links it into each benchmark that includes this header.
#include "app/HeapCount.h"

// g_allocations.load(): the calling thread's allocations so far.
struct ThreadAllocations {
    long long load() const { return headless::HeapAllocations(); }
};
inline constexpr ThreadAllocations g_allocations;
