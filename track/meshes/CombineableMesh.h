#pragma once
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"
#include "track/meshes/MeshInfos.h"

#include <cstdint>
#include <memory>

class MeshContainer;

// A model that may take part in merging. On Low devices a small model (fewer than
// CombineableMeshVertexLimit vertices) with several sub-meshes can merge its
// sub-meshes that share a material; copies showing the same mesh share that one
// merge through the mesh registry. Initialised once, when created or on first use.
class CombineableMesh : public engine::Behaviour {
public:
    static constexpr int32_t CombineableMeshVertexLimit = 4000;

    ~CombineableMesh() override;

    void Awake() override { Initialize(); }

    ObjectModelInfo MeshInfo();
    engine::MeshRenderer* MeshRenderer();
    engine::MeshFilter* MeshFilter();
    int32_t VertexCount();

    void MergeSubmeshes();
    void UpdateToCombinedMesh(const ModelInfo& combinedMesh);

    bool _combineSubmeshesLowEndDevice = false;

private:
    void Initialize();

    // What it finds and where its combining stands; a copy starts again.
    struct Prepared {
        bool _initialized = false;
        std::shared_ptr<engine::Mesh> _originalMesh;
        engine::MeshRenderer* _meshRenderer = nullptr;
        engine::MeshFilter* _meshFilter = nullptr;
        MeshContainer* _meshContainer = nullptr;
        bool _startedMeshCombining = false;
        bool _waiting = false;
    };
    engine::FreshInCopies<Prepared> _prepared;
};
