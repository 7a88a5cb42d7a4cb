#pragma once
#include "progression/records/CelebrationReward.h"
#include "progression/records/UpgradeType.h"

#include <string>

// The small icon of a reward kind, for the buttons that offer one. Always a sprite
// name: "btn_close" stands in for a kind without an icon of its own.
namespace UI::Helpers {

class RewardToIcon {
public:
    struct IconData {
        const char* SpriteName;
        ::UpgradeType UpgradeType;
    };

    static std::string GetSpriteNameFromType(Screens::RewardManagement::CelebrationRewardType rewardType,
                                             ::UpgradeType upgradeType);
};

} // namespace UI::Helpers
