#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"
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
    void Start() override;
    void Update() override;

    const RoofedCulling& Culling() const { return _themed._roofedCulling; }
    const Theme* GetTheme() const { return _themed._theme.get(); }

private:
    bool RoofedCullingEnabled() const { return _themed._theme && _themed._theme->_roofedCullingEnabled; }

    // The culling it runs and the theme it follows; a copy starts on none.
    struct Themed {
        RoofedCulling _roofedCulling;
        std::shared_ptr<Theme> _theme;
        bool _started = false;
    };
    engine::FreshInCopies<Themed> _themed;
};
