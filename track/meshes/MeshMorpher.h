#pragma once
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "platform/DeviceInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

// Blends a model's vertex positions between a row of morph targets (same vertex
// count and order) in a private dynamic mesh shown through a target holder. Auto
// advances the blend position itself; Manual applies a position set from outside.
// The blend position runs in target units: 0 is the first target, N - 1 the last.
// Only positions are rewritten per frame; normals are not recomputed.
class MeshMorpher : public engine::Behaviour {
public:
    enum class WrapMode : int32_t { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
    enum class AnimationType : int32_t { Auto = 0, Manual = 1 };

    MeshMorpher() = default;
    ~MeshMorpher() override = default;

    void Awake() override { Initialize(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool Animate() const { return _animate; }
    void SetAnimate(bool value) { _animate = value; }
    void Reset();
    void SetMorph(float t);
    void BuildMesh(int32_t idx1, int32_t idx2, float t);
    void Initialize();

    // The position folded into the target range for the wrap mode.
    static float FoldAnimTime(float animTime, float last, WrapMode mode);

    float AnimTime() const { return _animTime; }
    void SetAnimTime(float value) { _animTime = value; }
    const std::shared_ptr<engine::Mesh>& MorphedMesh() const { return _morphed._mesh; }

    engine::Ref<engine::MeshFilter> _targetMeshFilter;
    std::vector<std::shared_ptr<engine::Mesh>> _morphTargets;
    float _loopDuration = 1;
    WrapMode _wrapMode = WrapMode::Default;
    AnimationType _animationType = AnimationType::Auto;
    DeviceInfo::PerformanceLevel _minPerformanceLevel = DeviceInfo::PerformanceLevel::Low;

protected:
    ENGINE_REFERENCES(MeshMorpher, _targetMeshFilter);

private:
    bool _animate = false;
    float _animTime = 0;
    // The mesh it morphs and the vertices it read; a copy builds its own.
    struct Morphed {
        std::shared_ptr<engine::Mesh> _mesh;
        std::vector<engine::Vector3> _vertices;
        std::vector<std::vector<engine::Vector3>> _morphTargetsVertices;
    };
    engine::FreshInCopies<Morphed> _morphed;
};
