/*
 * Rounds, rolls, interpolates and names numbers, each function working from its arguments alone.
 * The random ones draw through TRandom, so their results follow its state.
 */
#include "foundation/extensions/NumberExtensions.h"

#include "foundation/random/TRandom.h"

#include <algorithm>
#include <cmath>

namespace Tessal::Common::Extensions {

using Tessal::Common::Utility::TRandom;

float NumberExtensions::Round(float f) {
    float nearest = std::round(f); // halves away from zero
    // An exact half is redone on half the value, which lands on an even number: 2.5 gives 2 *
    // round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(f - std::trunc(f)) == 0.5f) nearest = 2.0f * std::round(f / 2.0f);
    return nearest;
}

float NumberExtensions::Ceil(float f) {
    return std::ceil(f);
}
float NumberExtensions::Floor(float f) {
    return std::floor(f);
}
float NumberExtensions::Pow(float f, float power) {
    return std::pow(f, power);
}
float NumberExtensions::Sqr(float f) {
    return std::sqrt(f);
}

bool NumberExtensions::IsOneOf(int32_t needle, std::span<const int32_t> haystack) {
    return std::find(haystack.begin(), haystack.end(), needle) != haystack.end();
}

bool NumberExtensions::Chance(float percentChance) {
    // The argument is a fraction: 0.25 is one chance in four, and 1 succeeds on each draw.
    return TRandom::Range(0.0f, 1.0f) <= percentChance;
}
float NumberExtensions::Roll(float max) {
    return TRandom::Range(0.0f, max);
}
int32_t NumberExtensions::Roll(int32_t max) {
    return TRandom::Range(0, max);
}

float NumberExtensions::Variance(float baseValue, float percentVariance) {
    // A base of 100 with 0.2 gives v = 20 and a result from 80 to 120.
    float v = baseValue * percentVariance;
    return baseValue + TRandom::Range(-v, v);
}

float NumberExtensions::Lerp(float t, float a, float b, bool extrapolate) {
    if (!extrapolate) t = std::clamp(t, 0.0f, 1.0f);
    // With a = 10 and b = 20, t = 0.25 gives 5 + 7.5 = 12.5. t = 1.5 gives 25 when extrapolating,
    // otherwise 20.
    return t * b + (1.0f - t) * a;
}

std::string NumberExtensions::ToOrdinal(int32_t num) {
    std::string text = std::to_string(num);
    if (num < 1) return text;
    int32_t lastTwo = num % 100;
    // The teens are tested before the last digit: 112 ends in 2 but takes "th", while 122 takes
    // "nd".
    if (lastTwo >= 11 && lastTwo <= 13) return text + "th";
    switch (num % 10) {
    case 1:
        return text + "st";
    case 2:
        return text + "nd";
    case 3:
        return text + "rd";
    default:
        return text + "th";
    }
}

} // namespace Tessal::Common::Extensions
