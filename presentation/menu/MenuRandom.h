#pragma once
#include <cstdint>

// The menu animations' own random source (blinks, gaze jumps, idle picks, the
// floating of board previews and the start points of decorations' clips): a
// generator of the engine's kind with a state apart from the engine's default
// source, so that how long a model blinks and idles in a menu, the runner's on the
// front screen among them, never changes what the run draws from a seed. Same
// ranges as engine::Random. Main thread only.
class MenuRandom {
public:
    // In [min, maxExclusive); min when maxExclusive <= min.
    static int32_t Range(int32_t min, int32_t maxExclusive);
    // In [min, max], both ends included; the bounds may come in either order.
    static float Range(float min, float max);
    // In [0, 1], both ends included.
    static float value();
    static void InitState(int32_t seed);
};
