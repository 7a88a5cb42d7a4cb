#pragma once
#include "engine/scene/Object.h"
#include "progression/awards/kinds/ScoreSinceBaseAward.h"

class Character;

// Points scored in one run since the last lane change. The lane is heard from the
// runner from run start to run end, whatever the tier does; the base lives in
// memory only and is the run's score at the menu.
class ScorePointsSingleLane : public ScoreSinceBaseAward {
public:
    using ScoreSinceBaseAward::ScoreSinceBaseAward;

    void OnRunStarted();
    void OnRunEnded();
    void OnLaneChanged(int32_t direction);

protected:
    void ActivateCurrentAwardTier() override;
    void DeactivateCurrentAwardTier() override;

private:
    engine::Ref<Character> _character;
    Connection m_laneChanged;
};
