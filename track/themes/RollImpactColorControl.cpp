#include "track/themes/RollImpactColorControl.h"

#include "engine/rendering/Material.h"
#include "track/themes/ThemeManager.h"

void RollImpactColorControl::Start() {
    ThemeManager* manager = ThemeManager::Instance();
    Theme* theme = manager ? manager->GetTheme() : nullptr;
    if (!theme) return;
    if (_rollImpactRockRenderer)
        if (engine::Material* rock = _rollImpactRockRenderer->material())
            rock->SetColor("_Color", theme->_rollImpactRockColor);
    if (_rollImpactDustParticles)
        _rollImpactDustParticles->main.startColor =
            engine::MinMaxGradient(theme->_rollImpactDustColorMin, theme->_rollImpactDustColorMax);
}
