#pragma once
#include "foundation/HookSlot.h"
#include "progression/records/CelebrationReward.h"

// What the track's pickups need of the rewards: a mystery box collected in the run
// is rolled and queued for its celebration. Installed at start-up by the
// composition root (InRunRewards, progression/rewards/); until then a collected box
// gives nothing.
class IRunRewards {
public:
    virtual ~IRunRewards() = default;
    virtual void AddRewardToUnlock(UI::Screens::RewardManagement::CelebrationRewardOrigin origin) = 0;
};

using RunRewards = HookSlot<IRunRewards>;
