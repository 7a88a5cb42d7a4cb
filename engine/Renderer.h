#pragma once
#include "engine/Bounds.h"
#include "engine/Component.h"

#include <memory>

// What an object draws, as far as placement code needs it: an on/off switch and
// the box it covers. The box is given in the object's own space (a mesh's
// bounds); bounds() is the world-space box around it, through the transform.
// Its material is shared with others until material() is first read: that makes
// the renderer a copy of its own (assigning one with SetMaterial uses it as is).
namespace engine {

class Material;

class Renderer : public Component {
public:
    Renderer() = default;
    explicit Renderer(const Bounds& localBounds) : m_localBounds(localBounds) {}
    // A copy shares the material until it reads its own.
    Renderer(const Renderer& other)
        : Component(other), m_localBounds(other.m_localBounds), m_enabled(other.m_enabled),
          m_material(other.m_material) {}

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value) { m_enabled = value; }
    const Bounds& localBounds() const { return m_localBounds; }
    void SetLocalBounds(const Bounds& value) { m_localBounds = value; }
    Bounds bounds() const;

    const std::shared_ptr<Material>& sharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: a copy of the shared one made on first use;
    // none while there is no material at all.
    Material* material();
    void SetMaterial(std::shared_ptr<Material> material);

private:
    Bounds m_localBounds;
    bool m_enabled = true;
    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = false;
};

} // namespace engine
