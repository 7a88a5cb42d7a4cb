/*
 * Builds, edits and samples a float curve held as one vector of keys sorted by time. SetKeys sorts
 * a whole list and Insert places a single key, so edits keep the order that the binary searches in
 * Evaluate and Insert rely on. AddKey and MoveKey also refuse a time that another key holds, while
 * SetKeys lets such keys through. The factories work out key lists with their tangents and hand
 * them to the constructor, which goes through SetKeys.
 */
#include "engine/animation/AnimationCurve.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

} // namespace

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // NaN times must go before the sort: every comparison with NaN is false, so EarlierThan would
    // no longer be a valid ordering.
    std::erase_if(keys, [](const Keyframe& k) { return std::isnan(k.time); });
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
    m_keys = std::move(keys);
}

void AnimationCurve::CheckIndex(int32_t index) const {
    if (index < 0 || index >= length())
        throw std::out_of_range("AnimationCurve key index " + std::to_string(index) + " out of range");
}

const Keyframe& AnimationCurve::operator[](int32_t index) const {
    CheckIndex(index);
    return m_keys[static_cast<size_t>(index)];
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    const Keyframe& first = m_keys.front();
    const Keyframe& last = m_keys.back();
    const float span = last.time - first.time;
    // A time within the keys gets Default and is not remapped. With keys at 1 and 3, time 4.5
    // becomes 1 + 1.5 = 2.5 under Loop and 1 + 0.5 = 1.5 under PingPong.
    const WrapMode wrap = time < first.time ? preWrapMode : time > last.time ? postWrapMode : WrapMode::Default;
    if (span > 0.0f && std::isfinite(time)) {
        if (wrap == WrapMode::Loop)
            time = first.time + Mathf::Repeat(time - first.time, span);
        else if (wrap == WrapMode::PingPong)
            time = first.time + Mathf::PingPong(time - first.time, span);
    }
    // NaN lands here too, so the segment search below always finds a pair.
    if (!(time > first.time)) return first.value;
    if (time >= last.time) return last.value;

    // First key later than time; its left neighbour starts the segment.
    auto right =
        std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // Both neighbours exist because time now lies strictly between the first and last key, and k1
    // is strictly later than time, so dt is above zero. Of several keys sharing a time, the last
    // becomes k0.
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    float dt = k1.time - k0.time;
    float u = (time - k0.time) / dt;
    float u2 = u * u;
    float u3 = u2 * u;
    // Hermite weights: at u = 0.5 they are 0.5, 0.125, 0.5 and -0.125, so flat tangents from 0 to
    // 10 give 5. Tangents are per second while u runs from 0 to 1, hence the factor dt on them.
    float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    float h10 = u3 - 2.0f * u2 + u;
    float h01 = -2.0f * u3 + 3.0f * u2;
    float h11 = u3 - u2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int32_t AnimationCurve::Insert(Keyframe key) {
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key, EarlierThan);
    at = m_keys.insert(at, key);
    return static_cast<int32_t>(at - m_keys.begin());
}

int32_t AnimationCurve::AddKey(Keyframe key) {
    if (std::isnan(key.time)) return -1;
    for (const Keyframe& k : m_keys)
        if (k.time == key.time) return -1;
    return Insert(key);
}

int32_t AnimationCurve::AddKey(float time, float value) {
    int32_t index = AddKey(Keyframe{time, value, 0.0f, 0.0f});
    // Only the new key is smoothed; its neighbours keep the tangents they had.
    if (index >= 0) SmoothTangents(index, 0.0f);
    return index;
}

int32_t AnimationCurve::MoveKey(int32_t index, Keyframe key) {
    CheckIndex(index);
    if (std::isnan(key.time)) key.time = m_keys[static_cast<size_t>(index)].time;
    for (int32_t i = 0; i < length(); ++i) {
        if (i != index && m_keys[static_cast<size_t>(i)].time == key.time) {
            key.time = m_keys[static_cast<size_t>(index)].time;
            break;
        }
    }
    // The old time has been read by now, so the key can go. The returned index counts without it:
    // moving key 0 of times 0, 1, 2 to 1.5 returns 1.
    m_keys.erase(m_keys.begin() + index);
    return Insert(key);
}

void AnimationCurve::RemoveKey(int32_t index) {
    CheckIndex(index);
    m_keys.erase(m_keys.begin() + index);
}

void AnimationCurve::SmoothTangents(int32_t index, float weight) {
    CheckIndex(index);
    auto i = static_cast<size_t>(index);
    Keyframe& key = m_keys[i];
    auto slope = [](const Keyframe& a, const Keyframe& b) {
        float dt = b.time - a.time;
        return dt != 0.0f ? (b.value - a.value) / dt : 0.0f;
    };
    bool hasLeft = i > 0;
    bool hasRight = i + 1 < m_keys.size();
    // With a left slope of 2 and a right slope of 4, weight 0 gives 3, weight 1 gives 2 and weight
    // -1 gives 4. An end key ignores the weight.
    float tangent = 0.0f;
    if (hasLeft && hasRight)
        tangent =
            0.5f * (1.0f + weight) * slope(m_keys[i - 1], key) + 0.5f * (1.0f - weight) * slope(key, m_keys[i + 1]);
    else if (hasLeft)
        tangent = slope(m_keys[i - 1], key);
    else if (hasRight)
        tangent = slope(key, m_keys[i + 1]);
    key.inTangent = tangent;
    key.outTangent = tangent;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so a single key holding valueStart stands for the
    // curve.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart}});
    float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe{timeStart, valueStart, tangent, tangent}, Keyframe{timeEnd, valueEnd, tangent, tangent}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart}});
    return AnimationCurve({Keyframe{timeStart, valueStart}, Keyframe{timeEnd, valueEnd}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

} // namespace engine
