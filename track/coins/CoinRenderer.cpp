#include "track/coins/CoinRenderer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "track/pickups/PickupRotate.h"
#include "track/themes/Glow.h"

#include <vector>

CoinRenderer::CoinRenderer(const CoinRenderer& other)
    : engine::Behaviour(other), _renderer(other._renderer), _glow(other._glow), _pickupRotate(other._pickupRotate) {}

ENGINE_REMAP_REFERENCES(CoinRenderer, engine::Behaviour)

engine::Renderer* CoinRenderer::FindRenderer() {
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
    _actualRendering = false;
    _renderersEnabled = enabled;
}

void CoinRenderer::UpdateCoinRenderer(float time, float characterZ, bool lowPerformanceLevel) {
    if (!_renderersEnabled) return;
    if (_actualRendering) {
        if (PickupRotate* rotate = FindRotate()) rotate->PhasedRotate(time);
        return;
    }
    if (lowPerformanceLevel && transform()->position().z > characterZ + kLowDeviceRenderDistance) return;
    if (engine::Renderer* renderer = FindRenderer()) renderer->SetEnabled(true);
    if (Glow* glow = FindGlow()) glow->SetVisible(true);
    _actualRendering = true;
}
