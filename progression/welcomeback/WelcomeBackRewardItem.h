#pragma once
#include <cstdint>

#include "progression/records/CelebrationReward.h"
#include "progression/records/UpgradeType.h"

// One item the welcome-back popup offers: coins, keys or a number of power-ups.
struct WelcomeBackRewardItem {
    int32_t amount = 0;
    UI::Screens::RewardManagement::CelebrationRewardType itemType =
        UI::Screens::RewardManagement::CelebrationRewardType::_notset;
    UpgradeType upgradeType = UpgradeType::_notset;
};
