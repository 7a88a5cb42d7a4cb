#pragma once
#include "progression/awards/Award.h"

// How many items of a kind the player owns now, counted afresh each time; the kind
// hears its unlocks through m_unlocked.
class OwnedCountAward : public Award {
public:
    using Award::Award;

    bool IsGoalAccomplished(const AwardGoal* goal) override;
    int32_t GetProgressForGoal(const AwardGoal* goal) override;

protected:
    virtual int32_t OwnedCount() const = 0;
    void DeactivateCurrentAwardTier() override { m_unlocked.Disconnect(); }
    void RecordNewOffsets() override {}

    Connection m_unlocked;
};
