#pragma once
#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

class Glow;
class PickupRotate;

// Shows a coin lazily: a coin that may be shown is switched on, with its glow, at
// its next step, on Low devices only once it is within 750 units ahead of the
// runner; a shown coin spins in its row's wave.
class CoinRenderer : public engine::Behaviour {
public:
    static constexpr float kLowDeviceRenderDistance = 750.0f;

    // Always off now; the flag only allows showing it.
    void ToggleRenderers(bool enabled);
    void UpdateCoinRenderer(float time, float characterZ, bool lowPerformanceLevel);
    bool ActualRendering() const { return _rendering._actualRendering; }

    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<Glow> _glow;
    engine::Ref<PickupRotate> _pickupRotate;

protected:
    ENGINE_REFERENCES(CoinRenderer, _renderer, _glow, _pickupRotate);

private:
    engine::Renderer* FindRenderer();
    Glow* FindGlow();
    PickupRotate* FindRotate();

    // Whether it draws now; a copy starts drawing nothing.
    struct Rendering {
        bool _actualRendering = false;
        bool _renderersEnabled = false;
    };
    engine::FreshInCopies<Rendering> _rendering;
};
