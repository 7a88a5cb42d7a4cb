#pragma once
#include "engine/loop/Routine.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/Subscription.h"
#include "track/meshes/MeshContainer.h"
#include "track/meshes/MeshInfos.h"
#include "track/meshes/WorkLoadQueue.h"
#include "track/placeholders/SelectionPlaceholderLifecycle.h"

#include <optional>
#include <vector>

// A selection lifecycle whose template is one model group: the first placeholder
// to spawn the group merges the spawned models into one mesh (at once when spawning
// on start or when asked to, else through the work-load queue), keeps it in the
// mesh registry and shows it on its own renderer instead of the models; every later
// placeholder of the group shows the registry's mesh without spawning anything, or
// waits for a merge in progress. A waiter whose merge fails or is cancelled spawns
// its own models; a despawned or destroyed placeholder stops waiting. Main thread
// only.
class ModelSelectionPlaceholderLifecycle : public SelectionPlaceholderLifecycle {
public:
    void Initialize() override;
    using SelectionPlaceholderLifecycle::SpawnInstances;
    void SpawnInstances(PlaceholderPrefabProviderBase& provider, bool spawnInChildrenLifecycles, bool spawningOnStart,
                        bool locatedInIntro) override;
    void DespawnInstances() override;
    // The selection pass does not go into merged content.
    void GetSpawnedObjects(std::vector<Selector*>&) override {}
    void OnDestroy() override;

    bool UsingCombinedMesh() const { return _combining._usingCombinedMesh; }
    bool IsCombiningMeshes() const { return _combining._isCombiningMeshes; }
    bool IsWaitingForGroup() const { return _combining._waitingGroup != nullptr; }

    bool _combineModelsInstantly = false;

private:
    void ShowCombinedMesh(const ModelInfo& combined);
    void ReceiveCombinedMesh(const ModelInfo& combined);
    void WaitForGroup(const CombineableMeshGroup* group, PlaceholderPrefabProviderBase& provider);
    void StopWaiting();
    void SpawnAndCombine(PlaceholderPrefabProviderBase& provider, const CombineableMeshGroup* group,
                         bool spawningOnStart, bool locatedInIntro);
    static engine::Routine MeshCombiningRoutine(engine::Ref<ModelSelectionPlaceholderLifecycle> self,
                                                std::vector<ObjectModelInfo> infos);

    // The mesh it combines and where the combining stands; a copy starts again.
    struct Combining {
        engine::Ref<MeshContainer> _meshContainer;
        engine::MeshFilter* _meshFilter = nullptr;
        engine::MeshRenderer* _meshRenderer = nullptr;
        bool _usingCombinedMesh = false;
        const CombineableMeshGroup* _spawnedCombineableMeshGroup = nullptr;
        bool _isCombiningMeshes = false;
        std::optional<WorkLoadQueue::WorkId> _meshCombiningRoutine;
        bool _spawnedOnceOnStart = false;
        const CombineableMeshGroup* _waitingGroup = nullptr;
    };
    engine::FreshInCopies<Combining> _combining;
};
