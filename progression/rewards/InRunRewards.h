#pragma once
#include "game/hooks/RunRewards.h"

// The rewards as the run's pickups reach them: a box collected on the track is
// rolled and queued with the in-game source. Install once the rewards can run;
// Uninstall before they go.
class InRunRewards : public IRunRewards {
public:
    static void Install();
    static void Uninstall();

    void AddRewardToUnlock(UI::Screens::RewardManagement::CelebrationRewardOrigin origin) override;
};
