#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <cstdint>

// A 3D spline made of three keyframed curves, one per axis, that share their key
// times: cubic Hermite between neighbouring keys, the end values held before the
// first key and after the last. Every key added or moved widens the time range
// and the per-axis bounds; nothing narrows them. The direction at a time is the
// derivative of its Hermite segment with respect to the segment's own parameter,
// tangents taken as stored (it is used as a direction, not a speed).
class Curve {
public:
    Curve() = default;

    void AddKey(float t, engine::Vector3 value);
    void AddKey(float t, engine::Vector3 value, engine::Vector3 inTangent, engine::Vector3 outTangent);
    void MoveKey(int32_t index, float t, engine::Vector3 value, engine::Vector3 inTangent, engine::Vector3 outTangent);
    void MoveKey(int32_t index, float t, engine::Vector3 value);
    void SmoothTangents(int32_t index, float weight);
    // No keys and no range again; the axis curves keep their room for keys.
    void Clear();

    engine::Vector3 Evaluate(float t) const;
    engine::Vector3 EvaluateDerivative(float t) const;

    void UpdateMinMaxTime(float t);
    void UpdateMinMaxCoords(engine::Vector3 v);
    // Headless there is no editor to draw into: nothing happens.
    void DrawGizmos(engine::Color color) const { (void)color; }

    engine::AnimationCurve curveX;
    engine::AnimationCurve curveY;
    engine::AnimationCurve curveZ;
    engine::Vector3 MinCoords = engine::Vector3::positiveInfinity();
    engine::Vector3 MaxCoords = engine::Vector3::negativeInfinity();
    float MinTime = engine::Mathf::Infinity;
    float MaxTime = engine::Mathf::NegativeInfinity;
};
