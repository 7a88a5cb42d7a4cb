#pragma once
#include "progression/awards/kinds/ScoreSinceBaseAward.h"

// Points scored in one run since the last jump or roll. The base lives in memory
// only; at the menu it is the run's score, so progress is 0 outside a run.
class ScorePointsSingleRunNoJumpOrRollAward : public ScoreSinceBaseAward {
public:
    using ScoreSinceBaseAward::ScoreSinceBaseAward;

protected:
    void ActivateCurrentAwardTier() override;
    void DeactivateCurrentAwardTier() override;

private:
    Connection m_jumps;
    Connection m_rolls;
};
