#pragma once
#include "progression/awards/Award.h"

// Whole minutes the super sneakers have run without a break, read from the
// power-up itself; 0 while the run has no super sneakers.
class SupersneakersTimeInRowAward : public Award {
public:
    using Award::Award;

    bool IsGoalAccomplished(const AwardGoal* goal) override;
    int32_t GetProgressForGoal(const AwardGoal* goal) override;
    // Whole seconds first, then whole minutes.
    static int32_t MinutesInARow(float secondsActiveInARow);

protected:
    void ActivateCurrentAwardTier() override;
    void DeactivateCurrentAwardTier() override { m_timeChanged.Disconnect(); }
    void RecordNewOffsets() override {}

private:
    Connection m_timeChanged;
};
