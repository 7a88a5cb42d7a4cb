#pragma once
#include <cstdint>

// The random draws of the reward code. Ranges and the unit float come from the
// engine's shared generator, and a separate draw from a generator started afresh for
// that one call, seeded from the clock. The draws go down to the engine, so this is
// no slot: only a test replaces them, with a scripted source.
class IRewardRandom {
public:
    virtual ~IRewardRandom() = default;
    // min <= value < maxExclusive; min when maxExclusive <= min.
    virtual int32_t Range(int32_t min, int32_t maxExclusive) = 0;
    // [0, 1], both ends possible.
    virtual float value() = 0;
    // As Range, from a generator of its own.
    virtual int32_t SeparateRange(int32_t min, int32_t maxExclusive) = 0;
};

class RewardRandom {
public:
    static int32_t Range(int32_t min, int32_t maxExclusive);
    static float value();
    static int32_t SeparateRange(int32_t min, int32_t maxExclusive);
    // Makes the separate draw's generator now, so that a draw mid-run takes nothing
    // from the heap.
    static void Prepare();

    // Every draw comes from `scripted` until it is replaced; nullptr brings back the
    // engine's generator.
    static void UseScriptedForTests(IRewardRandom* scripted);
};
