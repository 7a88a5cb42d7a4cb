#include "track/meshes/MeshCombiner.h"

#include "engine/scene/Transform.h"
#include "track/meshes/MeshUtil.h"

#include <algorithm>
#include <string>

void MeshCombiner::Initialize() {
    if (_initialized) return;
    _initialized = true;
    engine::GameObject* root = engine::GameObject::Create("combinedMeshes");
    root->transform()->SetParent(transform(), false);
    root->transform()->SetLocalPosition(engine::Vector3::zero());
    _combinedMeshRootTransform = root->transform();
}

void MeshCombiner::SortCombineableMeshes() {
    std::stable_sort(combineableMeshes.begin(), combineableMeshes.end(), [](CombineableMesh* a, CombineableMesh* b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
}

void MeshCombiner::Combine(bool combineInactive) {
    Initialize();
    combineableMeshes = gameObject()->GetComponentsInChildren<CombineableMesh>(combineInactive);
    int64_t sum = 0;
    for (CombineableMesh* mesh : combineableMeshes)
        sum += mesh->VertexCount();
    if (sum > MAX_BATCH_VERTEX_COUNT) SortCombineableMeshes();
    const int64_t target = sum / (sum / MAX_BATCH_VERTEX_COUNT + 1);
    std::vector<ObjectModelInfo> batch;
    int64_t batchTotal = 0;
    for (size_t i = 0; i < combineableMeshes.size(); ++i) {
        CombineableMesh* mesh = combineableMeshes[i];
        batch.push_back(mesh->MeshInfo());
        batchTotal += mesh->VertexCount();
        if (batchTotal > target || i + 1 == combineableMeshes.size()) {
            engine::GameObject* assign = GetCombinedMeshGO();
            ++_combinedMeshesCount;
            Combine(assign, batch);
            batch.clear();
            batchTotal = 0;
        }
    }
}

engine::GameObject* MeshCombiner::GetCombinedMeshGO() {
    Initialize();
    const int32_t children = _combinedMeshRootTransform->childCount();
    if (children > _combinedMeshesCount)
        return _combinedMeshRootTransform->GetChild(_combinedMeshesCount)->gameObject();
    engine::GameObject* child = engine::GameObject::Create("combinedMeshes_" + std::to_string(children + 1));
    child->transform()->SetParent(_combinedMeshRootTransform, false);
    child->transform()->SetLocalPosition(engine::Vector3::zero());
    return child;
}

void MeshCombiner::Combine(engine::GameObject* combinedMeshAssignGO, const std::vector<ObjectModelInfo>& meshInfos) {
    ModelInfo result = MeshUtil::CombineMeshes(gameObject(), meshInfos);
    if (!result) return;
    result.Mesh->SetName(gameObject()->name() + "_combinedMesh");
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
    if (!_initialized) return;
    for (CombineableMesh* mesh : combineableMeshes)
        if (engine::MeshRenderer* renderer = mesh->MeshRenderer()) renderer->SetEnabled(true);
    combineableMeshes.clear();
    for (int32_t i = 0; i < _combinedMeshRootTransform->childCount(); ++i)
        if (auto* filter = _combinedMeshRootTransform->GetChild(i)->gameObject()->GetComponent<engine::MeshFilter>())
            filter->SetSharedMesh(nullptr);
    // The emptied batch objects are filled again by the next merge.
    _combinedMeshesCount = 0;
}

void OnStartMeshCombineLauncher::Start() {
    _meshCombiner = gameObject()->GetComponent<MeshCombiner>();
    if (!_meshCombiner) _meshCombiner = gameObject()->AddComponent<MeshCombiner>();
    _meshCombiner->Initialize();
    _meshCombiner->Combine(true);
}
