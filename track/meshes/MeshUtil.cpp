/*
 * Merges the geometry of several objects into new meshes, moving each vertex from its source's
 * space through world space into the parent's. The one-mesh path drives MeshMerge through Begin,
 * MergeNext until it returns false, then Finish, either in a plain loop or in a routine that
 * yields between sources. The per-material path first groups sub-meshes by material, then fills
 * and builds one PerMaterialLists after another. Both add up the vertex counts of the whole source
 * meshes before copying anything.
 */
#include "track/meshes/MeshUtil.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "foundation/logging/SDebug.h"
#include "track/meshes/CombineableMesh.h"

#include <algorithm>
#include <unordered_map>

namespace {

// A missing filter and a filter without a mesh both read as null, so callers need just one check.
const engine::Mesh* MeshOf(const ObjectModelInfo& info) {
    return info.MeshFilter ? info.MeshFilter->sharedMesh().get() : nullptr;
}

// Made with the program, so that no frame that first asks registers its teardown.
const std::vector<std::shared_ptr<engine::Material>> kNoMaterials;

const std::vector<std::shared_ptr<engine::Material>>& MaterialsOf(const ObjectModelInfo& info) {
    return info.MeshRenderer ? info.MeshRenderer->materials() : kNoMaterials;
}

engine::Vector3 Column(const engine::Matrix4x4& m, int index) {
    engine::Vector4 c = m.GetColumn(index);
    return {c.x, c.y, c.z};
}

// Normals turn with the matrix but are not scaled.
engine::Quaternion NormalRotation(const engine::Matrix4x4& m) {
    // Columns 2 and 1 show where the matrix sends the z and y axes. Only their directions matter,
    // so scale drops out: (0, 0, 3) and (0, 3, 0) give the identity rotation.
    return engine::Quaternion::LookRotation(Column(m, 2), Column(m, 1));
}

} // namespace

std::vector<ObjectModelInfo> MeshUtil::GetMeshInfos(const std::vector<CombineableMesh*>& combineableMeshes) {
    std::vector<ObjectModelInfo> infos;
    infos.reserve(combineableMeshes.size());
    for (CombineableMesh* mesh : combineableMeshes)
        infos.push_back(mesh->MeshInfo());
    return infos;
}

std::vector<ObjectModelInfo> MeshUtil::GetMeshInfos(const std::vector<engine::MeshRenderer*>& meshRenderers) {
    std::vector<ObjectModelInfo> infos;
    infos.reserve(meshRenderers.size());
    // A renderer without a MeshFilter still gets an entry; MeshOf returns null for it and the
    // merge passes over it. The pointers in the list must not be null.
    for (engine::MeshRenderer* renderer : meshRenderers)
        infos.push_back({renderer, renderer->gameObject()->GetComponent<engine::MeshFilter>()});
    return infos;
}

bool MeshMerge::Begin(engine::GameObject* parentGO, std::vector<ObjectModelInfo> meshInfos) {
    m_infos = std::move(meshInfos);
    m_next = 0;
    m_total = 0;
    if (m_infos.empty()) return false;
    int32_t counted = 0;
    for (const ObjectModelInfo& info : m_infos) {
        if (const engine::Mesh* mesh = MeshOf(info)) {
            m_total += mesh->vertexCount();
            ++counted;
        }
    }
    // The zero count catches lists in which no source has a mesh. A total of 65534 still passes
    // and 65535 does not. MergeNext may only follow a true result, because the matrices are filled
    // after this check.
    if (counted == 0 || m_total > MeshUtil::MaxVertexCount) return false;
    const engine::Matrix4x4 worldToParent = parentGO->transform()->worldToLocalMatrix();
    m_matrices.clear();
    m_matrices.reserve(m_infos.size());
    // Sources without a filter get a placeholder, so that m_matrices and m_infos share one index.
    // The product applies right to left: source to world, then world to parent.
    for (const ObjectModelInfo& info : m_infos)
        m_matrices.push_back(info.MeshFilter ? worldToParent * info.MeshFilter->transform()->localToWorldMatrix()
                                             : worldToParent);
    // The total is known here, so the arrays are sized once instead of growing while sources are
    // added. Clearing them lets the same object start another merge.
    const auto room = static_cast<size_t>(m_total);
    m_vertices.clear();
    m_vertices.reserve(room);
    m_normals.clear();
    m_normals.reserve(room);
    m_colors.clear();
    m_colors.reserve(room);
    m_uv.clear();
    m_uv.reserve(room);
    m_uv2.clear();
    m_uv2.reserve(room);
    m_trianglesByMaterial.clear();
    return true;
}

