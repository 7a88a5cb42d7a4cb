/*
 * Writes the default colour over whatever tint the sprites had when disabled, skipping references
 * that no longer resolve.
 */
#include "ui/framework/effects/menu/SpinningGlowStar.h"

#include "engine/ui/widgets/Sprite.h"

namespace UI::Effects {

ENGINE_REMAP_REFERENCES(SpinningGlowStar, engine::Behaviour)

void SpinningGlowStar::OnDisable() {
    for (const auto* sprite : {&_sprite1, &_sprite2, &_glow})
        if (engine::ui::Sprite* s = sprite->get()) s->SetColor(_defaultColor);
}

} // namespace UI::Effects
