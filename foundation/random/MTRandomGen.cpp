/*
 * Sets up and advances the 624-word state that the inline draws read. Both construction and
 * reseeding go through Start, which leaves a twisted block and the read position in it.
 */
#include "foundation/random/MTRandomGen.h"

#include "foundation/logging/SDebug.h"

#include <string>

namespace VARNOK::Common::Utilities {

MTRandomGen::MTRandomGen(uint32_t seed, int32_t increment) {
    Start(seed, increment);
}

void MTRandomGen::Start(uint32_t seed, int32_t increment) {
    // An all-zero state would stay zero through every twist.
    if (seed == 0) seed = 1337;
    if (increment < 0) {
        SDebug::LogError("[MTRandomGen] Negative draw count " + std::to_string(increment) + ", starting at 0.");
        increment = 0;
    }
    _initialSeed = seed;
    _mt[0] = seed;
    for (size_t i = 1; i < _mt.size(); ++i)
        _mt[i] = _mt[i - 1] * 69069u;

    // One twist for the first block, then one per further block skipped; no draws.
    Twist();
    int32_t r = increment;
    // For 1000 draws, one more twist runs and reading resumes at word 376.
    while (r > N - 1) {
        Twist();
        r -= N;
    }
    _mti = r;
    _randomIncrement = increment;
}

void MTRandomGen::Twist() {
    constexpr size_t n = N;
    constexpr size_t m = M;
    size_t kk = 0;
    for (; kk < n - m; ++kk) {
        const uint32_t y = (_mt[kk] & UPPER_MASK) | (_mt[kk + 1] & LOWER_MASK);
        _mt[kk] = _mt[kk + m] ^ (y >> 1) ^ MAG01[y & 1u];
    }
    // From here the partner word wraps around to one already renewed above, so the loops must keep
    // this order.
    for (; kk < n - 1; ++kk) {
        const uint32_t y = (_mt[kk] & UPPER_MASK) | (_mt[kk + 1] & LOWER_MASK);
        _mt[kk] = _mt[kk + m - n] ^ (y >> 1) ^ MAG01[y & 1u];
    }
    const uint32_t y = (_mt[n - 1] & UPPER_MASK) | (_mt[0] & LOWER_MASK);
    _mt[n - 1] = _mt[m - 1] ^ (y >> 1) ^ MAG01[y & 1u];
}

} // namespace VARNOK::Common::Utilities
