#pragma once
#include "foundation/Event.h"
#include "game/hooks/RunRewards.h"

#include <cstddef>

// The rewards as the run's pickups reach them: a box collected on the track is
// rolled and queued with the in-game source. Install once the rewards can run;
// Uninstall before they go. Each run starts with room for the boxes it may give
// (rewards made ahead, room in the pending list), so that a box collected on the
// track takes nothing from the heap.
class InRunRewards : public IRunRewards {
public:
    // Boxes a run is ready for; a run that gives more makes the rest as it goes.
    static constexpr size_t kBoxesReadyPerRun = 4;

    static void Install();
    static void Uninstall();
    // What a new game (the run from its intro, not a revive) starts with: the
    // rewards and the room for them.
    static void PrepareForRun();

    void AddRewardToUnlock(UI::Screens::RewardManagement::CelebrationRewardOrigin origin) override;

private:
    Connection m_gameStarted;
};
