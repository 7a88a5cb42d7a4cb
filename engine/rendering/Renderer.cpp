/*
 * Computes the world box and manages which material slots belong to this renderer. m_materials
 * holds the materials, while m_own remembers, slot by slot, the address of the one that is the
 * renderer's own. The getters copy a material whose address doesn't match its mark, then mark the
 * copy, so later reads return the same object.
 */
#include "engine/rendering/Renderer.h"

#include "engine/rendering/Material.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds Renderer::bounds() const {
    const Transform* t = transform();
    if (!t) return m_localBounds;
    const Vector3 lo = m_localBounds.min();
    const Vector3 hi = m_localBounds.max();
    // Starts as a zero-size box on the first corner, so the world origin isn't drawn in by
    // accident.
    Bounds world(t->TransformPoint(lo), Vector3{0, 0, 0});
    for (int corner = 1; corner < 8; ++corner) {
        // Bits 1, 2 and 4 of the number pick the high x, y and z: corner 5 is high x, low y, high
        // z. All eight are needed because under rotation the extremes can come from any corner.
        Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        world.Encapsulate(t->TransformPoint(p));
    }
    return world;
}

namespace {

bool IsOwn(const std::vector<const Material*>& own, size_t slot, const Material* material) {
    return material && slot < own.size() && own[slot] == material;
}

void MarkOwn(std::vector<const Material*>& own, size_t slot, const Material* material) {
    // m_own may be shorter than the material list; missing entries count as shared.
    if (own.size() <= slot) own.resize(slot + 1, nullptr);
    own[slot] = material;
}

} // namespace

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty())
        m_materials.push_back(std::move(material));
    else
        m_materials.front() = std::move(material);
    // Dropping the mark makes the next material() call copy, even if the same material was put
    // back.
    MarkOwn(m_own, 0, nullptr);
}

Material* Renderer::material() {
    if (m_materials.empty()) return nullptr;
    std::shared_ptr<Material>& first = m_materials.front();
    if (first && !IsOwn(m_own, 0, first.get())) {
        auto copy = std::make_shared<Material>(*first);
        copy->SetName(first->name() + " (Instance)");
        first = std::move(copy);
        MarkOwn(m_own, 0, first.get());
    }
    return first.get();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Has to follow SetSharedMaterial, which clears the mark and makes sure a first slot exists.
    MarkOwn(m_own, 0, m_materials.front().get());
}

const std::vector<std::shared_ptr<Material>>& Renderer::ownMaterials() {
    for (size_t slot = 0; slot < m_materials.size(); ++slot) {
        std::shared_ptr<Material>& shared = m_materials[slot];
        if (!shared || IsOwn(m_own, slot, shared.get())) continue;
        auto copy = std::make_shared<Material>(*shared);
        copy->SetName(shared->name() + " (Instance)");
        shared = std::move(copy);
        MarkOwn(m_own, slot, shared.get());
    }
    return m_materials;
}

void Renderer::SetOwnMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    m_own.assign(m_materials.size(), nullptr);
    for (size_t slot = 0; slot < m_materials.size(); ++slot)
        m_own[slot] = m_materials[slot].get();
}

} // namespace engine
