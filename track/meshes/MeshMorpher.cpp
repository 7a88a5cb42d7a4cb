/*
 * Morphs a mesh on the CPU by interpolating between vertex lists that Initialize reads once from
 * the targets. Each frame Update turns time into a blend position, SetMorph splits that into a
 * pair of neighbouring targets and a fraction, and BuildMesh writes the blended positions to the
 * mesh. Enabling shows that mesh in the target filter, and disabling clears the filter.
 */
#include "track/meshes/MeshMorpher.h"

#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

ENGINE_REMAP_REFERENCES(MeshMorpher, engine::Behaviour)

void MeshMorpher::Initialize() {
    if (_morphTargets.empty() || !_morphTargets.front()) return;
    _morphed._morphTargetsVertices.clear();
    // A null target still gets an empty list, which keeps these indices in step with
    // _morphTargets.
    for (const auto& target : _morphTargets)
        _morphed._morphTargetsVertices.push_back(target ? target->vertices() : std::vector<engine::Vector3>{});
    const engine::Mesh& first = *_morphTargets.front();
    _morphed._vertices = first.vertices();
    _morphed._mesh = std::make_shared<engine::Mesh>(first.name() + " (morph)", 1);
    _morphed._mesh->MarkDynamic();
    _morphed._mesh->SetVertices(_morphed._vertices);
    _morphed._mesh->SetUV(first.uv());
    // One triangle list: every sub-mesh of the first target, in order.
    std::vector<int32_t> triangles;
    for (int32_t s = 0; s < first.subMeshCount(); ++s)
        triangles.insert(triangles.end(), first.GetTriangles(s).begin(), first.GetTriangles(s).end());
    _morphed._mesh->SetTriangles(std::move(triangles), 0);
}

void MeshMorpher::OnEnable() {
    if (engine::MeshFilter* filter = _targetMeshFilter.get()) filter->SetSharedMesh(_morphed._mesh);
    // Once starts over on every enabling; the other modes go on from where they were.
    if (_wrapMode == WrapMode::Once) _animTime = 0;
}

void MeshMorpher::OnDisable() {
    if (engine::MeshFilter* filter = _targetMeshFilter.get()) filter->SetSharedMesh(nullptr);
}

void MeshMorpher::Reset() {
    if (!engine::Application::isPlaying()) return;
    _animTime = 0;
    SetMorph(0);
}

void MeshMorpher::SetMorph(float t) {
    const auto n = static_cast<int32_t>(_morphTargets.size());
    // A blend needs two targets, and the clamp below needs an upper bound that is not under 0.
    if (n < 2) return;
    // With 3 targets, 1.25 blends targets 1 and 2 at 0.25. Position 2 is clamped to index 1 with a
    // fraction of 1, which gives exactly the last target.
    const int32_t idx1 = std::clamp(static_cast<int32_t>(std::floor(t)), 0, n - 2);
    BuildMesh(idx1, idx1 + 1, engine::Mathf::Clamp01(t - static_cast<float>(idx1)));
}

void MeshMorpher::BuildMesh(int32_t idx1, int32_t idx2, float t) {
    // Covers a call before Initialize has succeeded. If there is still no first target, no mesh
    // exists and the call does nothing.
    if (_morphed._morphTargetsVertices.empty()) Initialize();
    if (!_morphed._mesh) return;
    const auto& a = _morphed._morphTargetsVertices[static_cast<size_t>(idx1)];
    const auto& b = _morphed._morphTargetsVertices[static_cast<size_t>(idx2)];
    // The shortest list sets the count, so vertices beyond it keep their previous positions.
    const size_t count = std::min({_morphed._vertices.size(), a.size(), b.size()});
    for (size_t i = 0; i < count; ++i)
        _morphed._vertices[i] = engine::Vector3::LerpUnclamped(a[i], b[i], t);
    _morphed._mesh->CopyVertices(_morphed._vertices);
}

float MeshMorpher::FoldAnimTime(float animTime, float last, WrapMode mode) {
    // With last = 2 and a time of 2.5, PingPong gives 1.5, Once gives 2 and Repeat gives 0.5.
    switch (mode) {
    case WrapMode::PingPong:
        return engine::Mathf::PingPong(animTime, last);
    case WrapMode::Once:
        return std::clamp(animTime, 0.0f, last);
    default:
        return engine::Mathf::Repeat(animTime, last);
    }
}

void MeshMorpher::Update() {
    if (_morphTargets.empty()) return;
    if (!DeviceInfo::Instance().IsDeviceCapablePerformance(_minPerformanceLevel) || !_animate) return;
    if (_animationType == AnimationType::Manual) {
        SetMorph(_animTime);
        return;
    }
    const float last = static_cast<float>(_morphTargets.size()) - 1.0f;
    // One _loopDuration covers the whole row: 5 targets and a duration of 2 advance 2 units per
    // second. PingPong therefore needs two durations to go there and back.
    _animTime += engine::Time::deltaTime() * last / _loopDuration;
    SetMorph(FoldAnimTime(_animTime, last, _wrapMode));
}
