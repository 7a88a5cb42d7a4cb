#pragma once
#include "engine/rendering/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>
#include <utility>

// The mesh holder of a scene object: which mesh its renderer shows. The mesh is
// shared with every other holder of it (copies of the object included).
namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter&) = default;

    const std::shared_ptr<Mesh>& sharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> m_mesh;
};

} // namespace engine
