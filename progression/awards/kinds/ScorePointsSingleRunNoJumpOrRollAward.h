#pragma once
#include "progression/awards/Award.h"

// Points scored in one run since the last jump or roll. The base lives in memory
// only; at the menu it is the run's score, so progress is 0 outside a run.
class ScorePointsSingleRunNoJumpOrRollAward : public Award {
public:
    using Award::Award;

    bool IsGoalAccomplished(const AwardGoal* goal) override;
    int32_t GetProgressForGoal(const AwardGoal* goal) override;

protected:
    void ActivateCurrentAwardTier() override;
    void DeactivateCurrentAwardTier() override;
    void RecordNewOffsets() override {}

private:
    int32_t _offset = 0;
    Connection m_score;
    Connection m_jumps;
    Connection m_rolls;
    Connection m_gameStarted;
    Connection m_menuShown;
};
