// These tests count heap allocations as the engine's do (engine/CountedAllocations.h).
#include "engine/CountedAllocations.cpp"
