/*
 * Measures an award tier by reading the power-up's unbroken running time whenever that time
 * changes and turning it into whole minutes.
 */
#include "progression/awards/kinds/SupersneakersTimeInRowAward.h"

#include <cmath>
#include <limits>

#include "game/powerups/SuperSneakers.h"

int32_t SupersneakersTimeInRowAward::MinutesInARow(float secondsActiveInARow) {
    // Written as a negated comparison so that NaN gives 0 too.
    if (!(secondsActiveInARow > 0.0f)) return 0;
    const float seconds = std::trunc(secondsActiveInARow);
    // As a float the limit rounds up to 2147483648, which int32_t cannot hold, so >= has to catch
    // it before the cast.
    if (seconds >= static_cast<float>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max() / 60;
    // 125.9 seconds were cut to 125, which gives 2.
    return static_cast<int32_t>(seconds) / 60;
}

int32_t SupersneakersTimeInRowAward::GetProgressForGoal(const AwardGoal* goal) {
    if (!AsSimpleGoal(goal)) return 0;
    const SuperSneakers* sneakers = SuperSneakers::Instance();
    return sneakers ? MinutesInARow(sneakers->timeActiveInARow()) : 0;
}

bool SupersneakersTimeInRowAward::IsGoalAccomplished(const AwardGoal* goal) {
    return AsSimpleGoal(goal) && GetProgressForGoal(goal) >= goal->goal;
}

void SupersneakersTimeInRowAward::ActivateCurrentAwardTier() {
    m_timeChanged = SuperSneakers::OnSupersneakersTimeActiveChange.Subscribe([this] { CheckAndUpdateProgress(); });
    CheckAndUpdateProgress();
}
