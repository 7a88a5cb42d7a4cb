#pragma once
#include "engine/scene/Behaviour.h"
#include "track/scenery/RoofedCulling.h"
#include "track/themes/Theme.h"

#include <memory>

// The theme's part of the runner's rendering effects: the roofed culling, when the
// theme enables it, and the theme's effects, initialised with this object's
// transform. It rides on the runner (it moves there when it starts, if a runner
// exists) and, once a frame, updates the culling first and then each effect in
// the theme's order. The theme is the current one when it starts.
class RunnerThemeEffects : public engine::Behaviour {
public:
    RunnerThemeEffects() = default;
    RunnerThemeEffects(const RunnerThemeEffects& other) : engine::Behaviour(other) {}

    void Start() override;
    void Update() override;

    const RoofedCulling& Culling() const { return _roofedCulling; }
    const Theme* GetTheme() const { return _theme.get(); }

private:
    bool RoofedCullingEnabled() const { return _theme && _theme->_roofedCullingEnabled; }

    RoofedCulling _roofedCulling;
    std::shared_ptr<Theme> _theme;
    bool _started = false;
};
