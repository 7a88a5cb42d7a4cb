#pragma once
#include <cstdint>

// The random draws of the reward code. By default ranges and the unit float come
// from the engine's shared generator, and a separate draw from a generator created
// for that one call and seeded from the clock; tests install a scripted source.
class RewardRandom {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        // min <= value < maxExclusive; min when maxExclusive <= min.
        virtual int32_t Range(int32_t min, int32_t maxExclusive) = 0;
        // [0, 1], both ends possible.
        virtual float value() = 0;
        // As Range, from a generator of its own.
        virtual int32_t SeparateRange(int32_t min, int32_t maxExclusive) = 0;
    };

    static ISource* source() { return Slot(); }
    // Not owned; none restores the default draws.
    static void SetSource(ISource* source) { Slot() = source; }

    static int32_t Range(int32_t min, int32_t maxExclusive);
    static float value();
    static int32_t SeparateRange(int32_t min, int32_t maxExclusive);

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
