/*
 * Progress is the current streak less a base kept in the saved record. The constructor settles
 * that base before any goal is read, and each streak event then asks for a fresh check.
 */
#include "progression/awards/kinds/DailyChallengesInRowAward.h"

#include "progression/hooks/DailyWordStreak.h"

DailyChallengesInRowAward::DailyChallengesInRowAward(const AwardStaticData& awardData,
                                                     std::shared_ptr<PersistentAwardProgress> record,
                                                     StateChangedHandler handler)
    : Award(awardData, std::move(record), std::move(handler)) {
    // The record may hold a base from an earlier, longer streak, which would otherwise push
    // progress below 0.
    SyncOffset();
}

int32_t DailyChallengesInRowAward::GetDailyChallengesInRow() {
    bool todayCompleted = false;
    return DailyWordStreak::GetWordHuntDaysInARow(todayCompleted);
}

void DailyChallengesInRowAward::SyncOffset() {
    const int32_t streak = GetDailyChallengesInRow();
    int32_t& base = savedProgress->offset;
    // -1 marks a base not yet set. With a saved base of 5 and a streak of 2, the base drops to 2
    // and progress is 0; a later streak of 4 gives 2.
    if (base == -1 || base > streak) base = streak;
    if (base < 0) base = 0;
}

int32_t DailyChallengesInRowAward::GetProgressForGoal(const AwardGoal* goal) {
    return AsSimpleGoal(goal) ? GetDailyChallengesInRow() - savedProgress->offset : 0;
}

bool DailyChallengesInRowAward::IsGoalAccomplished(const AwardGoal* goal) {
    return AsSimpleGoal(goal) && GetProgressForGoal(goal) >= goal->goal;
}

void DailyChallengesInRowAward::ActivateCurrentAwardTier() {
    m_streakChanged = DailyWordStreak::OnDailyWordInRowChanged.Subscribe([this] { OnDailyWordInRowChanged(); });
    CheckAndUpdateProgress();
}
