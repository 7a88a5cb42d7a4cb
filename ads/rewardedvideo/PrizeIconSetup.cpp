/*
 * Maps a prize type to a sprite name, poses and sizes the icon on its button, and switches it off
 * again when another prize is shown. Setup and Deactivate do the common work on whatever sprite
 * the subclass returns from iconSprite, then call the OnSetup or OnDeactivate hook. The quick
 * video variant uses those hooks to fit its clipping panel to the freshly sized sprite. Null
 * sprites, panels and glints are skipped.
 */
#include "ads/rewardedvideo/PrizeIconSetup.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/logging/SDebug.h"

// Only the two key types look at isOfferScreen. NotSet, or a number outside the enum, ends in the
// empty name that Setup tests for.
std::string PrizeIconSetup::IconName(VideoAdPrizeType type, bool isOfferScreen) {
    switch (type) {
    case VideoAdPrizeType::SuperMysteryBox:
        return ICON_NAME_SUPER_MYSTERY_BOX;
    case VideoAdPrizeType::MysteryBox:
        return ICON_NAME_MYSTERY_BOX;
    case VideoAdPrizeType::MiniMysteryBox:
        return ICON_NAME_MINI_MYSTERY_BOX;
    case VideoAdPrizeType::Keys:
    case VideoAdPrizeType::DailyVideoPrize:
        return isOfferScreen ? ICON_NAME_KEY_OFFERSCREEN : ICON_NAME_KEY;
    case VideoAdPrizeType::Coins:
        return ICON_NAME_COINS;
    case VideoAdPrizeType::NotSet:
        break;
    }
    return {};
}

void PrizeIconSetup::Setup(bool isOfferScreen) {
    if (engine::ui::Sprite* sprite = iconSprite()) {
        sprite->SetEnabled(true);
        const std::string name = IconName(_prizeType, isOfferScreen);
        // Without a name the sprite keeps the one it had, but is still placed and sized below.
        if (name.empty())
            SDebug::LogError("PrizeIconSetup: Could not associate VideoAdPrizeType with icon name.");
        else
            sprite->SetSpriteName(name);
        engine::Transform* t = sprite->transform();
        t->SetLocalPosition(_iconPosition);
        t->SetLocalEulerAngles(_iconRotation);
        // The sprite's own size first, so that the height keeps its aspect.
        sprite->SetKeepAspectRatio(engine::ui::AspectRatioSource::Free);
        sprite->MakePixelPerfect();
        sprite->SetKeepAspectRatio(engine::ui::AspectRatioSource::BasedOnHeight);
        // With the ratio held, a sprite of 100 by 80 given the default height of 52 becomes 65
        // wide.
        sprite->SetHeight(_iconHeight);
    }
    // Has to come after the sizing, because the quick video hook reads the sprite's width and
    // height for its clip region.
    OnSetup();
}

void PrizeIconSetup::Deactivate() {
    if (engine::ui::Sprite* sprite = iconSprite()) {
        sprite->SetEnabled(false);
        sprite->SetKeepAspectRatio(engine::ui::AspectRatioSource::Free);
    }
    OnDeactivate();
}

engine::ui::Sprite* EarnCoinButtonPrizeIconSetup::iconSprite() const {
    return _iconSprite.get();
}

void EarnCoinButtonPrizeIconSetup::SetIconSprite(engine::ui::Sprite* sprite) {
    _iconSprite = engine::Ref<engine::ui::Sprite>(sprite);
}

void EarnCoinButtonPrizeIconSetup::Remap(const engine::CloneMap& map) {
    map.Remap(_iconSprite);
}

engine::ui::Sprite* QuickVideoButtonPrizeIconSetup::iconSprite() const {
    return _iconSprite.get();
}

void QuickVideoButtonPrizeIconSetup::SetIconSprite(engine::ui::Sprite* sprite) {
    _iconSprite = engine::Ref<engine::ui::Sprite>(sprite);
}

void QuickVideoButtonPrizeIconSetup::OnSetup() {
    if (engine::ui::Panel* panel = maskPanel.get()) {
        panel->SetEnabled(true);
        engine::Transform* t = panel->transform();
        t->SetLocalPosition(_iconPosition);
        t->SetLocalEulerAngles(_iconRotation);
        // Read after the local position is set, so that the region follows the new place.
        const engine::Vector3 at = t->position();
        const engine::ui::Sprite* sprite = iconSprite();
        panel->SetClipping(engine::ui::Clipping::Clip);
        panel->SetClipTexture(iconMask);
        panel->SetBaseClipRegion({at.x, at.y, sprite ? static_cast<float>(sprite->width()) : 0.0f,
                                  sprite ? static_cast<float>(sprite->height()) : 0.0f});
    }
    // Cancels the tilt: an icon turned by (0, 0, 15) gives the glint (0, 0, -15).
    if (engine::Transform* glint = unrotateGlint.get()) glint->SetLocalEulerAngles(-_iconRotation);
}

void QuickVideoButtonPrizeIconSetup::OnDeactivate() {
    if (engine::ui::Panel* panel = maskPanel.get()) panel->SetEnabled(false);
}
