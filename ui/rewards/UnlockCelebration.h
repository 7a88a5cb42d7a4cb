#pragma once
#include "progression/records/CelebrationReward.h"
#include "progression/records/UpgradeType.h"

#include <cstdint>
#include <optional>
#include <string>

// An item given outside a box (a watched video, a welcome-back gift): queued as an
// unlock reward, with the celebration popup pushed to show it. Main thread only.
namespace UnlockCelebration {

using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;
using Source = UI::Screens::RewardManagement::UnlockItemSource;

// The analytics source name, when there is one, goes with the reward.
void Celebrate(RewardType type, UpgradeType upgrade, int32_t amount, Source source,
               std::optional<std::string> analyticsSource = std::nullopt);

} // namespace UnlockCelebration
