/*
 * Draws random numbers, points and rotations from one shared xorshift generator. Each public
 * method locks the generator's mutex and then calls Generator's own methods, which do not lock.
 * The mutex is not recursive, so code holding it must not call another public Random method.
 * Seeding happens lazily, inside Next or state().
 */
#include "engine/math/Random.h"

#include "engine/loop/Clock.h"
#include "engine/math/UniformBelow.h"

#include <cmath>
#include <mutex>

namespace engine {

namespace {

constexpr uint32_t kSeedMultiplier = 1812433253u;

struct Generator {
    std::mutex mutex;
    Random::State s;
    bool seeded = false;

    void Seed(int32_t seed) {
        s.s0 = static_cast<uint32_t>(seed);
        // Unsigned arithmetic wraps modulo 2^32. A zero s0 makes s1 = 1, so no seed can produce
        // the all-zero state, which Next could never leave.
        s.s1 = s.s0 * kSeedMultiplier + 1u;
        s.s2 = s.s1 * kSeedMultiplier + 1u;
        s.s3 = s.s2 * kSeedMultiplier + 1u;
        seeded = true;
    }

    void EnsureSeeded() {
        if (seeded) return;
        const auto ticks = static_cast<uint64_t>(Clock::Current().UtcTicks());
        // Folds the high half of the ticks into the low half so that both affect the seed.
        Seed(static_cast<int32_t>(static_cast<uint32_t>(ticks ^ (ticks >> 32))));
    }

    uint32_t Next() {
        EnsureSeeded();
        uint32_t t = s.s0 ^ (s.s0 << 11);
        s.s0 = s.s1;
        s.s1 = s.s2;
        s.s2 = s.s3;
        s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
        return s.s3;
    }

    uint32_t Below(uint32_t span) {
        return UniformBelow(span, [this] { return Next(); });
    }

    // 2^23 evenly spaced steps, so both 0 and 1 come up.
    float Unit() { return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f; }
    float Signed() { return Unit() * 2.0f - 1.0f; }
};

Generator& Gen() {
    static Generator generator;
    return generator;
}

} // namespace

void Random::InitState(int32_t seed) {
    std::lock_guard lock(Gen().mutex);
    Gen().Seed(seed);
}

Random::State Random::state() {
    std::lock_guard lock(Gen().mutex);
    // Without this, a state saved before the first draw would be all zeros, and SetState would
    // turn it into seed 0.
    Gen().EnsureSeeded();
    return Gen().s;
}

void Random::SetState(State state) {
    std::lock_guard lock(Gen().mutex);
    if (state == State{}) {
        Gen().Seed(0);
        return;
    }
    Gen().s = state;
    // Keeps the next draw from replacing the restored state with a clock seed.
    Gen().seeded = true;
}

int32_t Random::Range(int32_t min, int32_t maxExclusive) {
    // Returns without drawing, so the sequence does not advance.
    if (maxExclusive <= min) return min;
    // The span of the whole int32 range still fits a uint32.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    std::lock_guard lock(Gen().mutex);
    return static_cast<int32_t>(static_cast<int64_t>(min) + Gen().Below(span));
}

float Random::Range(float min, float max) {
    float t;
    {
        std::lock_guard lock(Gen().mutex);
        t = Gen().Unit();
    }
    // Weighted sum rather than min + (max - min) * t: exact at both ends and no
    // overflow when the bounds span more than the float range.
    float result = (1.0f - t) * min + t * max;
    // Rounding in the sum can step just past a bound, and the bounds may be reversed, so sort them
    // before clamping.
    const float lo = std::fmin(min, max);
    const float hi = std::fmax(min, max);
    if (result < lo) result = lo;
    if (result > hi) result = hi;
    return result;
}

float Random::value() {
    std::lock_guard lock(Gen().mutex);
    return Gen().Unit();
}

Vector3 Random::insideUnitSphere() {
    std::lock_guard lock(Gen().mutex);
    for (;;) {
        // Points in the cube are redrawn until one falls inside the ball, about 1.9 tries on
        // average, so the number of draws varies. Braces evaluate left to right, which fixes the
        // draw that each coordinate gets for a given seed.
        Vector3 p{Gen().Signed(), Gen().Signed(), Gen().Signed()};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    std::lock_guard lock(Gen().mutex);
    for (;;) {
        Vector3 p{Gen().Signed(), Gen().Signed(), Gen().Signed()};
        // Rejecting the cube's corners before scaling to unit length keeps directions from
        // crowding towards them.
        const float squared = p.x * p.x + p.y * p.y + p.z * p.z;
        // Points too near the centre have no reliable direction.
        if (squared > 1e-6f && squared <= 1.0f) {
            const float length = std::sqrt(squared);
            return {p.x / length, p.y / length, p.z / length};
        }
    }
}

Vector2 Random::insideUnitCircle() {
    std::lock_guard lock(Gen().mutex);
    for (;;) {
        Vector2 p{Gen().Signed(), Gen().Signed()};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Quaternion Random::rotation() {
    float u1, u2, u3;
    {
        std::lock_guard lock(Gen().mutex);
        u1 = Gen().Unit();
        u2 = Gen().Unit();
        u3 = Gen().Unit();
    }
    constexpr float kTwoPi = 6.28318530717958647692f;
    // a * a + b * b is 1, so the result is already a unit quaternion: u1 = 0.25 gives a = 0.866
    // and b = 0.5. The square roots are what make the spread uniform.
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return {a * std::sin(kTwoPi * u2), a * std::cos(kTwoPi * u2), b * std::sin(kTwoPi * u3), b * std::cos(kTwoPi * u3)};
}

} // namespace engine