bool MeshMerge::MergeNext() {
    while (m_next < m_infos.size()) {
        // The position moves on before the mesh check, so a source without a mesh is passed over
        // once and not met again.
        const size_t index = m_next++;
        const ObjectModelInfo& info = m_infos[index];
        const engine::Mesh* mesh = MeshOf(info);
        if (!mesh) continue;
        MergeMeshInto(*mesh, MaterialsOf(info), m_matrices[index]);
        return true;
    }
    return false;
}

std::vector<int32_t>& MeshMerge::TrianglesOf(const std::shared_ptr<engine::Material>& material) {
    // Materials are compared by pointer, so two separate but identical materials get a sub-mesh
    // each. The vector keeps the order in which materials were first met, which becomes the
    // sub-mesh order.
    for (auto& [key, triangles] : m_trianglesByMaterial)
        if (key == material) return triangles;
    // The returned reference holds only until another new material is added, as growth may move
    // the entries.
    return m_trianglesByMaterial.emplace_back(material, std::vector<int32_t>{}).second;
}

void MeshMerge::MergeMeshInto(const engine::Mesh& mesh, const std::vector<std::shared_ptr<engine::Material>>& materials,
                              const engine::Matrix4x4& transformMatrix) {
    if (mesh.vertexCount() == 0) return;
    // Taken before the append, this is the shift for the mesh's indices: with 100 vertices already
    // merged, source index 3 becomes 103.
    const auto offset = static_cast<int32_t>(m_vertices.size());
    for (const engine::Vector3& v : mesh.vertices())
        m_vertices.push_back(transformMatrix.MultiplyPoint3x4(v));
    // Attributes are appended without filler. An entry lines up with its vertex only while the
    // sources carry the same attributes, since one source without colours would shift the colours
    // of those after it.
    m_colors.insert(m_colors.end(), mesh.colors32().begin(), mesh.colors32().end());
    if (!mesh.normals().empty()) {
        const engine::Quaternion rotation = NormalRotation(transformMatrix);
        for (const engine::Vector3& n : mesh.normals())
            m_normals.push_back(rotation * n);
    }
    m_uv.insert(m_uv.end(), mesh.uv().begin(), mesh.uv().end());
    m_uv2.insert(m_uv2.end(), mesh.uv2().begin(), mesh.uv2().end());
    for (int32_t s = 0; s < static_cast<int32_t>(materials.size()); ++s) {
        const auto& material = materials[static_cast<size_t>(s)];
        // Material slot s draws sub-mesh s. Slots without a material or beyond the last sub-mesh
        // are skipped, and sub-meshes beyond the last slot are not visited. Their vertices have
        // been copied all the same, which keeps the offset simple.
        if (!material || s >= mesh.subMeshCount()) continue;
        const std::vector<int32_t>& source = mesh.GetTriangles(s);
        // TrianglesOf adds an entry for an unseen material, so an empty list is passed over first
        // to avoid an empty sub-mesh in the result.
        if (source.empty()) continue;
        std::vector<int32_t>& target = TrianglesOf(material);
        target.reserve(target.size() + source.size());
        for (int32_t index : source)
            target.push_back(index + offset);
    }
}

