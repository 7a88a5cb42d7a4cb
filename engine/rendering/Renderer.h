#pragma once
#include "engine/math/Bounds.h"
#include "engine/rendering/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

// What an object draws, as far as placement code needs it: an on/off switch and
// the box it covers. The box is given in the object's own space (a mesh's
// bounds); bounds() is the world-space box around it, through the transform.
// Its materials are shared with whoever else holds them, so a change shows on
// every renderer that uses one. The first is the material: shared until
// material() is first read, which makes the renderer a copy of its own
// (assigning one with SetMaterial uses it as is); ownMaterials() does the same
// for every slot.
namespace engine {

class Material;

class Renderer : public Component {
public:
    Renderer() = default;
    explicit Renderer(const Bounds& localBounds) : m_localBounds(localBounds) {}
    // A copy shares the material until it reads its own.
    Renderer(const Renderer& other)
        : Component(other), m_localBounds(other.m_localBounds), m_enabled(other.m_enabled),
          m_materials(other.m_materials), m_propertyBlock(other.m_propertyBlock) {}

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value) { m_enabled = value; }
    const Bounds& localBounds() const { return m_localBounds; }
    void SetLocalBounds(const Bounds& value) { m_localBounds = value; }
    Bounds bounds() const;

    std::vector<std::shared_ptr<Material>>& materials() { return m_materials; }
    const std::vector<std::shared_ptr<Material>>& materials() const { return m_materials; }
    // The first material; none while there is none.
    std::shared_ptr<Material> sharedMaterial() const { return m_materials.empty() ? nullptr : m_materials.front(); }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // Room for that many material slots, so that filling them later takes nothing from the heap.
    void ReserveMaterialSlots(size_t count) {
        m_materials.reserve(count);
        m_own.reserve(count);
    }
    // This renderer's own material: a copy of the shared one made on first use;
    // none while there is no material at all.
    Material* material();
    void SetMaterial(std::shared_ptr<Material> material);
    // Every slot as this renderer's own material, each shared one copied once.
    const std::vector<std::shared_ptr<Material>>& ownMaterials();
    // Takes the materials as this renderer's own, as they are.
    void SetOwnMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The renderer keeps a copy of the block; an empty block clears the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_propertyBlock = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = m_propertyBlock; }
    bool HasPropertyBlock() const { return !m_propertyBlock.isEmpty(); }

private:
    Bounds m_localBounds;
    bool m_enabled = true;
    std::vector<std::shared_ptr<Material>> m_materials;
    MaterialPropertyBlock m_propertyBlock;
    // Per slot, the material when it is this renderer's own (a copy of a renderer
    // shares its slots again).
    std::vector<const Material*> m_own;
};

} // namespace engine
