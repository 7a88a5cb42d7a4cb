#pragma once
#include "engine/animation/WrapMode.h"

#include <cstdint>
#include <vector>

// A keyframed float curve: cubic Hermite between neighbouring keys, each key's tangents
// in value per second. Before the first key and after the last the end value holds. An
// infinite out tangent on the left key (or in tangent on the right one) makes that
// segment a step that keeps the left value. Keys stay sorted by time.
//
// Automatic tangents (AddKey by time and value, SmoothTangents with weight 0) are the
// mean of the slopes to the neighbouring keys; an end key takes the slope to its one
// neighbour, a lone key is flat. A NaN key time is never stored: it would break the order.
namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

    const std::vector<Keyframe>& keys() const { return m_keys; }
    // Sorted by time; keys sharing a time keep their order; NaN times are dropped.
    void SetKeys(std::vector<Keyframe> keys);
    int32_t length() const { return static_cast<int32_t>(m_keys.size()); }
    // Throws std::out_of_range for an index outside 0..length()-1, as do the other index calls.
    const Keyframe& operator[](int32_t index) const;

    float Evaluate(float time) const;

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    // Index of the new key, or -1 when a key already sits at that time (or the time is NaN).
    int32_t AddKey(float time, float value);
    int32_t AddKey(Keyframe key);
    // Replaces the key at index and returns where it landed. If another key already has
    // key.time (or it is NaN), the moved key keeps the old key's time instead.
    int32_t MoveKey(int32_t index, Keyframe key);
    void RemoveKey(int32_t index);
    // Sets both tangents of the key to a blend of the slopes to its neighbours:
    // (1 + weight) / 2 of the left slope plus (1 - weight) / 2 of the right one.
    void SmoothTangents(int32_t index, float weight);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: an S-shaped ease.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

private:
    void CheckIndex(int32_t index) const;
    int32_t Insert(Keyframe key);

    std::vector<Keyframe> m_keys;
};

} // namespace engine
