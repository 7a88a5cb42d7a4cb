/*
 * Holds a renderer's material list and gives out private copies of shared materials on first
 * access.
 */
#include "engine/SkinnedMeshRenderer.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMaterials(MaterialList materials) {
    m_materials = std::move(materials);
    m_owned.assign(m_materials.size(), false);
}

// The flags in m_owned match m_materials index by index, so a later call copies nothing again;
// null entries stay null.
const SkinnedMeshRenderer::MaterialList& SkinnedMeshRenderer::materials() {
    for (size_t i = 0; i < m_materials.size(); ++i) {
        if (m_owned[i] || !m_materials[i]) continue;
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
