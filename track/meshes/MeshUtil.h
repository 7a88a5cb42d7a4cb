#pragma once
#include "engine/loop/Routine.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/GameObject.h"
#include "track/meshes/MeshInfos.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CombineableMesh;

// Merges meshes into one, in the space of a parent object. A merge never makes a
// mesh above MaxVertexCount vertices: such a merge, or one with nothing to merge,
// yields no result and never calls its callback. Sources are expected to agree on
// which attributes they carry (normals, colours, texture sets).
class MeshUtil {
public:
    static constexpr int32_t MaxVertexCount = 65534;

    using ModelCallback = std::function<void(const ModelInfo&)>;
    using ModelsCallback = std::function<void(const std::vector<ModelInfo>&)>;

    static std::vector<ObjectModelInfo> GetMeshInfos(const std::vector<CombineableMesh*>& combineableMeshes);
    static std::vector<ObjectModelInfo> GetMeshInfos(const std::vector<engine::MeshRenderer*>& meshRenderers);

    // One step per source mesh, then a step that builds the result and calls back.
    static engine::Routine CombineMeshesAsync(engine::GameObject* parentGO, std::vector<ObjectModelInfo> meshInfos,
                                              ModelCallback meshReceiveCallback);
    // One mesh per material (one step per sub-mesh); only the vertices a sub-mesh
    // uses are copied and colours are not carried.
    static engine::Routine CombineMeshesPerMaterialAsync(engine::GameObject* parentGO,
                                                         std::vector<ObjectModelInfo> meshInfos,
                                                         ModelsCallback meshReceiveCallback);

    // The one-mesh merge run to its end at once; empty without a result.
    static ModelInfo CombineMeshes(engine::GameObject* parentGO, const std::vector<ObjectModelInfo>& meshInfos);
    static ModelInfo CombineMeshes(engine::GameObject* parentGO, const std::vector<CombineableMesh*>& meshes);
    static ModelInfo CombineMeshes(engine::GameObject* parentGO, const std::vector<engine::MeshRenderer*>& renderers);
    // Every combineable mesh below the parent (inactive ones too when asked).
    static ModelInfo CombineMeshes(engine::GameObject* parentGO, bool combineInactive);
    // Every mesh renderer below `go`, inactive ones included; afterwards each of them
    // not on `go` itself is disabled.
    static ModelInfo CombineMeshes(engine::GameObject* go);
};

// The accumulation of one merge, step by step: Begin checks and sizes, MergeNext
// adds the next source with a mesh, Finish builds the result.
class MeshMerge {
public:
    // False when there is nothing to merge or the total is above the limit.
    bool Begin(engine::GameObject* parentGO, std::vector<ObjectModelInfo> meshInfos);
    // Merges the next source that shows a mesh; false when none is left.
    bool MergeNext();
    ModelInfo Finish();
    int32_t TotalVertexCount() const { return m_total; }

    // Appends a mesh's vertices and, per material slot, its sub-mesh indices.
    void MergeMeshInto(const engine::Mesh& mesh, const std::vector<std::shared_ptr<engine::Material>>& materials,
                       const engine::Matrix4x4& transformMatrix);

private:
    std::vector<int32_t>& TrianglesOf(const std::shared_ptr<engine::Material>& material);

    std::vector<ObjectModelInfo> m_infos;
    // Source-to-parent matrix of each source, taken when the merge begins: a merge
    // spread over frames keeps the places its sources had then.
    std::vector<engine::Matrix4x4> m_matrices;
    size_t m_next = 0;
    int32_t m_total = 0;
    std::vector<engine::Vector3> m_vertices;
    std::vector<engine::Vector3> m_normals;
    std::vector<engine::Color32> m_colors;
    std::vector<engine::Vector2> m_uv;
    std::vector<engine::Vector2> m_uv2;
    std::vector<std::pair<std::shared_ptr<engine::Material>, std::vector<int32_t>>> m_trianglesByMaterial;
};
