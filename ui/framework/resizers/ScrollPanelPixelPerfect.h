#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

// Keeps a scroll panel on whole screen pixels: each frame the scroll view on its
// object is moved onto the nearest pixel (halves to even).

class ScrollPanelPixelPerfect : public engine::Behaviour {
public:
    ScrollPanelPixelPerfect() = default;
    ScrollPanelPixelPerfect(const ScrollPanelPixelPerfect&) = default;

    // UI units per screen pixel.
    float pixelFactor() const { return _pixelFactor; }

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> _transform;
    float _pixelFactor = 1.0f;
    engine::Ref<engine::ui::ScrollView> dragPanel;
};
