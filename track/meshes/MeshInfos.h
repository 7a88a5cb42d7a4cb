#pragma once
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"

#include <cstdint>
#include <memory>
#include <vector>

// One source object of a merge: its renderer and mesh holder (either may be none).
struct ObjectModelInfo {
    engine::MeshRenderer* MeshRenderer = nullptr;
    engine::MeshFilter* MeshFilter = nullptr;
};

// The result of a merge: the merged mesh and one material per sub-mesh, in
// sub-mesh order. Empty (no mesh) when a merge failed or was cancelled.
struct ModelInfo {
    std::shared_ptr<engine::Mesh> Mesh;
    std::vector<std::shared_ptr<engine::Material>> Materials;

    explicit operator bool() const { return Mesh != nullptr; }
};

// One sub-mesh of one source mesh, with the material it is drawn with.
struct SubMeshInfo {
    engine::MeshFilter* MeshFilter = nullptr;
    int32_t SubmeshIndex = 0;
    std::shared_ptr<engine::Material> Material;
};
