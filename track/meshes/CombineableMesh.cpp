#include "track/meshes/CombineableMesh.h"

#include "engine/scene/GameObject.h"
#include "platform/DeviceInfo.h"
#include "track/meshes/MeshContainer.h"
#include "track/meshes/MeshUtil.h"
#include "track/meshes/WorkLoadQueue.h"
#include "track/themes/PerformanceLevelModelSwap.h"

CombineableMesh::~CombineableMesh() {
    // A waiter that goes away must not be called back into.
    if (_waiting && _meshContainer && _originalMesh)
        _meshContainer->RemoveMeshCombinedCallback(_originalMesh.get(), this);
}

void CombineableMesh::Initialize() {
    if (_initialized) return;
    _initialized = true;
    _meshContainer = MeshContainer::Instance();
    _meshRenderer = gameObject()->GetComponent<engine::MeshRenderer>();
    _meshFilter = gameObject()->GetComponent<engine::MeshFilter>();
    _originalMesh = _meshFilter ? _meshFilter->sharedMesh() : nullptr;
    if (auto* swap = gameObject()->GetComponent<PerformanceLevelModelSwap>()) {
        swap->SwapMaterials();
        // The swap may have put another mesh into the holder; its merge is kept under
        // that mesh, so copies of the authored model never receive it.
        if (_meshFilter) _originalMesh = _meshFilter->sharedMesh();
    }
    if (DeviceInfo::Instance().performanceLevel() == DeviceInfo::PerformanceLevel::Low &&
        _combineSubmeshesLowEndDevice && _originalMesh && _originalMesh->vertexCount() < CombineableMeshVertexLimit)
        MergeSubmeshes();
}

ObjectModelInfo CombineableMesh::MeshInfo() {
    Initialize();
    return {_meshRenderer, _meshFilter};
}

engine::MeshRenderer* CombineableMesh::MeshRenderer() {
    Initialize();
    return _meshRenderer;
}

engine::MeshFilter* CombineableMesh::MeshFilter() {
    Initialize();
    return _meshFilter;
}

int32_t CombineableMesh::VertexCount() {
    Initialize();
    return _meshFilter && _meshFilter->sharedMesh() ? _meshFilter->sharedMesh()->vertexCount() : 0;
}

void CombineableMesh::MergeSubmeshes() {
    if (!_originalMesh || _originalMesh->subMeshCount() < 2 || !_meshContainer) return;
    ModelInfo stored;
    if (_meshContainer->TryGetMesh(_originalMesh.get(), stored)) {
        UpdateToCombinedMesh(stored);
        return;
    }
    if (_meshContainer->IsMeshCombineInProgress(_originalMesh.get())) {
        _waiting = true;
        _meshContainer->AddMeshCombinedCallback(_originalMesh.get(), this, [this](const ModelInfo& result) {
            _waiting = false;
            UpdateToCombinedMesh(result);
        });
        return;
    }
    _meshContainer->NotifyMeshCombineInProgress(_originalMesh.get());
    _startedMeshCombining = true;
    engine::Ref<CombineableMesh> self(this);
    auto work = [](engine::Ref<CombineableMesh> target) -> engine::Routine {
        if (!target) co_return;
        engine::Routine merge =
            MeshUtil::CombineMeshesAsync(target->gameObject(), {target->MeshInfo()}, [target](const ModelInfo& result) {
                if (target) target->UpdateToCombinedMesh(result);
            });
        co_await std::move(merge);
    };
    WorkLoadQueue::Instance()->EnqueueWork(work(self));
}

void CombineableMesh::UpdateToCombinedMesh(const ModelInfo& combinedMesh) {
    if (!combinedMesh) return;
    _meshFilter->SetSharedMesh(combinedMesh.Mesh);
    _meshRenderer->materials() = combinedMesh.Materials;
    if (_startedMeshCombining) {
        combinedMesh.Mesh->SetName(_originalMesh->name() + "_combined");
        _startedMeshCombining = false;
        _meshContainer->AddMesh(_originalMesh.get(), combinedMesh);
    }
}
