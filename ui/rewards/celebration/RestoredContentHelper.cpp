/*
 * Fills one row of the list by pinning its horizontal position and writing icon, text and colours
 * to whichever of the two template widgets are set.
 */
#include "ui/rewards/celebration/RestoredContentHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/TransformExtensions.h"
#include "ui/framework/colors/ColorData.h"

ENGINE_REMAP_REFERENCES(RestoredContentHelper, engine::Behaviour)

void RestoredContentHelper::Setup(const std::string& spriteName, const std::string& text) {
    // Only the local x is passed, -66, so the row's height in the list stays the caller's
    // business.
    Tessal::Common::Extensions::TransformExtensions::SetLocalPosX(transform(), kLocalX);
    if (engine::ui::Sprite* sprite = _objSprite.get()) sprite->SetSpriteName(spriteName);
    if (engine::ui::Label* label = _objLabel.get()) {
        const UI::ColorData& colors = UI::ColorData::instance();
        label->SetText(text);
        label->SetColor(colors.white);
        label->SetEffectColor(colors.shadow);
    }
}
