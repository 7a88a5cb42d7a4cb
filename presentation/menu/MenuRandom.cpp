/*
 * Draws menu random numbers from one xorshift generator. The public calls share the state behind
 * Gen(), so each draw shifts what later callers get, and InitState restarts the sequence for them
 * all.
 */
#include "presentation/menu/MenuRandom.h"

#include "engine/math/UniformBelow.h"

#include <cmath>

namespace {

constexpr uint32_t kSeedMultiplier = 1812433253u;
// Fixed, so that a session replays the same menu animations.
constexpr int32_t kFirstSeed = 0x6d656e75;

struct Generator {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;

    explicit Generator(int32_t seed) { Seed(seed); }

    void Seed(int32_t seed) {
        s0 = static_cast<uint32_t>(seed);
        // The + 1 keeps the state from being all zero, which Next could never leave: seed 0 still
        // gives s1 = 1.
        s1 = s0 * kSeedMultiplier + 1u;
        s2 = s1 * kSeedMultiplier + 1u;
        s3 = s2 * kSeedMultiplier + 1u;
    }

    uint32_t Next() {
        const uint32_t t = s0 ^ (s0 << 11);
        s0 = s1;
        s1 = s2;
        s2 = s3;
        s3 = s3 ^ (s3 >> 19) ^ t ^ (t >> 8);
        return s3;
    }
};

Generator& Gen() {
    static Generator generator(kFirstSeed);
    return generator;
}

} // namespace

int32_t MenuRandom::Range(int32_t min, int32_t maxExclusive) {
    if (maxExclusive <= min) return min;
    // The difference is taken in 64 bits because it can exceed int32_t: from -2147483648 to
    // 2147483647 it is 4294967295, which still fits uint32_t.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int32_t>(static_cast<int64_t>(min) + engine::UniformBelow(span, [] { return Gen().Next(); }));
}

float MenuRandom::value() {
    // 2^23 evenly spaced steps, so both 0 and 1 come up.
    return static_cast<float>(Gen().Next() & 0x7FFFFFu) / 8388607.0f;
}

float MenuRandom::Range(float min, float max) {
    const float t = value();
    float result = (1.0f - t) * min + t * max;
    const float lo = std::fmin(min, max);
    const float hi = std::fmax(min, max);
    // Rounding in the blend could land just outside the bounds.
    if (result < lo) result = lo;
    if (result > hi) result = hi;
    return result;
}

void MenuRandom::InitState(int32_t seed) {
    Gen().Seed(seed);
}
