#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

// A mesh kept as data: vertex positions with optional normals, 32-bit colours and
// two texture-coordinate sets, and one triangle-index list per sub-mesh (one
// material slot each). Nothing is drawn; code builds and merges meshes and tests
// read them back. Shared by the holders and renderers that show it. An attribute
// list is either empty (absent) or as long as the positions; the mesh does not
// check that, the code that builds it keeps them in line.
namespace engine {

class Mesh : public Object {
public:
    explicit Mesh(std::string name = "Mesh", int32_t subMeshCount = 1, int32_t blendShapeCount = 0)
        : Object(std::move(name)), m_subMeshes(static_cast<size_t>(std::max(subMeshCount, 0))),
          m_blendShapeCount(blendShapeCount) {}

    int32_t blendShapeCount() const { return m_blendShapeCount; }

    int32_t vertexCount() const { return static_cast<int32_t>(m_vertices.size()); }
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    void SetVertices(std::vector<Vector3> vertices) { m_vertices = std::move(vertices); }
    // Rewrites the positions in place: a dynamic mesh keeping its count takes no new storage.
    void CopyVertices(std::span<const Vector3> vertices) { m_vertices.assign(vertices.begin(), vertices.end()); }
    const std::vector<Vector3>& normals() const { return m_normals; }
    void SetNormals(std::vector<Vector3> normals) { m_normals = std::move(normals); }
    const std::vector<Color32>& colors32() const { return m_colors; }
    void SetColors32(std::vector<Color32> colors) { m_colors = std::move(colors); }
    const std::vector<Vector2>& uv() const { return m_uv; }
    void SetUV(std::vector<Vector2> uv) { m_uv = std::move(uv); }
    const std::vector<Vector2>& uv2() const { return m_uv2; }
    void SetUV2(std::vector<Vector2> uv2) { m_uv2 = std::move(uv2); }

    int32_t subMeshCount() const { return static_cast<int32_t>(m_subMeshes.size()); }
    // Growing adds empty sub-meshes; shrinking drops the last ones.
    void SetSubMeshCount(int32_t count) { m_subMeshes.resize(static_cast<size_t>(std::max(count, 0))); }
    // The indices of a sub-mesh; empty for an index out of range.
    const std::vector<int32_t>& GetTriangles(int32_t subMesh) const {
        static const std::vector<int32_t> none;
        return subMesh >= 0 && subMesh < subMeshCount() ? m_subMeshes[static_cast<size_t>(subMesh)] : none;
    }
    // Grows the sub-mesh count when the index lies beyond it.
    void SetTriangles(std::vector<int32_t> triangles, int32_t subMesh) {
        if (subMesh < 0) return;
        if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
        m_subMeshes[static_cast<size_t>(subMesh)] = std::move(triangles);
    }

    // Marks the mesh as rewritten often (a hint for the renderer).
    void MarkDynamic() { m_dynamic = true; }
    bool isDynamic() const { return m_dynamic; }

private:
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Color32> m_colors;
    std::vector<Vector2> m_uv;
    std::vector<Vector2> m_uv2;
    std::vector<std::vector<int32_t>> m_subMeshes;
    int32_t m_blendShapeCount;
    bool m_dynamic = false;
};

} // namespace engine
