#include "engine/rendering/Renderer.h"

#include "engine/rendering/Material.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds Renderer::bounds() const {
    const Transform* t = transform();
    if (!t) return m_localBounds;
    const Vector3 lo = m_localBounds.min();
    const Vector3 hi = m_localBounds.max();
    Bounds world(t->TransformPoint(lo), Vector3{0, 0, 0});
    for (int corner = 1; corner < 8; ++corner) {
        Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        world.Encapsulate(t->TransformPoint(p));
    }
    return world;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty())
        m_materials.push_back(std::move(material));
    else
        m_materials.front() = std::move(material);
    m_ownMaterial = nullptr;
}

Material* Renderer::material() {
    if (m_materials.empty()) return nullptr;
    std::shared_ptr<Material>& first = m_materials.front();
    if (first && first.get() != m_ownMaterial) {
        auto copy = std::make_shared<Material>(*first);
        copy->SetName(first->name() + " (Instance)");
        first = std::move(copy);
        m_ownMaterial = first.get();
    }
    return first.get();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    m_ownMaterial = m_materials.front().get();
}

} // namespace engine
