#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "progression/records/CelebrationReward.h"
#include "progression/records/UpgradeType.h"

#include <cstdint>
#include <string>

// How a reward item button shows the icon of one kind of reward: which sprite, at
// what height, local y and rotation. Set in the owner's template.
struct ItemIconSetup {
    using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;

    static constexpr const char* ICON_NAME_COINS = "icon_coin_large";
    static constexpr const char* ICON_NAME_KEYS = "icon_key";
    static constexpr const char* ICON_NAME_HOVERBOARD = "icon_hoverboard";
    static constexpr const char* ICON_NAME_SCOREBOOSTER = "icon_upgrade_score_booster";
    static constexpr const char* ICON_NAME_HEADSTART = "icon_upgrades_headstart2000_large";

    RewardType _itemType = RewardType::_notset;
    UpgradeType _upgradeType = UpgradeType::_notset;
    int32_t _iconHeight = 0;
    float _iconYPosition = 0.0f;
    engine::Vector3 _iconRotation{};

    RewardType itemType() const { return _itemType; }
    UpgradeType upgradeType() const { return _upgradeType; }

    // Empty for the kinds that have no icon of their own (tokens, trophies, medals, ...).
    std::string GetIconSpriteName() const;
    static std::string GetPrizeIconSpriteNameForPowerUp(UpgradeType upgradeType);
    // Sprite, position, rotation, then the height; the width follows the sprite's proportions.
    void Activate(engine::ui::Sprite& iconSprite) const;
    static void MakeSpritePixelPerfect(engine::ui::Sprite& iconSprite);
};
