#pragma once
#include <cstdint>

#include "foundation/HookSlot.h"

// The random draws of the reward code. By default ranges and the unit float come
// from the engine's shared generator, and a separate draw from a generator created
// for that one call and seeded from the clock; tests install a scripted source.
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

class RewardRandom : public HookSlot<IRewardRandom> {
public:
    static int32_t Range(int32_t min, int32_t maxExclusive);
    static float value();
    static int32_t SeparateRange(int32_t min, int32_t maxExclusive);
};
