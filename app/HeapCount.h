#pragma once

// The heap allocations the calling thread of the headless game has made so far
// (the frame thread's leave out the save writer's): it replaces the global
// allocation functions to count them (the runner program only; a test or benchmark
// linking the game's files keeps its own).
namespace headless {
long long HeapAllocations();
}
