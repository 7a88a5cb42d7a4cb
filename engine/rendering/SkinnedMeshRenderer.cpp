/*
 * Keeps the material slots in step with a flag per slot that tells whether the renderer owns that
 * material, and stores blend-shape weights in a list that grows on demand. Both setters for whole
 * lists replace the flags too, since materials() indexes the two lists together.
 */
#include "engine/rendering/SkinnedMeshRenderer.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMaterials(MaterialList materials) {
    m_materials = std::move(materials);
    m_owned.assign(m_materials.size(), false);
}

void SkinnedMeshRenderer::SetSharedMaterialAt(size_t slot, std::shared_ptr<TexturedMaterial> material) {
    if (slot >= m_materials.size()) m_materials.resize(slot + 1);
    // The flags must grow with the slots before either is indexed. Setting slot 3 of a one-slot
    // list leaves slots 1 and 2 null and not owned.
    m_owned.resize(m_materials.size(), false);
    m_materials[slot] = std::move(material);
    m_owned[slot] = false;
}

const SkinnedMeshRenderer::MaterialList& SkinnedMeshRenderer::materials() {
    for (size_t i = 0; i < m_materials.size(); ++i) {
        // Empty slots stay empty, and owned ones are not copied again, so repeated calls return
        // the same objects.
        if (m_owned[i] || !m_materials[i]) continue;
        // The copy replaces the shared pointer in the list itself, so sharedMaterials() shows the
        // copy from now on.
        m_materials[i] = std::make_shared<TexturedMaterial>(*m_materials[i]);
        m_owned[i] = true;
    }
    return m_materials;
}

void SkinnedMeshRenderer::SetMaterials(MaterialList materials) {
    m_materials = std::move(materials);
    m_owned.assign(m_materials.size(), true);
}

} // namespace engine

namespace engine {

float SkinnedMeshRenderer::GetBlendShapeWeight(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_blendShapeWeights.size()) return 0.0f;
    return m_blendShapeWeights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int32_t index, float weight) {
    // Without a mesh there is no shape count to check against, so the weight is dropped.
    if (!m_mesh || index < 0 || index >= m_mesh->blendShapeCount()) return;
    if (static_cast<size_t>(index) >= m_blendShapeWeights.size())
        m_blendShapeWeights.resize(static_cast<size_t>(index) + 1, 0.0f);
    m_blendShapeWeights[static_cast<size_t>(index)] = weight;
}

} // namespace engine
