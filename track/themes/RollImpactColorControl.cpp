/*
 * Reads the current theme once, at start, and colours the rock and the dust from it.
 */
#include "track/themes/RollImpactColorControl.h"

#include "engine/rendering/Material.h"
#include "track/themes/ThemeManager.h"

ENGINE_REMAP_REFERENCES(RollImpactColorControl, engine::Behaviour)

void RollImpactColorControl::Start() {
    ThemeManager* manager = ThemeManager::Instance();
    Theme* theme = manager ? manager->GetTheme() : nullptr;
    if (!theme) return;
    // Rock and dust are handled separately, so a missing one doesn't stop the other; without a
    // theme both keep the colours they have.
    if (engine::Renderer* renderer = _rollImpactRockRenderer.get())
        if (engine::Material* rock = renderer->material()) rock->SetColor("_Color", theme->_rollImpactRockColor);
    if (engine::ParticleSystem* dust = _rollImpactDustParticles.get())
        dust->main.startColor = engine::MinMaxGradient(theme->_rollImpactDustColorMin, theme->_rollImpactDustColorMax);
}
