/*
 * Maps a reward kind, and for powerups the upgrade as well, to a sprite name by searching two
 * small constant tables in turn. The upgrade table is tried first, then the table of kinds, then a
 * fixed fallback, so the result never depends on earlier calls.
 */
#include "ui/rewards/celebration/RewardToIcon.h"

#include "foundation/logging/SDebug.h"

#include <boost/describe/enum_to_string.hpp>

#include <array>
#include <utility>

namespace UI::Helpers {

namespace {

using Type = Screens::RewardManagement::CelebrationRewardType;

constexpr std::array<std::pair<Type, const char*>, 3> kRewardData{{
    {Type::coins, "icon_coin_large"},
    {Type::keys, "icon_key"},
    {Type::powerup, "btn_close"},
}};

constexpr std::array<RewardToIcon::IconData, 3> kUpgradeIcons{{
    {"icon_upgrades_headstart2000", UpgradeType::headstart2000},
    {"icon_hoverboard_single_tiny", UpgradeType::hoverboard},
    {"icon_score_multiplier", UpgradeType::scorebooster},
}};

constexpr const char* kFallback = "btn_close";

} // namespace

std::string RewardToIcon::GetSpriteNameFromType(Type rewardType, ::UpgradeType upgradeType) {
    if (rewardType == Type::powerup) {
        if (upgradeType == ::UpgradeType::_notset)
            SDebug::LogError(std::string("Upgrade type not set for reward type: ") +
                             boost::describe::enum_to_string(rewardType, "?"));
        // An unset or unlisted upgrade leaves this loop without a match and falls through to the
        // powerup row below, so after the error is logged the caller still gets "btn_close".
        for (const IconData& icon : kUpgradeIcons)
            if (icon.UpgradeType == upgradeType) return icon.SpriteName;
    }
    for (const auto& [type, sprite] : kRewardData)
        if (type == rewardType) return sprite;
    return kFallback;
}

} // namespace UI::Helpers
