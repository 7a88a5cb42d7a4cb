/*
 * Moves a mesh's texture by adding speed times frame time to the material's offset on every
 * Update. Awake has to find the renderer and take its material first; without either, Update does
 * nothing.
 */
#include "ui/framework/effects/ScrollUV.h"

#include "engine/loop/Time.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace UI::Effects {

void ScrollUV::Awake() {
    _renderer = engine::Ref<engine::MeshRenderer>(gameObject()->GetComponent<engine::MeshRenderer>());
    // Reading the renderer's material makes it a copy of its own.
    if (engine::MeshRenderer* renderer = _renderer.get()) _material = renderer->material();
}

void ScrollUV::Update() {
    if (!_renderer || !_material) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector2 offset = _material->mainTextureOffset();
    // With a speed of 0.5 and a frame of 0.02 s the offset grows by 0.01.
    _material->SetMainTextureOffset({offset.x + _uvSpeed.x * dt, offset.y + _uvSpeed.y * dt});
}

} // namespace UI::Effects
