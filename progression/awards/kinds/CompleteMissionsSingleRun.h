#pragma once
#include <string>

#include "progression/awards/kinds/RunCountAward.h"

// Missions completed within one run. Only completions while a run is tracked count,
// and the menu moves the base up to the count, so nothing carries over to the next
// run. In memory only.
class CompleteMissionsSingleRun : public RunCountAward {
public:
    CompleteMissionsSingleRun(const AwardStaticData& awardData, std::shared_ptr<PersistentAwardProgress> savedProgress,
                              StateChangedHandler handler);

    bool IsGoalAccomplished(const AwardGoal* goal) override;
    void OnMissionCompleted(const std::string& description, int32_t missionIndex);

protected:
    void ActivateCurrentAwardTier() override;
    void DeactivateCurrentAwardTier() override;

private:
    Connection m_missionComplete;
    Connection m_menuShown;
};
