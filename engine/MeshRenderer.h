#pragma once
#include "engine/Material.h"
#include "engine/Renderer.h"

#include <memory>
#include <vector>

// A renderer that draws a mesh with its materials; the materials are shared with
// whoever else holds them, so a change shows on every renderer that uses one.
namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;

    std::vector<std::shared_ptr<Material>>& materials() { return m_materials; }
    const std::vector<std::shared_ptr<Material>>& materials() const { return m_materials; }

private:
    std::vector<std::shared_ptr<Material>> m_materials;
};

} // namespace engine
