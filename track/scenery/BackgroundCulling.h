#pragma once
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "track/environment/EnvironmentEnums.h"

#include <cstdint>
#include <list>
#include <memory>

// One culling entry of a theme's background: over stretches of one environment
// type (a tube, say) a culling mesh stands in front of the skyline layers and fades
// it out, holds, and fades it back in. Blocks are in game z, oldest first.
class BackgroundCulling {
public:
    static constexpr const char* BackgroundCullingAlphaPropertyName = "_BackgroundCullingAlpha";
    static constexpr float FadeOutOffset = 100;

    struct CullingBlock {
        int32_t CullingStartGamePositionZ = 0;
        int32_t CullingEndGamePositionZ = 0;
    };

    ::EnvironmentType EnvironmentType = ::EnvironmentType::None;
    std::shared_ptr<engine::Mesh> CullingMesh;
    float CullingStartOffset = 90;

    // 1000 minus the current theme's fog end distance.
    static float CullingOffset();
    // 0 outside (start, end + O + 100); fades in over O, holds 100, fades out over O.
    static float CalculateCullingAlpha(float gamePositionZ, float start, float end, float cullingOffset);

    void Initialize(std::shared_ptr<engine::Material> material, int32_t renderQueue);
    void SetCullingStartZ(int32_t gamePositionZ) { _cullingBlocks.push_back({gamePositionZ, 0}); }
    void SetCullingEndZ(int32_t gamePositionZ) {
        if (!_cullingBlocks.empty()) _cullingBlocks.back().CullingEndGamePositionZ = gamePositionZ;
    }
    void UpdateCulling(float gamePositionZ);
    void UpdateCulling(float gamePositionZ, float cullingOffset, float originOffsetZ);
    void Reset();

    const std::list<CullingBlock>& Blocks() const { return _cullingBlocks; }
    engine::Transform* CullingTransform() const { return _transform.get(); }
    engine::MeshRenderer* CullingRenderer() const { return _renderer.get(); }

private:
    std::list<CullingBlock> _cullingBlocks;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::MeshRenderer> _renderer;
};
