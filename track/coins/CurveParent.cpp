/*
 * Turns the control points under an object into a 3D curve and answers questions about it: the
 * place and facing at a time, and the time at a z. The queries go through CachedCurve, which
 * rebuilds the curve when needed, so even a plain question may cost a full rebuild. Points are
 * stored in local space; the world variants convert on the way in or out. CurveParentRenderer is a
 * user of these queries that sets marker copies along the curve.
 */
#include "track/coins/CurveParent.h"

#include "engine/scene/GameObject.h"

#include <stdexcept>
#include <string>
#include <vector>

ENGINE_REMAP_REFERENCES(CurvePoint, engine::Behaviour)
ENGINE_REMAP_REFERENCES(CurveParentRenderer, engine::Behaviour)

engine::Vector3 CurvePoint::TangentInPoint() const {
    const CurvePointTangent* handle = customIn.get();
    return handle ? handle->transform()->localPosition() : engine::Vector3(0, 0, -1);
}

engine::Vector3 CurvePoint::TangentOutPoint() const {
    const CurvePointTangent* handle = customOut.get();
    return handle ? handle->transform()->localPosition() : engine::Vector3(0, 0, 1);
}

// The offset shifts the keys' positions and leaves the tangents as they are.
Curve CurveParent::CreateCurve(const engine::Transform& curvePointsParent, engine::Vector3 offset) {
    Curve curve;
    std::vector<CurvePoint*> points;
    curvePointsParent.gameObject()->GetComponentsInChildren(points, true);
    int32_t index = 0;
    for (CurvePoint* point : points) {
        const engine::Transform& at = *point->transform();
        // Subtracting the point's position leaves a pure direction with its rotation and scale.
        // The in handle points backwards, so it is negated: without handles, an unturned, unscaled
        // point of weight 50 gets (0, 0, 50) for both tangents.
        const engine::Vector3 in = (at.TransformPoint(point->TangentInPoint() * -1.0f) - at.position()) * point->weight;
        const engine::Vector3 out = (at.TransformPoint(point->TangentOutPoint()) - at.position()) * point->weight;
        curve.AddKey(point->t, at.localPosition() + offset, in, out);
        if (point->smoothTangents) curve.SmoothTangents(index, point->weight);
        ++index;
    }
    return curve;
}

// Only a change of this object's own local position is noticed. After editing a point's time,
// weight or handles, call RecacheCurve.
const Curve& CurveParent::CachedCurve() {
    if (!_cached || transform()->localPosition() != _localPositionAtCaching) RecacheCurve();
    return _cachedCurve;
}

void CurveParent::RecacheCurve() {
    _cachedCurve = CreateCurve(*transform());
    _localPositionAtCaching = transform()->localPosition();
    _cached = true;
    if (!_forceLinearZ || _cachedCurve.curveZ.length() == 0) return;
    const float z0 = _cachedCurve.curveZ.Evaluate(_cachedCurve.MinTime);
    const float z1 = _cachedCurve.curveZ.Evaluate(_cachedCurve.MaxTime);
    // Both tangents equal the slope between the two keys, which makes the cubic a straight line:
    // z0 = 10 and z1 = 110 give slope 100, and time 0.25 gives z 35.
    _cachedCurve.curveZ = engine::AnimationCurve({{0, z0, 0, z1 - z0}, {1, z1, z1 - z0, 0}});
}

void CurveParent::ForceLinearZ(bool value) {
    _forceLinearZ = value;
    // Rebuilt at once, since the cached z curve still has the shape of the former setting.
    RecacheCurve();
}

engine::Vector3 CurveParent::GetWorldPositionForTime(float time) {
    return transform()->TransformPoint(GetLocalPositionForTime(time));
}

engine::Quaternion CurveParent::GetRotationForTime(float time, float timeOffset) {
    const engine::Vector3 a = GetLocalPositionForTime(time - timeOffset);
    const engine::Vector3 b = GetLocalPositionForTime(time);
    const engine::Vector3 chord = b - a;
    if (chord != engine::Vector3::zero()) return engine::Quaternion::LookRotation(chord, engine::Vector3::up());
    // Both points coincide here, so there is no direction to look along.
    return engine::Quaternion::FromToRotation(a, b);
}

bool CurveParent::HasTimeForLocalZ(float z) {
    const Curve& curve = CachedCurve();
    return curve.MinCoords.z <= z && z <= curve.MaxCoords.z;
}

float CurveParent::GetTimeForLocalZ(float z, bool clampForInvalidTime) {
    const Curve& curve = CachedCurve();
    if (HasTimeForLocalZ(z)) {
        if (_forceLinearZ) {
            const float extent = curve.MaxCoords.z - curve.MinCoords.z;
            return extent > 0 ? (z - curve.MinCoords.z) / extent : 0.0f;
        }
        // Finds the first time whose z reaches the wanted one, in up to about 100,000 evaluations,
        // so this branch is far dearer than the linear one.
        for (float t = 0; t <= 1; t += 0.00001f)
            if (z <= curve.curveZ.Evaluate(t)) return t;
        return 0;
    }
    if (!clampForInvalidTime)
        throw std::out_of_range("CurveParent.GetTimeForZ(" + std::to_string(z) +
                                ") failed. Use CurveParent.HasTimeForZ() first.");
    // z lies outside the curve here, so comparing it with the first key is enough to tell the two
    // ends apart.
    const auto& keys = curve.curveZ.keys();
    return !keys.empty() && z >= keys.front().value ? 1.0f : 0.0f;
}

void CurveParentRenderer::Start() {
    CurveParent* curve = _curveParent.get();
    const engine::GameObject* node = _curveNode.get();
    if (!node || !curve) return;
    engine::GameObject* nodes = engine::GameObject::Create("CurveNodes");
    nodes->transform()->SetParent(transform(), false);
    const float end = curve->MaxTime();
    // The time is summed in single precision: a curve over 0 to 1 gets 81 nodes.
    for (float time = curve->MinTime(); time <= end; time += kNodeStep) {
        const engine::Vector3 position = curve->GetWorldPositionForTime(time);
        // Reaching back one step turns each marker along the stretch that leads to it.
        const engine::Quaternion rotation = curve->GetRotationForTime(time, kNodeStep);
        engine::GameObject* copy = engine::Instantiate(node);
        copy->transform()->SetParent(nodes->transform(), false);
        copy->transform()->SetLocalPosition(position);
        copy->transform()->SetLocalRotation(rotation);
    }
}
