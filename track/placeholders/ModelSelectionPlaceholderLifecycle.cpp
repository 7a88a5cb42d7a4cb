/*
 * Shares one merged mesh among placeholders that spawn the same model group. A spawn shows the
 * group's stored mesh, waits for a merge under way, or spawns the models and merges them itself;
 * without a group or mesh container it is the plain base spawn. Placeholders meet through the
 * container, so whoever announces a merge there must also end it, with AddGroup or a cancel
 * notice. Initialize must run before a spawn, as it finds the container and the renderer parts.
 */
#include "track/placeholders/ModelSelectionPlaceholderLifecycle.h"

#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/GameObjectUtil.h"
#include "track/TrackObject.h"
#include "track/meshes/CombineableMesh.h"
#include "track/meshes/MeshContainer.h"
#include "track/meshes/MeshUtil.h"
#include "track/placeholders/Placeholder.h"
#include "track/placeholders/PlaceholderPrefabProviderBase.h"

using VARNOK::Common::Utilities::GameObjectUtil;

void ModelSelectionPlaceholderLifecycle::Initialize() {
    SelectionPlaceholderLifecycle::Initialize();
    _combining._meshContainer = engine::Ref<MeshContainer>(MeshContainer::Instance());
    // Outside play the filter and renderer stay null, and ShowCombinedMesh then does nothing.
    if (engine::Application::isPlaying()) {
        _combining._meshFilter = GameObjectUtil::AddComponentIfMissing<engine::MeshFilter>(gameObject());
        _combining._meshRenderer = GameObjectUtil::AddComponentIfMissing<engine::MeshRenderer>(gameObject());
    }
}

void ModelSelectionPlaceholderLifecycle::SpawnInstances(PlaceholderPrefabProviderBase& provider,
                                                        bool spawnInChildrenLifecycles, bool spawningOnStart,
                                                        bool locatedInIntro) {
    const std::vector<engine::Transform*>& prefabs = provider.PrefabsToSpawn();
    // The first prefab alone decides the group; an empty list or a null first entry gives none.
    const CombineableMeshGroup* group = !prefabs.empty() && prefabs.front()
                                            ? prefabs.front()->gameObject()->GetComponent<CombineableMeshGroup>()
                                            : nullptr;
    if (!group || !_combining._meshContainer) {
        SelectionPlaceholderLifecycle::SpawnInstances(provider, spawnInChildrenLifecycles, spawningOnStart,
                                                      locatedInIntro);
        return;
    }
    ModelInfo stored;
    if (_combining._meshContainer->TryGetGroupMesh(group, stored)) {
        ShowCombinedMesh(stored);
    } else if (_combining._meshContainer->IsMeshGroupCombineInProgress(group)) {
        WaitForGroup(group, provider);
    } else {
        SpawnAndCombine(provider, group, spawningOnStart, locatedInIntro);
    }
    _combining._spawnedOnceOnStart = spawningOnStart;
}

void ModelSelectionPlaceholderLifecycle::SpawnAndCombine(PlaceholderPrefabProviderBase& provider,
                                                         const CombineableMeshGroup* group, bool spawningOnStart,
                                                         bool locatedInIntro) {
    // Children are spawned whatever the caller asked, so that nested models end up in the merge.
    SelectionPlaceholderLifecycle::SpawnInstances(provider, true, spawningOnStart, locatedInIntro);
    const std::vector<CombineableMesh*> meshes = gameObject()->GetComponentsInChildren<CombineableMesh>(true);
    if (meshes.empty()) return;
    _combining._spawnedCombineableMeshGroup = group;
    // A merge done on the spot needs no announcement. A queued one is announced before it is
    // queued, so that other placeholders of the group wait instead of merging the same models
    // again.
    if (spawningOnStart || _combineModelsInstantly) {
        ReceiveCombinedMesh(MeshUtil::CombineMeshes(gameObject(), meshes));
        return;
    }
    _combining._meshContainer->NotifyMeshGroupCombineInProgress(group);
    _combining._isCombiningMeshes = true;
    _combining._meshCombiningRoutine = WorkLoadQueue::Instance()->EnqueueWork(
        MeshCombiningRoutine(engine::Ref<ModelSelectionPlaceholderLifecycle>(this), MeshUtil::GetMeshInfos(meshes)));
}

// Static, with its arguments by value, because the routine can outlive both the call and the
// component: its frame owns the infos, and self is tested again after the wait.
engine::Routine
ModelSelectionPlaceholderLifecycle::MeshCombiningRoutine(engine::Ref<ModelSelectionPlaceholderLifecycle> self,
                                                         std::vector<ObjectModelInfo> infos) {
    if (!self) co_return;
    engine::Routine merge =
        MeshUtil::CombineMeshesAsync(self->gameObject(), std::move(infos), [self](const ModelInfo& result) {
            if (self) self->ReceiveCombinedMesh(result);
        });
    co_await std::move(merge);
    // A merge that delivered nothing (no vertices, or beyond the vertex limit) still ends.
    if (self && self->_combining._isCombiningMeshes) self->ReceiveCombinedMesh(ModelInfo{});
}

