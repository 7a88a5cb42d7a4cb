#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

// The engine's default random source: one xorshift128 generator for the process,
// seeded from the clock on first use, reseeded with InitState, and saved and
// restored whole through state()/SetState. The same seed gives the same sequence
// on every machine. Main thread as a rule; a lock keeps other threads safe.
namespace engine {

class Random {
public:
    // The generator's whole state; opaque to callers.
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    static void InitState(int32_t seed);
    static State state();
    // An all-zero state (which would only ever give 0) is replaced by the seed-0 state.
    static void SetState(State state);

    // In [min, maxExclusive); min when maxExclusive <= min. Any int32 bounds.
    static int32_t Range(int32_t min, int32_t maxExclusive);
    // In [min, max], both ends included; the bounds may come in either order.
    static float Range(float min, float max);
    // In [0, 1], both ends included.
    static float value();

    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    // Uniformly distributed over all rotations.
    static Quaternion rotation();
};

} // namespace engine
