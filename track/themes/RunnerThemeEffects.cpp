/*
 * Attaches itself to the runner, sets up the theme's culling and effects once, then updates them
 * every frame.
 */
#include "track/themes/RunnerThemeEffects.h"

#include "engine/scene/Transform.h"
#include "game/character/Character.h"
#include "track/themes/ThemeManager.h"

void RunnerThemeEffects::Start() {
    if (Character* runner = Character::Instance()) transform()->SetParent(runner->transform(), false);
    if (ThemeManager* manager = ThemeManager::Instance()) _themed._theme = manager->SharedTheme();
    // The theme must be stored before this test, which reads it.
    if (RoofedCullingEnabled()) _themed._roofedCulling.Initialize(_themed._theme.get());
    if (_themed._theme)
        for (const std::shared_ptr<ThemeEffect>& effect : _themed._theme->_effects)
            if (effect) effect->Initialize(transform());
    _themed._started = true;
}

void RunnerThemeEffects::Update() {
    // Holds updates back until Start has finished, so no effect is updated before its Initialize.
    if (!_themed._started) return;
    if (RoofedCullingEnabled()) _themed._roofedCulling.UpdateCulling();
    if (_themed._theme)
        for (const std::shared_ptr<ThemeEffect>& effect : _themed._theme->_effects)
            if (effect) effect->UpdateEffect();
}
