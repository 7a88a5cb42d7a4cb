#pragma once
#include <cstdint>
#include <span>
#include <string>

// Rounding (halves to even), ceilings and floors, clamps, range tests, random rolls
// through TRandom, interpolation and English ordinals. Stateless; any thread.
namespace Tessal::Common::Extensions {

class NumberExtensions {
public:
    // Nearest whole number; an exact half goes to the even neighbour (2.5 -> 2, -3.5 -> -4).
    static float Round(float f);
    static float MRound(float f, float roundFactor) { return Round(f / roundFactor) * roundFactor; }
    static int32_t RoundToInt(float f) { return static_cast<int32_t>(Round(f)); }
    static int32_t MRoundToInt(float f, float roundFactor) { return RoundToInt(Round(f / roundFactor) * roundFactor); }
    static float Ceil(float f);
    static int32_t CeilToInt(float f) { return static_cast<int32_t>(Ceil(f)); }
    static float Floor(float f);
    static int32_t FloorToInt(float f) { return static_cast<int32_t>(Floor(f)); }
    static float Pow(float f, float power);
    static float Pow(int32_t i, float power) { return Pow(static_cast<float>(i), power); }
    // The square root.
    static float Sqr(float f);
    static float Clamp(float f, float min, float max) { return f < min ? min : (f > max ? max : f); }
    static int32_t Clamp(int32_t f, int32_t min, int32_t max) { return f < min ? min : (f > max ? max : f); }
    // Both bounds excluded.
    static bool IsBetween(int32_t current, int32_t low, int32_t high) { return low < current && current < high; }
    static bool IsBetween(float f, float smallFloat, float bigFloat) { return smallFloat < f && f < bigFloat; }
    static bool IsBetweenInclusive(float f, float small, float big) { return small <= f && f <= big; }
    static bool IsOneOf(int32_t needle, std::span<const int32_t> haystack);
    // True when a draw of TRandom.Range(0, 1) is at most the fraction.
    static bool Chance(float percentChance);
    static float Roll(float max);
    static int32_t Roll(int32_t max);
    // baseValue plus a draw from -v to v, v = baseValue x percentVariance.
    static float Variance(float baseValue, float percentVariance);
    // t is clamped to [0, 1] unless extrapolating.
    static float Lerp(float t, float a, float b, bool extrapolate = false);
    // "1st", "22nd", "103rd", "111th"; below 1 the bare number.
    static std::string ToOrdinal(int32_t num);
};

} // namespace Tessal::Common::Extensions
