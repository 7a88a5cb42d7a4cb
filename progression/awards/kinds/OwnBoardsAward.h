#pragma once
#include "progression/awards/Award.h"
#include "progression/records/Boards.h"

// How many of the catalogue's boards the player owns now.
class OwnBoardsAward : public Award {
public:
    using Award::Award;

    bool IsGoalAccomplished(const AwardGoal* goal) override;
    int32_t GetProgressForGoal(const AwardGoal* goal) override;
    static int32_t GetNumberOfOwnedBoards();
    void BoardUnlocked(Info::Boards::BoardId) { CheckAndUpdateProgress(); }

protected:
    void ActivateCurrentAwardTier() override;
    void DeactivateCurrentAwardTier() override { m_unlocked.Disconnect(); }
    void RecordNewOffsets() override {}

private:
    Connection m_unlocked;
};
