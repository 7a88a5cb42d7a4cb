#pragma once
#include "progression/records/CelebrationReward.h"
#include "tournament/IManager.h"

namespace ZurEra {

// The rank reward of a finished tournament: kept in the save as the pending result
// until the player opens it, or paid silently when a newer result arrives first.
class ZurEraRewardHelper {
public:
    using CelebrationReward = ::UI::Screens::RewardManagement::CelebrationReward;

    static bool ShouldShowResults();
    static void RefreshPendingResults();
    static CelebrationReward GetPendingReward();
    static void PrepareAndCallCelebrationScreen(IManager& manager);
    static void GivePendingRewardSilently();
    // Counts the rank statistics of a tournament reward (rank 1 is the best).
    static void TrackRewardStats(const CelebrationReward& reward);
    static void CalculateBeatenFriendsAward();
    static void OverridePendingResults(IManager& manager);

private:
    static inline int32_t _amountOfFriendsBeaten = 0;
};

} // namespace ZurEra
