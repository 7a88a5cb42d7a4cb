#pragma once
#include "engine/Behaviour.h"
#include "engine/Renderer.h"

// Shows a coin lazily: a coin that may be shown is switched on at its next step,
// on Low devices only once it is within 750 units ahead of the runner; a shown
// coin spins.
class CoinRenderer : public engine::Behaviour {
public:
    static constexpr float kLowDeviceRenderDistance = 750.0f;
    // Degrees per second of the spin.
    static constexpr float kSpinSpeed = 180.0f;

    // Always off now; the flag only allows showing it.
    void ToggleRenderers(bool enabled);
    void UpdateCoinRenderer(float time, float characterZ, bool lowPerformanceLevel);
    bool ActualRendering() const { return _actualRendering; }

    engine::Ref<engine::Renderer> _renderer;

private:
    engine::Renderer* FindRenderer();

    bool _actualRendering = false;
    bool _renderersEnabled = false;
};
