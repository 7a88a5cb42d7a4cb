#pragma once

// Range tests and value snapping on single-precision values.
namespace VARNOK::Common::Utility {

class MathUtil {
public:
    // value / step truncated toward zero, times step; value itself for step 0.
    static float SnapValueStep(float value, float step);
    // The maximum follows a minimum that was just moved above it.
    static float ClampMaxAboveChangedMin(float max, float min, float minPrev);
    // The minimum follows a maximum that was just moved below it.
    static float ClampMinBelowChangedMax(float min, float max, float maxPrev);
    static bool IsValueInRange(float value, float min, float max, bool minInclusive, bool maxInclusive);
    // Inclusive bounds: an end point of either range inside the other; touching ends overlap.
    static bool AreRangesOverlapping(float range1Start, float range1End, float range2Start, float range2End);
};

} // namespace VARNOK::Common::Utility
