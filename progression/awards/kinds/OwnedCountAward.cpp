/*
 * Compares a fresh count with a simple goal; any other goal reads 0 and is never met.
 */
#include "progression/awards/kinds/OwnedCountAward.h"

int32_t OwnedCountAward::GetProgressForGoal(const AwardGoal* goal) {
    return AsSimpleGoal(goal) ? OwnedCount() : 0;
}

bool OwnedCountAward::IsGoalAccomplished(const AwardGoal* goal) {
    return AsSimpleGoal(goal) && GetProgressForGoal(goal) >= goal->goal;
}
