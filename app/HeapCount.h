#pragma once

// Heap allocations counted by every form a program can ask for them: each operator
// new (plain, array, aligned, nothrow) and malloc, calloc, realloc, aligned_alloc,
// posix_memalign, memalign, valloc and pvalloc. Linking app/HeapCount.cpp into a
// program turns the count on for it: the runner, the benchmarks that count, and the
// counter's own test (a test or benchmark linking only the game's files keeps its own).
//
// A sanitizer build keeps the sanitizer's allocator, which owns malloc: there the
// count comes from the sanitizer's allocation hook, which sees the same forms
// (ThreadSanitizer's aligned_alloc, posix_memalign and memalign excepted).
namespace headless {

// The calling thread's allocations so far (the frame thread's leave out the workers').
long long HeapAllocations();

// Every thread's allocations so far, the calling thread's among them.
long long HeapAllocationsOfAllThreads();

// False when the program cannot count (a sanitizer that refused the hook): the
// counts above then stay at 0 and mean nothing.
bool HeapCounting();

} // namespace headless
