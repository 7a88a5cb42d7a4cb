#include "track/themes/RunnerThemeEffects.h"

#include "engine/scene/Transform.h"
#include "game/character/Character.h"
#include "track/themes/ThemeManager.h"

void RunnerThemeEffects::Start() {
    if (Character* runner = Character::Instance()) transform()->SetParent(runner->transform(), false);
    if (ThemeManager* manager = ThemeManager::Instance()) _theme = manager->SharedTheme();
    if (RoofedCullingEnabled()) _roofedCulling.Initialize(_theme.get());
    if (_theme)
        for (const std::shared_ptr<ThemeEffect>& effect : _theme->_effects)
            if (effect) effect->Initialize(transform());
    _started = true;
}

void RunnerThemeEffects::Update() {
    if (!_started) return;
    if (RoofedCullingEnabled()) _roofedCulling.UpdateCulling();
    if (_theme)
        for (const std::shared_ptr<ThemeEffect>& effect : _theme->_effects)
            if (effect) effect->UpdateEffect();
}
