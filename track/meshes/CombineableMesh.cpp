/*
 * Finds a model's renderer, filter and mesh on first use and, on Low devices, may have its
 * sub-meshes merged. A merge goes one of three ways: a result already stored is used at once, one
 * in progress is waited for, or this object starts it through the work queue. All three lead to
 * UpdateToCombinedMesh, where the object that started the merge also stores the result under the
 * original mesh for the others.
 */
#include "track/meshes/CombineableMesh.h"

#include "engine/scene/GameObject.h"
#include "platform/DeviceInfo.h"
#include "track/meshes/MeshContainer.h"
#include "track/meshes/MeshUtil.h"
#include "track/meshes/WorkLoadQueue.h"
#include "track/themes/PerformanceLevelModelSwap.h"

CombineableMesh::~CombineableMesh() {
    // A waiter that goes away must not be called back into.
    if (_prepared._waiting && _prepared._meshContainer && _prepared._originalMesh)
        _prepared._meshContainer->RemoveMeshCombinedCallback(_prepared._originalMesh.get(), this);
}

void CombineableMesh::Initialize() {
    if (_prepared._initialized) return;
    // Set first, so that an accessor called during the steps below returns instead of starting
    // them again.
    _prepared._initialized = true;
    _prepared._meshContainer = MeshContainer::Instance();
    _prepared._meshRenderer = gameObject()->GetComponent<engine::MeshRenderer>();
    _prepared._meshFilter = gameObject()->GetComponent<engine::MeshFilter>();
    _prepared._originalMesh = _prepared._meshFilter ? _prepared._meshFilter->sharedMesh() : nullptr;
    if (auto* swap = gameObject()->GetComponent<PerformanceLevelModelSwap>()) {
        swap->SwapMaterials();
        // The swap may have put another mesh into the holder; its merge is kept under
        // that mesh, so copies of the authored model never receive it.
        if (_prepared._meshFilter) _prepared._originalMesh = _prepared._meshFilter->sharedMesh();
    }
    // The limit is exclusive: 3999 vertices qualify, 4000 do not.
    if (DeviceInfo::Instance().performanceLevel() == DeviceInfo::PerformanceLevel::Low &&
        _combineSubmeshesLowEndDevice && _prepared._originalMesh &&
        _prepared._originalMesh->vertexCount() < CombineableMeshVertexLimit)
        MergeSubmeshes();
}

ObjectModelInfo CombineableMesh::MeshInfo() {
    Initialize();
    return {_prepared._meshRenderer, _prepared._meshFilter};
}

engine::MeshRenderer* CombineableMesh::MeshRenderer() {
    Initialize();
    return _prepared._meshRenderer;
}

engine::MeshFilter* CombineableMesh::MeshFilter() {
    Initialize();
    return _prepared._meshFilter;
}

// Counts the mesh shown now, which after a merge is the merged one; 0 without a filter or a mesh.
int32_t CombineableMesh::VertexCount() {
    Initialize();
    return _prepared._meshFilter && _prepared._meshFilter->sharedMesh()
               ? _prepared._meshFilter->sharedMesh()->vertexCount()
               : 0;
}

void CombineableMesh::MergeSubmeshes() {
    // With fewer than two sub-meshes there is nothing to join.
    if (!_prepared._originalMesh || _prepared._originalMesh->subMeshCount() < 2 || !_prepared._meshContainer) return;
    ModelInfo stored;
    if (_prepared._meshContainer->TryGetMesh(_prepared._originalMesh.get(), stored)) {
        UpdateToCombinedMesh(stored);
        return;
    }
    if (_prepared._meshContainer->IsMeshCombineInProgress(_prepared._originalMesh.get())) {
        _prepared._waiting = true;
        _prepared._meshContainer->AddMeshCombinedCallback(_prepared._originalMesh.get(), this,
                                                          [this](const ModelInfo& result) {
                                                              _prepared._waiting = false;
                                                              UpdateToCombinedMesh(result);
                                                          });
        return;
    }
    // Announced before the work is queued, so that a copy initialised in the meantime waits
    // instead of starting a second merge.
    _prepared._meshContainer->NotifyMeshCombineInProgress(_prepared._originalMesh.get());
    _prepared._startedMeshCombining = true;
    engine::Ref<CombineableMesh> self(this);
    // The target is a parameter, not a capture: parameters are kept in the coroutine's own frame,
    // while captures would be lost with this lambda when the method returns.
    auto work = [](engine::Ref<CombineableMesh> target) -> engine::Routine {
        // The object may be gone by the time the queue gets here.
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
    // An empty result leaves the model showing what it showed before.
    if (!combinedMesh) return;
    _prepared._meshFilter->SetSharedMesh(combinedMesh.Mesh);
    _prepared._meshRenderer->materials() = combinedMesh.Materials;
    // Only the object that started the merge names and stores it; clearing the flag first keeps a
    // further update from storing it again.
    if (_prepared._startedMeshCombining) {
        combinedMesh.Mesh->SetName(_prepared._originalMesh->name() + "_combined");
        _prepared._startedMeshCombining = false;
        _prepared._meshContainer->AddMesh(_prepared._originalMesh.get(), combinedMesh);
    }
}
