/*
 * Progress is the count less the base, so 7 over a base of 3 gives 4.
 */
#include "progression/awards/kinds/RunCountAward.h"

#include "storage/save/facades/SaturatingMath.h"

int32_t RunCountAward::GetProgressForGoal(const AwardGoal* goal) {
    return AsSimpleGoal(goal) ? SaturatingSubtract(_progress, _offset) : 0;
}

void RunCountAward::ResetProgress() {
    _progress = 0;
    _offset = 0;
}
