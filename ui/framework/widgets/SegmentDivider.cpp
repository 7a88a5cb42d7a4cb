/*
 * Paints a section header from one payload: title text, its colour and effect colour, and the bar.
 * Each part is optional, so an unset reference skips just that part.
 */
#include "ui/framework/widgets/SegmentDivider.h"

#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/colors/ColorData.h"

ENGINE_REMAP_REFERENCES(SegmentDivider, engine::Behaviour)

void SegmentDivider::Setup(const SegmentDividerPayload& payload) {
    if (engine::ui::Label* label = _headerLabel.get()) {
        label->SetText(payload.headerText);
        label->SetColor(payload.textColor);
        label->SetEffectColor(payload.textShadowColor);
    }
    if (engine::ui::Sprite* background = _background.get()) background->SetColor(payload.backgroundColor);
    // The shadow's colour comes from the shared ColorData, not the payload.
    if (engine::ui::Sprite* shadow = _backgroundShadow.get()) shadow->SetColor(UI::ColorData::instance().shadow);
}
