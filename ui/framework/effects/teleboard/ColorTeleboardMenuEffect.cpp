/*
 * Each start first runs the bat effect, then gathers the materials afresh and gives them all one
 * new texture offset. The list stays filled until the next start, which lets OnDisable reset the
 * same materials.
 */
#include "ui/framework/effects/teleboard/ColorTeleboardMenuEffect.h"

#include "engine/math/Mathf.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/character/CharacterModel.h"

namespace UI::Effects {

namespace {

void AddOwnMaterials(const engine::Transform* under, std::vector<std::shared_ptr<engine::Material>>& out) {
    if (!under) return;
    for (engine::MeshRenderer* renderer : under->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
        for (const auto& material : renderer->ownMaterials())
            if (material) out.push_back(material);
}

} // namespace

void ColorTeleboardMenuEffect::CollectMaterials(CharacterModel* characterModel) {
    // Gathered anew each time, since the character and its board may differ from the last start's.
    materials.clear();
    // The order matters: the first material found sets the column that all the others are moved
    // to.
    AddOwnMaterials(transform(), materials);
    if (characterModel) AddOwnMaterials(characterModel->AttachPoint(1), materials);
    if (_boardOnly) AddOwnMaterials(_rootTransform.get(), materials);
}

void ColorTeleboardMenuEffect::StartTeleboardEffect(float duration, CharacterModel* characterModel) {
    BatTeleboardMenuEffect::StartTeleboardEffect(duration, characterModel);
    CollectMaterials(characterModel);
    // A sheet of no columns has no column to move to.
    if (materials.empty() || colorNumber < 1) return;
    const float step = 1.0f / static_cast<float>(colorNumber);
    // With four colours the step is 0.25, so the offsets run 0.25, 0.5, 0.75 and then back to 0.
    float x = engine::Mathf::Repeat(materials.front()->mainTextureOffset().x + step, 1.0f);
    // An offset of exactly 1 is folded to 0, which keeps the value below 1 for the next step.
    if (x >= 1.0f) x = 0.0f;
    for (const auto& material : materials)
        material->SetMainTextureOffset({x, 0.0f});
}

void ColorTeleboardMenuEffect::OnDisable() {
    for (const auto& material : materials)
        material->SetMainTextureOffset({0.0f, 0.0f});
    // This override replaces the bat effect's OnDisable, so it has to do that method's work
    // itself.
    StopAndShowCharacter();
}

} // namespace UI::Effects
