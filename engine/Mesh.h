#pragma once
#include <cstdint>
#include <string>

// A mesh asset as far as game code reads one: its name, how many sub-meshes (one
// material slot each) and how many blend shapes it has. Shared by the renderers
// that show it.
namespace engine {

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh", int32_t subMeshCount = 1, int32_t blendShapeCount = 0)
        : m_name(std::move(name)), m_subMeshCount(subMeshCount), m_blendShapeCount(blendShapeCount) {}

    const std::string& name() const { return m_name; }
    int32_t subMeshCount() const { return m_subMeshCount; }
    int32_t blendShapeCount() const { return m_blendShapeCount; }

private:
    std::string m_name;
    int32_t m_subMeshCount;
    int32_t m_blendShapeCount;
};

} // namespace engine
