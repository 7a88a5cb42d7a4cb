#pragma once
#include "progression/awards/Award.h"

// Points scored in one run since a base that the kind moves (a coin, a jump or roll,
// a lane change). The base lives in memory only.
class ScoreSinceBaseAward : public Award {
public:
    using Award::Award;

    bool IsGoalAccomplished(const AwardGoal* goal) override;
    int32_t GetProgressForGoal(const AwardGoal* goal) override;

protected:
    void RecordNewOffsets() override {}

    int32_t _offset = 0;
    // The score, the game's start and the menu, as each kind hears them.
    Connection m_score;
    Connection m_gameStarted;
    Connection m_menuShown;
};