ModelInfo MeshMerge::Finish() {
    auto mesh = std::make_shared<engine::Mesh>("Mesh", 0);
    mesh->SetVertices(std::move(m_vertices));
    if (!m_normals.empty()) mesh->SetNormals(std::move(m_normals));
    if (!m_uv.empty()) mesh->SetUV(std::move(m_uv));
    if (!m_uv2.empty()) mesh->SetUV2(std::move(m_uv2));
    ModelInfo result;
    mesh->SetSubMeshCount(static_cast<int32_t>(m_trianglesByMaterial.size()));
    // One index serves both lists, so Materials[i] belongs to sub-mesh i.
    for (size_t i = 0; i < m_trianglesByMaterial.size(); ++i) {
        mesh->SetTriangles(std::move(m_trianglesByMaterial[i].second), static_cast<int32_t>(i));
        result.Materials.push_back(m_trianglesByMaterial[i].first);
    }
    mesh->SetColors32(std::move(m_colors));
    // Moved-from vectors have unspecified content, so they are emptied explicitly. m_total is
    // kept, and TotalVertexCount still answers after Finish.
    m_vertices = {};
    m_normals = {};
    m_colors = {};
    m_uv = {};
    m_uv2 = {};
    m_trianglesByMaterial.clear();
    result.Mesh = std::move(mesh);
    return result;
}

// The list and the callback are taken by value because the routine outlives the call that made it.
// The renderers and filters in the list are plain pointers and must stay alive until the last
// step.
engine::Routine MeshUtil::CombineMeshesAsync(engine::GameObject* parentGO, std::vector<ObjectModelInfo> meshInfos,
                                             ModelCallback meshReceiveCallback) {
    if (!meshReceiveCallback) {
        SDebug::LogError("No callback specified to receive combined mesh", parentGO);
        co_return;
    }
    MeshMerge merge;
    if (!merge.Begin(parentGO, std::move(meshInfos))) co_return;
    // Three sources with a mesh give three yields; the fourth resumption finds none left and goes
    // straight on to Finish.
    while (merge.MergeNext())
        co_yield {};
    meshReceiveCallback(merge.Finish());
}

ModelInfo MeshUtil::CombineMeshes(engine::GameObject* parentGO, const std::vector<ObjectModelInfo>& meshInfos) {
    MeshMerge merge;
    // Begin takes its list by value, so the caller's list is copied and remains intact.
    if (!merge.Begin(parentGO, meshInfos)) return {};
    while (merge.MergeNext()) {
    }
    return merge.Finish();
}

ModelInfo MeshUtil::CombineMeshes(engine::GameObject* parentGO, const std::vector<CombineableMesh*>& meshes) {
    return CombineMeshes(parentGO, GetMeshInfos(meshes));
}

ModelInfo MeshUtil::CombineMeshes(engine::GameObject* parentGO, const std::vector<engine::MeshRenderer*>& renderers) {
    return CombineMeshes(parentGO, GetMeshInfos(renderers));
}

ModelInfo MeshUtil::CombineMeshes(engine::GameObject* parentGO, bool combineInactive) {
    return CombineMeshes(parentGO, parentGO->GetComponentsInChildren<CombineableMesh>(combineInactive));
}

ModelInfo MeshUtil::CombineMeshes(engine::GameObject* go) {
    std::vector<engine::MeshRenderer*> renderers = go->GetComponentsInChildren<engine::MeshRenderer>(true);
    ModelInfo result = CombineMeshes(go, renderers);
    for (engine::MeshRenderer* renderer : renderers)
        if (renderer->gameObject() != go) renderer->SetEnabled(false);
    return result;
}

namespace {

// Gathers the geometry for one material. The same object serves all materials in turn, so its
// vectors keep their capacity between them.
struct PerMaterialLists {
    std::vector<engine::Vector3> vertices, normals;
    std::vector<engine::Vector2> uv, uv2;
    std::vector<int32_t> triangles;
    std::unordered_map<int32_t, int32_t> remap;

    // Leaves remap alone: it belongs to a single source sub-mesh and is cleared by the caller
    // before each one.
    void Clear() {
        vertices.clear();
        normals.clear();
        uv.clear();
        uv2.clear();
        triangles.clear();
    }

