#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <cstdint>

// Whenever it is enabled, a background as tall as the UI root's design height less
// a margin (its width stays).

class UIWidgetResizer : public engine::Behaviour {
public:
    static constexpr int32_t PIXELS_OUTSIDE_THE_BACKGROUND = 84;

    engine::Ref<engine::ui::Widget> _anchorBackground;

    UIWidgetResizer() = default;
    UIWidgetResizer(const UIWidgetResizer&) = default;

    void AdjustAnchorBackgroundToResolution();
    void OnEnable() override { AdjustAnchorBackgroundToResolution(); }

protected:
    ENGINE_REFERENCES(UIWidgetResizer, _anchorBackground);
};
