/*
 * Keeps a coin's own renderer and its glow off until a step finds the coin due to be shown.
 * ToggleRenderers hides both and records the permission, UpdateCoinRenderer switches them on, and
 * the steps after that just spin the coin. The Find methods look a component up on first need and
 * keep the reference.
 */
#include "track/coins/CoinRenderer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "track/pickups/PickupRotate.h"
#include "track/themes/Glow.h"

#include <vector>

ENGINE_REMAP_REFERENCES(CoinRenderer, engine::Behaviour)

engine::Renderer* CoinRenderer::FindRenderer() {
    // When no renderer qualifies, nothing is kept and the next call searches again.
    if (!_renderer) {
        // The glow's renderer is not the coin's.
        std::vector<engine::Renderer*> renderers;
        gameObject()->GetComponentsInChildren(renderers, true);
        for (engine::Renderer* renderer : renderers)
            if (!renderer->gameObject()->GetComponentInParent<Glow>(true)) {
                _renderer = engine::Ref<engine::Renderer>(renderer);
                break;
            }
    }
    return _renderer.get();
}

Glow* CoinRenderer::FindGlow() {
    if (!_glow) _glow = engine::Ref<Glow>(gameObject()->GetComponentInChildren<Glow>(true));
    return _glow.get();
}

PickupRotate* CoinRenderer::FindRotate() {
    if (!_pickupRotate) _pickupRotate = engine::Ref<PickupRotate>(GetComponent<PickupRotate>());
    return _pickupRotate.get();
}

void CoinRenderer::ToggleRenderers(bool enabled) {
    if (engine::Renderer* renderer = FindRenderer()) renderer->SetEnabled(false);
    if (Glow* glow = FindGlow()) glow->SetVisible(false);
    // Cleared together with the renderers, or the next step would spin a hidden coin instead of
    // showing it.
    _rendering._actualRendering = false;
    _rendering._renderersEnabled = enabled;
}

void CoinRenderer::UpdateCoinRenderer(float time, float characterZ, bool lowPerformanceLevel) {
    if (!_rendering._renderersEnabled) return;
    if (_rendering._actualRendering) {
        if (PickupRotate* rotate = FindRotate()) rotate->PhasedRotate(time);
        return;
    }
    // With characterZ at 1000, a coin at z 1800 waits and one at 1750 is shown.
    if (lowPerformanceLevel && transform()->position().z > characterZ + kLowDeviceRenderDistance) return;
    if (engine::Renderer* renderer = FindRenderer()) renderer->SetEnabled(true);
    if (Glow* glow = FindGlow()) glow->SetVisible(true);
    _rendering._actualRendering = true;
}
