/*
 * Queues one free mystery box per press, or two with doubleBox, each through its own call with
 * both optional arguments left empty.
 */
#include "devtools/capture/MystBoxButtonTest.h"

#include "progression/records/CelebrationReward.h"
#include "progression/rewards/RewardManager.h"

#include <optional>

namespace DevTools {

void MystBoxButtonTest::Send() {
    for (int box = 0; box < (doubleBox ? 2 : 1); ++box)
        RewardManager::AddRewardToUnlock(UI::Screens::RewardManagement::CelebrationRewardOrigin::MysteryBox,
                                         Info::ObtainableItemSource::FreeUnlock, std::nullopt, std::nullopt);
}

} // namespace DevTools
