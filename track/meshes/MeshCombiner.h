#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Subscription.h"
#include "track/meshes/CombineableMesh.h"
#include "track/meshes/MeshInfos.h"

#include <cstdint>
#include <vector>

// Merges the combineable meshes below it into batches under its child
// "combinedMeshes" and can undo that. Meshes above MAX_BATCH_VERTEX_COUNT in total
// are split into even batches along the track (world z). Undoing empties the batch
// objects and the next merge fills them again, so a pooled object that is merged
// and unmerged on every activation keeps a fixed number of children.
class MeshCombiner : public engine::Behaviour {
public:
    static constexpr int32_t MAX_MESH_VERTEX_COUNT = 65534;
    static constexpr int32_t MAX_BATCH_VERTEX_COUNT = 65534;

    void Awake() override { Initialize(); }
    void Initialize();

    void Combine() { Combine(false); }
    void CombineInactive() { Combine(true); }
    void Combine(bool combineInactive);
    void DestroyCombined();

    engine::GameObject* GetCombinedMeshGO();
    void Combine(engine::GameObject* combinedMeshAssignGO, const std::vector<ObjectModelInfo>& meshInfos);
    void SortCombineableMeshes();

    int32_t CombinedMeshesCount() const { return _combined._combinedMeshesCount; }
    engine::Transform* CombinedMeshRoot() const { return _combined._combinedMeshRootTransform; }

private:
    // What it gathered and combined; a copy combines its own.
    struct Combined {
        bool _initialized = false;
        std::vector<CombineableMesh*> combineableMeshes;
        engine::Transform* _combinedMeshRootTransform = nullptr;
        int32_t _combinedMeshesCount = 0;
    };
    engine::FreshInCopies<Combined> _combined;
};

// Merges the meshes below its object once, on the object's first frame.
class OnStartMeshCombineLauncher : public engine::Behaviour {
public:
    void Start() override;

private:
    MeshCombiner* _meshCombiner = nullptr;
};
