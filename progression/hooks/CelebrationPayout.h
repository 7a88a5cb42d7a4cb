#pragma once
#include <memory>

#include "foundation/HookSlot.h"
#include "progression/records/CelebrationReward.h"

// Credits one pending reward by its type and reports it paid, as the screen
// controller does for rewards paid without a celebration. The UI framework sits
// above progression and installs itself here; until then nothing is paid and the
// rewards stay pending.
class ICelebrationPayout {
public:
    virtual ~ICelebrationPayout() = default;
    // Ends with RewardManager::RewardPaidOut(reward).
    virtual void
    PayoutCelebrationReward(const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>& reward) = 0;
};

using CelebrationPayout = HookSlot<ICelebrationPayout>;
