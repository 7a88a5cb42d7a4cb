/*
 * Keeps three axis curves in step: a key operation goes to x, y and z with the same index or time,
 * so one index names the same key on every axis. Adding and moving keys then widen the public time
 * range and bounds, while Clear puts both back to their empty state. Evaluate samples the axes
 * separately, whereas EvaluateDerivative finds the segment once, from the z keys, and reuses its
 * index for x and y.
 */
#include "game/curves/Curve.h"

#include <algorithm>

using engine::Keyframe;
using engine::Vector3;

void Curve::AddKey(float t, Vector3 value) {
    curveX.AddKey(t, value.x);
    curveY.AddKey(t, value.y);
    curveZ.AddKey(t, value.z);
    UpdateMinMaxTime(t);
    UpdateMinMaxCoords(value);
}

void Curve::AddKey(float t, Vector3 value, Vector3 inTangent, Vector3 outTangent) {
    curveX.AddKey(Keyframe{t, value.x, inTangent.x, outTangent.x});
    curveY.AddKey(Keyframe{t, value.y, inTangent.y, outTangent.y});
    curveZ.AddKey(Keyframe{t, value.z, inTangent.z, outTangent.z});
    UpdateMinMaxTime(t);
    UpdateMinMaxCoords(value);
}

void Curve::MoveKey(int32_t index, float t, Vector3 value, Vector3 inTangent, Vector3 outTangent) {
    curveX.MoveKey(index, Keyframe{t, value.x, inTangent.x, outTangent.x});
    curveY.MoveKey(index, Keyframe{t, value.y, inTangent.y, outTangent.y});
    curveZ.MoveKey(index, Keyframe{t, value.z, inTangent.z, outTangent.z});
    UpdateMinMaxTime(t);
    UpdateMinMaxCoords(value);
}

// Zero tangents leave the curve flat at this key, whatever tangents it had before.
void Curve::MoveKey(int32_t index, float t, Vector3 value) {
    MoveKey(index, t, value, Vector3::zero(), Vector3::zero());
}

// Keys go from the end, so no removal shifts the ones still to come. The inverted infinities let
// the next key set both ends: a first key at t = 2 makes MinTime and MaxTime 2.
void Curve::Clear() {
    for (engine::AnimationCurve* axis : {&curveX, &curveY, &curveZ})
        while (axis->length() > 0)
            axis->RemoveKey(axis->length() - 1);
    MinCoords = Vector3::positiveInfinity();
    MaxCoords = Vector3::negativeInfinity();
    MinTime = engine::Mathf::Infinity;
    MaxTime = engine::Mathf::NegativeInfinity;
}

void Curve::SmoothTangents(int32_t index, float weight) {
    curveX.SmoothTangents(index, weight);
    curveY.SmoothTangents(index, weight);
    curveZ.SmoothTangents(index, weight);
}

Vector3 Curve::Evaluate(float t) const {
    return {curveX.Evaluate(t), curveY.Evaluate(t), curveZ.Evaluate(t)};
}

Vector3 Curve::EvaluateDerivative(float t) const {
    const auto& keys = curveZ.keys();
    int32_t segment = -1;
    // The interval is half open, so a time on a shared key belongs to the later segment, and the
    // last key's own time finds none and yields zero. Two keys at equal times can never match,
    // which keeps the division for u away from zero.
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i - 1].time <= t && t < keys[i].time) {
            segment = static_cast<int32_t>(i);
            break;
        }
    if (segment < 0 || segment >= curveX.length() || segment >= curveY.length()) return Vector3::zero();
    auto at = [](const engine::AnimationCurve& curve, int32_t i) -> const Keyframe& { return curve[i]; };
    const Keyframe &x0 = at(curveX, segment - 1), &x1 = at(curveX, segment);
    const Keyframe &y0 = at(curveY, segment - 1), &y1 = at(curveY, segment);
    const Keyframe &z0 = keys[segment - 1], &z1 = keys[segment];
    const Vector3 p0{x0.value, y0.value, z0.value};
    const Vector3 p1{x1.value, y1.value, z1.value};
    const Vector3 m0{x0.outTangent, y0.outTangent, z0.outTangent};
    const Vector3 m1{x1.inTangent, y1.inTangent, z1.inTangent};
    const float u = (t - z0.time) / (z1.time - z0.time);
    if (p0.sqrMagnitude() + p1.sqrMagnitude() + m0.sqrMagnitude() + m1.sqrMagnitude() == 0.0f) return Vector3::zero();
    const float u2 = u * u;
    // These weights are the derivatives of the Hermite basis: u = 0 gives m0 and u = 1 gives m1.
    // With flat tangents and z going from 0 to 10, u = 0.5 gives 1.5 * 10 = 15.
    return p0 * (6 * u2 - 6 * u) + m0 * (3 * u2 - 4 * u + 1) + p1 * (6 * u - 6 * u2) + m1 * (3 * u2 - 2 * u);
}

void Curve::UpdateMinMaxTime(float t) {
    if (t < MinTime) MinTime = t;
    if (t > MaxTime) MaxTime = t;
}

void Curve::UpdateMinMaxCoords(Vector3 v) {
    MinCoords = Vector3::Min(MinCoords, v);
    MaxCoords = Vector3::Max(MaxCoords, v);
}
