/*
 * Awake sends off a request for the material and returns; the answer reaches Assign through a
 * callback, which stores the material and hands it to the renderers. OnDestroy strips and releases
 * what was stored.
 */
#include "ui/framework/effects/rendering/AssignTextureAndMaterial.h"

#include "engine/rendering/Renderer.h"
#include "engine/rendering/TexturedMaterial.h"
#include "engine/scene/GameObject.h"
#include "presentation/character/CharacterMaterial.h"

namespace UI::Effects {

void AssignTextureAndMaterial::Awake() {
    engine::Ref<AssignTextureAndMaterial> self(this);
    CharacterMaterial::Request(_textureName, CharacterMaterial::CharacterMaterialShaderType::Default, true,
                               DeviceInfo::PerformanceLevel::Low, true,
                               [self](std::shared_ptr<engine::TexturedMaterial> material) {
                                   // The decoration may be gone before the texture came.
                                   if (AssignTextureAndMaterial* alive = self.get()) alive->Assign(std::move(material));
                               });
}

void AssignTextureAndMaterial::Assign(std::shared_ptr<engine::TexturedMaterial> material) {
    // If no material comes, the renderers keep the ones they have.
    if (!material) return;
    // Kept here before it is handed out, because OnDestroy can only release a material it finds in
    // this field.
    _made._material = std::move(material);
    if (_replaceInChildren) {
        for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
            renderer->SetSharedMaterial(_made._material);
    } else if (engine::Renderer* own = gameObject()->GetComponent<engine::Renderer>()) {
        own->SetSharedMaterial(_made._material);
    }
}

void AssignTextureAndMaterial::OnDestroy() {
    if (!_made._material) return;
    // The texture comes off before the reference is dropped, so another holder of the same
    // material no longer keeps the texture through it.
    _made._material->SetMainTexture(nullptr);
    _made._material.reset();
}

} // namespace UI::Effects
