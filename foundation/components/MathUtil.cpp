/*
 * Stateless helpers that snap values, keep a minimum and maximum in order, and test ranges.
 */
#include "foundation/components/MathUtil.h"

#include <cmath>

namespace VARNOK::Common::Utility {

namespace {
bool Within(float value, float start, float end) {
    return start <= value && value <= end;
}
} // namespace

float MathUtil::SnapValueStep(float value, float step) {
    if (step == 0) return value;
    // Truncation pulls both signs toward zero: with step 2, 7.5 gives 6 and -7.5 gives -6.
    return std::trunc(value / step) * step;
}

float MathUtil::ClampMaxAboveChangedMin(float max, float min, float minPrev) {
    // With max 3 and min 5, a previous min of 2 gives 5; a previous min of 5 leaves 3.
    return max < min && min != minPrev ? min : max;
}

float MathUtil::ClampMinBelowChangedMax(float min, float max, float maxPrev) {
    return max < min && max != maxPrev ? max : min;
}

bool MathUtil::IsValueInRange(float value, float min, float max, bool minInclusive, bool maxInclusive) {
    const bool aboveMin = minInclusive ? min <= value : min < value;
    const bool belowMax = maxInclusive ? value <= max : value < max;
    return aboveMin && belowMax;
}

bool MathUtil::AreRangesOverlapping(float range1Start, float range1End, float range2Start, float range2End) {
    // Range 2's ends are tested too, because 0 to 10 around 3 to 4 has neither of its own ends
    // inside.
    return Within(range1Start, range2Start, range2End) || Within(range1End, range2Start, range2End) ||
           Within(range2Start, range1Start, range1End) || Within(range2End, range1Start, range1End);
}

} // namespace VARNOK::Common::Utility
