#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Transform.h"
#include "game/curves/Curve.h"

// A tangent handle of a CurvePoint, a child of the point: its local position is
// the handle.
class CurvePointTangent : public engine::Behaviour {};

// A control point of a curve, a child of its CurveParent: its curve time, and the
// tangents towards its handles (along its own forward axis without them) scaled by
// its weight, smoothed by default.
class CurvePoint : public engine::Behaviour {
public:
    engine::Vector3 TangentInPoint() const;
    engine::Vector3 TangentOutPoint() const;

    float t = 0;
    bool smoothTangents = true;
    engine::Ref<CurvePointTangent> customIn;
    engine::Ref<CurvePointTangent> customOut;
    float weight = 50;

protected:
    ENGINE_REFERENCES(CurvePoint, customIn, customOut);
};

// A 3D curve through the CurvePoints under it, rebuilt when the object moves.
// With linear z, z runs evenly from the first point's to the last one's over times
// 0 to 1, so the time for a z is a division. Main thread only.
class CurveParent : public engine::Behaviour {
public:
    static Curve CreateCurve(const engine::Transform& curvePointsParent, engine::Vector3 offset = {});

    const Curve& CachedCurve();
    void RecacheCurve();
    void ForceLinearZ(bool value);
    float MinTime() { return CachedCurve().MinTime; }
    float MaxTime() { return CachedCurve().MaxTime; }

    engine::Vector3 GetLocalPositionForTime(float time) { return CachedCurve().Evaluate(time); }
    engine::Vector3 GetWorldPositionForTime(float time);
    // Looking along the local chord from `timeOffset` earlier to `time`, world up.
    engine::Quaternion GetRotationForTime(float time, float timeOffset);
    bool HasTimeForLocalZ(float z);
    bool HasTimeForWorldZ(float z) { return HasTimeForLocalZ(z - transform()->position().z); }
    // Outside the curve: throws unless clamping, which gives 0 below and 1 above.
    float GetTimeForLocalZ(float z, bool clampForInvalidTime);
    float GetTimeForWorldZ(float z, bool clampForInvalidTime) {
        return GetTimeForLocalZ(z - transform()->position().z, clampForInvalidTime);
    }

private:
    engine::Vector3 _localPositionAtCaching;
    Curve _cachedCurve;
    bool _cached = false;
    bool _forceLinearZ = false;
};

// Lays copies of a marker template along its curve, every 0.0125 of curve time,
// under a child named "CurveNodes", to show the curve.
class CurveParentRenderer : public engine::Behaviour {
public:
    static constexpr float kNodeStep = 0.0125f;

    void Start() override;

    engine::Ref<CurveParent> _curveParent;
    engine::Ref<engine::GameObject> _curveNode;

protected:
    // The node is a template it copies; the curve may be in its own tree.
    ENGINE_REFERENCES(CurveParentRenderer, _curveParent);
};
