#pragma once
#include <cstdint>

// Ids for transactions and rewards: the local time in ticks plus a random offset, so
// that ids made in the same tick still differ.
class OrvaneRandom {
public:
    // CDateTime::Now() in ticks plus a value in [0, 2147483647) from the engine's random source.
    static int64_t DateTimeTicksRandomOffset();
};
