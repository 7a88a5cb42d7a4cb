/*
 * Shifts a mesh's texture offset each frame by speed times frame time. Awake fills the renderer
 * and material that Update relies on, and a copied component starts with neither until its own
 * Awake.
 */
#include "ui/framework/effects/menu/ScrollUV.h"

#include "engine/loop/Time.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace UI::Effects {

void ScrollUV::Awake() {
    _found._renderer = engine::Ref<engine::MeshRenderer>(gameObject()->GetComponent<engine::MeshRenderer>());
    // Reading the renderer's material makes it a copy of its own.
    if (engine::MeshRenderer* renderer = _found._renderer.get()) _found._material = renderer->material();
}

void ScrollUV::Update() {
    // The material pointer is used only while the renderer it came from still exists.
    if (!_found._renderer || !_found._material) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector2 offset = _found._material->mainTextureOffset();
    _found._material->SetMainTextureOffset({offset.x + _uvSpeed.x * dt, offset.y + _uvSpeed.y * dt});
}

} // namespace UI::Effects
