#pragma once
#include "progression/awards/Award.h"

// The daily word challenge streak, counted from a saved base: only the streak built
// since the award was first made counts, and a broken streak lowers the base so
// that progress starts again from 0. One base serves all four tiers, so the goals
// are streak lengths.
class DailyChallengesInRowAward : public Award {
public:
    DailyChallengesInRowAward(const AwardStaticData& awardData, std::shared_ptr<PersistentAwardProgress> savedProgress,
                              StateChangedHandler handler);

    bool IsGoalAccomplished(const AwardGoal* goal) override;
    int32_t GetProgressForGoal(const AwardGoal* goal) override;
    static int32_t GetDailyChallengesInRow();
    void SyncOffset();
    void OnDailyWordInRowChanged() { CheckAndUpdateProgress(); }

protected:
    void ActivateCurrentAwardTier() override;
    void DeactivateCurrentAwardTier() override { m_streakChanged.Disconnect(); }
    void RecordNewOffsets() override {}

private:
    Connection m_streakChanged;
};