// Ends both kinds of merge. The queued flag is read before it is cleared, since a queued merge was
// announced and may have waiters to release. On failure the spawned models stay on show; on
// success the mesh is shown and stored before the models are taken away.
void ModelSelectionPlaceholderLifecycle::ReceiveCombinedMesh(const ModelInfo& combined) {
    const CombineableMeshGroup* group = _combining._spawnedCombineableMeshGroup;
    const bool queued = _combining._isCombiningMeshes;
    _combining._isCombiningMeshes = false;
    _combining._meshCombiningRoutine.reset();
    if (!combined) {
        SDebug::LogError("Did not receive a combined mesh. No child meshes to combine", this);
        // The waiters spawn their own models; the group may be merged again later.
        if (queued && group && _combining._meshContainer)
            _combining._meshContainer->NotifyMeshGroupCombineCanceled(group);
        return;
    }
    combined.Mesh->SetName(name() + "_combined");
    ShowCombinedMesh(combined);
    if (group && _combining._meshContainer) _combining._meshContainer->AddGroup(group, combined);
    std::vector<TrackObject*> trackObjects =
        GameObjectUtil::GetComponentsInChildrenBFS<TrackObject>(gameObject(), true, false);
    // Walks the breadth-first list backwards, so deeper objects go first: parent, child,
    // grandchild is handled as grandchild, child, parent.
    for (auto it = trackObjects.rbegin(); it != trackObjects.rend(); ++it) {
        TrackObject* trackObject = *it;
        if (trackObject->Active())
            trackObject->Deactivate();
        else if (Placeholder* placeholder = trackObject->gameObject()->GetComponent<Placeholder>())
            placeholder->DespawnInstances();
    }
    // Names the base version because this class's own can take the merged mesh off the renderer
    // again.
    PlaceholderLifecycle::DespawnInstances();
}

void ModelSelectionPlaceholderLifecycle::ShowCombinedMesh(const ModelInfo& combined) {
    if (!combined || !_combining._meshFilter || !_combining._meshRenderer) return;
    _combining._meshFilter->SetSharedMesh(combined.Mesh);
    _combining._meshRenderer->materials() = combined.Materials;
    _combining._meshRenderer->SetEnabled(true);
    _combining._usingCombinedMesh = true;
}

// The callback holds a bare this, so StopWaiting must remove it before the component goes;
// DespawnInstances and OnDestroy both call it. The provider is held by Ref, and if it is gone by
// then nothing is spawned.
void ModelSelectionPlaceholderLifecycle::WaitForGroup(const CombineableMeshGroup* group,
                                                      PlaceholderPrefabProviderBase& provider) {
    StopWaiting();
    _combining._waitingGroup = group;
    engine::Ref<PlaceholderPrefabProviderBase> chosen(&provider);
    _combining._meshContainer->AddMeshGroupCombinedCallback(group, this, [this, chosen](const ModelInfo& result) {
        _combining._waitingGroup = nullptr;
        if (result) {
            ShowCombinedMesh(result);
        } else if (PlaceholderPrefabProviderBase* own = chosen.get()) {
            // The merge failed or was cancelled: show the models instead of nothing.
            SelectionPlaceholderLifecycle::SpawnInstances(*own, true, _combining._spawnedOnceOnStart, false);
        }
    });
}

void ModelSelectionPlaceholderLifecycle::StopWaiting() {
    if (_combining._waitingGroup && _combining._meshContainer)
        _combining._meshContainer->RemoveMeshGroupCombinedCallback(_combining._waitingGroup, this);
    _combining._waitingGroup = nullptr;
}

// Cancelling a merge tells the container, so waiters spawn their own models rather than wait for a
// mesh that will not come. Without a merged mesh, or after a spawn on start, the base despawn does
// the work and the renderer is left alone. Otherwise the mesh stands in for the models, so
// clearing the renderer is enough; the container's entry is not touched.
void ModelSelectionPlaceholderLifecycle::DespawnInstances() {
    StopWaiting();
    if (_combining._isCombiningMeshes) {
        if (_combining._meshContainer && _combining._spawnedCombineableMeshGroup)
            _combining._meshContainer->NotifyMeshGroupCombineCanceled(_combining._spawnedCombineableMeshGroup);
        _combining._spawnedCombineableMeshGroup = nullptr;
        _combining._isCombiningMeshes = false;
        if (_combining._meshCombiningRoutine) WorkLoadQueue::Instance()->CancelWork(*_combining._meshCombiningRoutine);
        _combining._meshCombiningRoutine.reset();
    }
    if (!_combining._usingCombinedMesh || _combining._spawnedOnceOnStart) {
        PlaceholderLifecycle::DespawnInstances();
        return;
    }
    if (_combining._meshFilter) _combining._meshFilter->SetSharedMesh(nullptr);
    if (_combining._meshRenderer) _combining._meshRenderer->SetEnabled(false);
    _combining._usingCombinedMesh = false;
}

// Releases waiters as DespawnInstances does, but does not count on the queue still existing. The
// base clean-up runs last.
void ModelSelectionPlaceholderLifecycle::OnDestroy() {
    StopWaiting();
    if (_combining._isCombiningMeshes && _combining._meshContainer && _combining._spawnedCombineableMeshGroup)
        _combining._meshContainer->NotifyMeshGroupCombineCanceled(_combining._spawnedCombineableMeshGroup);
    if (_combining._meshCombiningRoutine && WorkLoadQueue::IsInstantiated())
        WorkLoadQueue::Instance()->CancelWork(*_combining._meshCombiningRoutine);
    SelectionPlaceholderLifecycle::OnDestroy();
}