    void MergeSubmeshInto(const engine::Mesh& mesh, int32_t submeshIndex, const engine::Matrix4x4& matrix) {
        const engine::Quaternion rotation = NormalRotation(matrix);
        for (int32_t k : mesh.GetTriangles(submeshIndex)) {
            // Maps a source index to its place in the merged list and copies the vertex on first
            // use only. With 10 vertices already gathered, source indices 7, 8, 7 become 10, 11,
            // 10.
            auto [it, added] = remap.try_emplace(k, static_cast<int32_t>(vertices.size()));
            if (added) {
                const auto i = static_cast<size_t>(k);
                vertices.push_back(matrix.MultiplyPoint3x4(mesh.vertices()[i]));
                if (!mesh.normals().empty()) normals.push_back(rotation * mesh.normals()[i]);
                if (!mesh.uv().empty()) uv.push_back(mesh.uv()[i]);
                if (!mesh.uv2().empty()) uv2.push_back(mesh.uv2()[i]);
            }
            triangles.push_back(it->second);
        }
    }

    // Copies the lists instead of moving them, so their buffers remain for the next material.
    std::shared_ptr<engine::Mesh> Build() const {
        auto mesh = std::make_shared<engine::Mesh>("Mesh", 0);
        mesh->SetVertices(vertices);
        if (!normals.empty()) mesh->SetNormals(normals);
        if (!uv.empty()) mesh->SetUV(uv);
        if (!uv2.empty()) mesh->SetUV2(uv2);
        mesh->SetTriangles(triangles, 0);
        return mesh;
    }
};

} // namespace

engine::Routine MeshUtil::CombineMeshesPerMaterialAsync(engine::GameObject* parentGO,
                                                        std::vector<ObjectModelInfo> meshInfos,
                                                        ModelsCallback meshReceiveCallback) {
    if (meshInfos.empty()) co_return;
    int32_t total = 0;
    int32_t counted = 0;
    std::vector<std::pair<std::shared_ptr<engine::Material>, std::vector<SubMeshInfo>>> byMaterial;
    for (const ObjectModelInfo& info : meshInfos) {
        const engine::Mesh* mesh = MeshOf(info);
        if (!mesh) continue;
        total += mesh->vertexCount();
        ++counted;
        const auto& materials = MaterialsOf(info);
        for (int32_t i = 0; i < static_cast<int32_t>(materials.size()); ++i) {
            const auto& material = materials[static_cast<size_t>(i)];
            // Groups are kept in the order their materials are first met, which is also the order
            // of the results. A null material is a key like any other here and gets a group of its
            // own.
            auto it = std::find_if(byMaterial.begin(), byMaterial.end(),
                                   [&](const auto& entry) { return entry.first == material; });
            // Insertion may move the entries, so the iterator is taken from the insert call.
            if (it == byMaterial.end()) it = byMaterial.insert(byMaterial.end(), {material, {}});
            it->second.push_back({info.MeshFilter, i, material});
        }
    }
    // The limit applies to the sum over all sources, not to each material: meshes of 40000 and
    // 30000 vertices are refused even if they share no material.
    if (counted == 0 || total > MaxVertexCount) co_return;
    const engine::Matrix4x4 worldToParent = parentGO->transform()->worldToLocalMatrix();
    PerMaterialLists lists;
    lists.vertices.reserve(static_cast<size_t>(total));
    std::vector<ModelInfo> result;
    result.reserve(byMaterial.size());
    for (const auto& [material, subMeshes] : byMaterial) {
        lists.Clear();
        for (const SubMeshInfo& sub : subMeshes) {
            // Keys are indices into one mesh, so index 5 of the next mesh must not find the vertex
            // stored for this one.
            lists.remap.clear();
            const engine::Mesh& mesh = *sub.MeshFilter->sharedMesh();
            if (sub.SubmeshIndex >= mesh.subMeshCount()) continue;
            // The parent's matrix was read once before the loop, while each source's matrix is
            // read when its turn comes.
            lists.MergeSubmeshInto(mesh, sub.SubmeshIndex,
                                   worldToParent * sub.MeshFilter->transform()->localToWorldMatrix());
            if (meshReceiveCallback) co_yield {};
        }
        result.push_back({lists.Build(), {material}});
    }
    // The list lives in the routine, so a callback that wants to keep the results has to copy
    // them.
    if (meshReceiveCallback) meshReceiveCallback(result);
}
