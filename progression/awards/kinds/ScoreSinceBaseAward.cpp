/*
 * Turns the live score and the base into progress, met at or above the target; a goal that is not
 * simple reads 0.
 */
#include "progression/awards/kinds/ScoreSinceBaseAward.h"

#include "progression/stats/GameStats.h"
#include "storage/save/facades/SaturatingMath.h"

int32_t ScoreSinceBaseAward::GetProgressForGoal(const AwardGoal* goal) {
    return AsSimpleGoal(goal) ? SaturatingSubtract(GameStats::Instance().Score(), _offset) : 0;
}

bool ScoreSinceBaseAward::IsGoalAccomplished(const AwardGoal* goal) {
    return AsSimpleGoal(goal) && GetProgressForGoal(goal) >= goal->goal;
}
