#include "track/coins/CoinRenderer.h"

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"

engine::Renderer* CoinRenderer::FindRenderer() {
    if (!_renderer)
        _renderer = engine::Ref<engine::Renderer>(gameObject()->GetComponentInChildren<engine::Renderer>(true));
    return _renderer.get();
}

void CoinRenderer::ToggleRenderers(bool enabled) {
    if (engine::Renderer* renderer = FindRenderer()) renderer->SetEnabled(false);
    _actualRendering = false;
    _renderersEnabled = enabled;
}

void CoinRenderer::UpdateCoinRenderer(float time, float characterZ, bool lowPerformanceLevel) {
    if (!_renderersEnabled) return;
    if (_actualRendering) {
        transform()->SetLocalRotation(engine::Quaternion::Euler(0, time * kSpinSpeed, 0));
        return;
    }
    if (lowPerformanceLevel && transform()->position().z > characterZ + kLowDeviceRenderDistance) return;
    if (engine::Renderer* renderer = FindRenderer()) renderer->SetEnabled(true);
    _actualRendering = true;
}
