#pragma once
#include "progression/awards/Award.h"

// An award on persistent statistics: each goal is met when its statistic reaches
// the target, counted from the statistic's value when the tier began (or from 0
// when the award counts absolutely). Listens to every statistic change while a tier
// is in progress.
class StatAward : public Award {
public:
    StatAward(const AwardStaticData& awardData, std::shared_ptr<PersistentAwardProgress> savedProgress,
              StateChangedHandler handler);

    bool IsGoalAccomplished(const AwardGoal* goal) override;
    int32_t GetProgressForGoal(const AwardGoal* goal) override;
    int32_t OffsetForStat(Stat stat) const;
    void OnStatChanged(Stat stat, int32_t newValue);

protected:
    void ActivateCurrentAwardTier() override;
    void DeactivateCurrentAwardTier() override;
    void RecordNewOffsets() override;

private:
    // A record from before the award counted from offsets: absolute until its next tier.
    bool _shouldMigrateToUseStatOffset = false;
    Connection m_statChanged;
};
