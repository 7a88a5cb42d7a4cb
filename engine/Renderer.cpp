/*
 * Computes world boxes and decides when a material is cloned; m_ownsMaterial marks one that
 * material() can return without copying.
 */
#include "engine/Renderer.h"

#include "engine/Material.h"
#include "engine/Transform.h"

namespace engine {

Bounds Renderer::bounds() const {
    const Transform* t = transform();
    if (!t) return m_localBounds;
    const Vector3 lo = m_localBounds.min();
    const Vector3 hi = m_localBounds.max();
    Bounds world(t->TransformPoint(lo), Vector3{0, 0, 0});
    // Bits 0, 1 and 2 of corner choose hi over lo for x, y and z, so 5 gives hi.x, lo.y, hi.z. All
    // eight are needed, since rotation can make any corner the extreme one.
    for (int corner = 1; corner < 8; ++corner) {
        Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        world.Encapsulate(t->TransformPoint(p));
    }
    return world;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    m_ownsMaterial = false;
}

Material* Renderer::material() {
    if (m_material && !m_ownsMaterial) {
        auto copy = std::make_shared<Material>(*m_material);
        copy->SetName(m_material->name() + " (Instance)");
        m_material = std::move(copy);
        m_ownsMaterial = true;
    }
    return m_material.get();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    m_ownsMaterial = true;
}

} // namespace engine
