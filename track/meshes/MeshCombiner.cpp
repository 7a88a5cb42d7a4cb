/*
 * Gathers the combineable meshes below an object, cuts them into batches by vertex count, draws
 * each batch as one merged mesh and switches the single renderers off; DestroyCombined turns this
 * back. The count of merged batches doubles as the index of the next batch object to fill, so it
 * goes up with each batch and back to zero on undoing. Call DestroyCombined before merging the
 * same object again, as Combine does not reset the count itself.
 */
#include "track/meshes/MeshCombiner.h"

#include "engine/scene/Transform.h"
#include "track/meshes/MeshUtil.h"

#include <algorithm>
#include <string>

void MeshCombiner::Initialize() {
    if (_combined._initialized) return;
    _combined._initialized = true;
    engine::GameObject* root = engine::GameObject::Create("combinedMeshes");
    root->transform()->SetParent(transform(), false);
    root->transform()->SetLocalPosition(engine::Vector3::zero());
    _combined._combinedMeshRootTransform = root->transform();
}

void MeshCombiner::SortCombineableMeshes() {
    // Meshes at the same z keep the order they were gathered in.
    std::stable_sort(_combined.combineableMeshes.begin(), _combined.combineableMeshes.end(),
                     [](CombineableMesh* a, CombineableMesh* b) {
                         return a->transform()->position().z < b->transform()->position().z;
                     });
}

void MeshCombiner::Combine(bool combineInactive) {
    Initialize();
    _combined.combineableMeshes = gameObject()->GetComponentsInChildren<CombineableMesh>(combineInactive);
    int64_t sum = 0;
    for (CombineableMesh* mesh : _combined.combineableMeshes)
        sum += mesh->VertexCount();
    // Order matters once there are several batches: neighbours along z then share one.
    if (sum > MAX_BATCH_VERTEX_COUNT) SortCombineableMeshes();
    // Eight meshes of 20000 vertices give 160000 / (160000 / 65534 + 1) = 160000 / 3 = 53333. With
    // no meshes the divisor is still 1, and the loop does not run.
    const int64_t target = sum / (sum / MAX_BATCH_VERTEX_COUNT + 1);
    std::vector<ObjectModelInfo> batch;
    int64_t batchTotal = 0;
    for (size_t i = 0; i < _combined.combineableMeshes.size(); ++i) {
        CombineableMesh* mesh = _combined.combineableMeshes[i];
        batch.push_back(mesh->MeshInfo());
        batchTotal += mesh->VertexCount();
        // A batch closes with the mesh that takes it past the target, in that example at 60000, so
        // the batches hold 3, 3 and 2 meshes; the last mesh closes what remains.
        if (batchTotal > target || i + 1 == _combined.combineableMeshes.size()) {
            engine::GameObject* assign = GetCombinedMeshGO();
            ++_combined._combinedMeshesCount;
            Combine(assign, batch);
            batch.clear();
            batchTotal = 0;
        }
    }
}

engine::GameObject* MeshCombiner::GetCombinedMeshGO() {
    Initialize();
    const int32_t children = _combined._combinedMeshRootTransform->childCount();
    // With two children, a count of 0 returns the first and a count of 2 creates combinedMeshes_3.
    // The caller raises the count; until then a repeated call returns the same object.
    if (children > _combined._combinedMeshesCount)
        return _combined._combinedMeshRootTransform->GetChild(_combined._combinedMeshesCount)->gameObject();
    engine::GameObject* child = engine::GameObject::Create("combinedMeshes_" + std::to_string(children + 1));
    child->transform()->SetParent(_combined._combinedMeshRootTransform, false);
    child->transform()->SetLocalPosition(engine::Vector3::zero());
    return child;
}

void MeshCombiner::Combine(engine::GameObject* combinedMeshAssignGO, const std::vector<ObjectModelInfo>& meshInfos) {
    ModelInfo result = MeshUtil::CombineMeshes(gameObject(), meshInfos);
    if (!result) return;
    result.Mesh->SetName(gameObject()->name() + "_combinedMesh");
    // Switched off only once a merged mesh exists, so a failed merge leaves the single meshes
    // visible.
    for (const ObjectModelInfo& info : meshInfos)
        if (info.MeshRenderer) info.MeshRenderer->SetEnabled(false);
    auto* renderer = combinedMeshAssignGO->GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = combinedMeshAssignGO->AddComponent<engine::MeshRenderer>();
    auto* filter = combinedMeshAssignGO->GetComponent<engine::MeshFilter>();
    if (!filter) filter = combinedMeshAssignGO->AddComponent<engine::MeshFilter>();
    renderer->materials() = result.Materials;
    filter->SetSharedMesh(result.Mesh);
}

void MeshCombiner::DestroyCombined() {
    // Before Initialize there is no root to walk.
    if (!_combined._initialized) return;
    for (CombineableMesh* mesh : _combined.combineableMeshes)
        if (engine::MeshRenderer* renderer = mesh->MeshRenderer()) renderer->SetEnabled(true);
    _combined.combineableMeshes.clear();
    for (int32_t i = 0; i < _combined._combinedMeshRootTransform->childCount(); ++i)
        if (auto* filter =
                _combined._combinedMeshRootTransform->GetChild(i)->gameObject()->GetComponent<engine::MeshFilter>())
            filter->SetSharedMesh(nullptr);
    // The emptied batch objects are filled again by the next merge.
    _combined._combinedMeshesCount = 0;
}

void OnStartMeshCombineLauncher::Start() {
    _meshCombiner = gameObject()->GetComponent<MeshCombiner>();
    if (!_meshCombiner) _meshCombiner = gameObject()->AddComponent<MeshCombiner>();
    _meshCombiner->Initialize();
    // Passing true takes in meshes on inactive objects too.
    _meshCombiner->Combine(true);
}
