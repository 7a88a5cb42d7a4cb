/*
 * Turns a reward kind, and for power-ups the upgrade type, into a sprite name, then applies that
 * sprite with its place, rotation and height to a sprite the caller owns.
 */
#include "ui/rewards/prizes/ItemIconSetup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"

std::string ItemIconSetup::GetIconSpriteName() const {
    switch (_itemType) {
    case RewardType::coins:
        return ICON_NAME_COINS;
    case RewardType::powerup:
        return GetPrizeIconSpriteNameForPowerUp(_upgradeType);
    case RewardType::keys:
        return ICON_NAME_KEYS;
    // Activate still passes this empty name on to the sprite.
    default:
        return {};
    }
}

std::string ItemIconSetup::GetPrizeIconSpriteNameForPowerUp(UpgradeType upgradeType) {
    switch (upgradeType) {
    case UpgradeType::hoverboard:
        return ICON_NAME_HOVERBOARD;
    case UpgradeType::headstart2000:
        return ICON_NAME_HEADSTART;
    case UpgradeType::scorebooster:
        return ICON_NAME_SCOREBOOSTER;
    default:
        return {};
    }
}

void ItemIconSetup::Activate(engine::ui::Sprite& iconSprite) const {
    iconSprite.SetSpriteName(GetIconSpriteName());
    engine::Transform* t = iconSprite.transform();
    engine::Vector3 position = t->localPosition();
    // Only y is replaced; x and z stay as they were.
    position.y = _iconYPosition;
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles(_iconRotation);
    MakeSpritePixelPerfect(iconSprite);
    // The proportions are locked after the pixel-perfect step has freed them and before the height
    // is set, so the width follows: a 100 by 50 sprite set to height 25 becomes 50 wide.
    iconSprite.SetKeepAspectRatio(engine::ui::AspectRatioSource::BasedOnHeight);
    iconSprite.UpdateAnchors();
    iconSprite.SetHeight(_iconHeight);
}

void ItemIconSetup::MakeSpritePixelPerfect(engine::ui::Sprite& iconSprite) {
    iconSprite.SetKeepAspectRatio(engine::ui::AspectRatioSource::Free);
    iconSprite.MakePixelPerfect();
}
