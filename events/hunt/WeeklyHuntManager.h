#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Event.h"
#include "events/hunt/WeeklyHuntData.h"
#include "foundation/utilities/time/TimeSpan.h"

// The weekly hunt as the game asks it: whether hunt items may appear, the active
// period's prize and counts, and each collected item. Completing a period queues
// its slide-in and rewards, unlocks a won board or character at once, saves the
// game and logs "Weekly Challenge Completed". An item reported when no period is
// active (the period ended during the run) is ignored. Static, main thread.
class WeeklyHuntManager {
public:
    using PrizePeriodId = WeeklyHuntData::PrizePeriodId;
    using PeriodStatus = WeeklyHuntData::PeriodStatus;
    using PrizeData = WeeklyHuntData::PrizeData;
    using WeeklyHuntPeriodData = WeeklyHuntData::WeeklyHuntPeriodData;
    using CelebrationReward = UI::Screens::RewardManagement::CelebrationReward;

    static inline engine::Event<> itemCountUpdated;
    static inline bool canCollectAllTokensInOneRun = false;

    static WeeklyHuntData::Table& huntPeriodData() { return WeeklyHuntData::GetHuntData(); }
    static bool IsAnyPeriodActive();
    static bool IsHuntStillActive();
    static PeriodStatus GetPeriodStatus(PrizePeriodId period);
    static std::shared_ptr<WeeklyHuntPeriodData> GetPrizeDataForPeriod(PrizePeriodId period);
    static bool CanSpawnToken();
    static bool GetHiddenUntilUnlockedForPeriod(PrizePeriodId period);
    static std::shared_ptr<PrizeData> GetPrizeForPeriod(PrizePeriodId periodId);
    static std::vector<std::shared_ptr<CelebrationReward>> GetRewardsForPeriod(PrizePeriodId period);
    static void ItemPickedUp();
    static bool IsBoardAwardedInCurrentPeriod(Info::Boards::BoardId boardId);
    static int32_t ItemsCollectedForBoardType(Info::Boards::BoardId boardId);
    static int32_t ItemsToCollectForBoardType(Info::Boards::BoardId boardId);
    static WeeklyHuntData::WeeklyHuntPrize DeterminePrize(const PrizeData& prizeData);
    static std::string GetPrizeTitle(const PrizeData& prizeData);
    // Zero, and the zero date, without an active period.
    static TimeSpan GetTimeLeftForActivePeriod();
    static DateTime GetEndTimeForActivePeriod();

    static void ResetForTests();

private:
    static void InitIfNeeded();
    static void OnRunStarted();
    static void OnRunEnded();
    static void OnWeekCompleted(PrizePeriodId period);
};
