/*
 * Checks a keyframed float curve from three sides: the values it gives between keys, the rules its
 * key edits follow, and what it does outside its keys. Each test builds its own curves, so no
 * state passes from one test to another. Edits are read back through returned indices, key times
 * and tangents, while evaluation is compared with numbers worked by hand. The expected indices
 * rest on the keys staying sorted by time with no two at the same time.
 */
#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Copies the key times in stored order, so one vector comparison checks the order and the number
// of keys together.
std::vector<float> Times(const AnimationCurve& curve) {
    std::vector<float> times;
    for (const Keyframe& k : curve.keys())
        times.push_back(k.time);
    return times;
}

} // namespace

// Expected values are worked by hand from the Hermite basis
//   h00 = 2u^3 - 3u^2 + 1, h10 = u^3 - 2u^2 + u, h01 = -2u^3 + 3u^2, h11 = u^3 - u^2
//   value = h00 p0 + h10 d m0 + h01 p1 + h11 d m1, d the segment's duration.
TEST(AnimationCurve, EvaluatesCubicHermiteBetweenKeysAndHoldsTheEnds) {
    // Keyframe braces read time, value, in tangent, out tangent. A segment uses the left key's out
    // tangent and the right key's in tangent, so the first one runs with m0 = 2 and m1 = -1.
    AnimationCurve curve({Keyframe{0, 0, 0, 2}, Keyframe{2, 4, -1, 0}, Keyframe{5, 1, 0, 0}});
    struct Case {
        float time;
        float expected;
        const char* working;
    };
    const Case cases[] = {
        {-1.0f, 0.0f, "before the first key holds its value"},
        {0.0f, 0.0f, "on the first key"},
        // u = 0.25, d = 2: h00 .84375, h10 .140625, h01 .15625, h11 -.046875
        {0.5f, 1.28125f, "0 + .140625*2*2 + .15625*4 + (-.046875)*2*(-1)"},
        // u = 0.5, d = 2: h00 .5, h10 .125, h01 .5, h11 -.125
        {1.0f, 2.75f, ".125*2*2 + .5*4 + (-.125)*2*(-1)"},
        {2.0f, 4.0f, "on an inner key"},
        // Second segment, flat tangents, d = 3.
        {2.75f, 3.53125f, "u = .25: .84375*4 + .15625*1"},
        {3.5f, 2.5f, "u = .5: .5*4 + .5*1"},
        {5.0f, 1.0f, "on the last key"},
        {100.0f, 1.0f, "after the last key holds its value"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << c.time << ": " << c.working;
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    // The tangents of 5 would show up as a slope if the curve were extended from its lone key; 7
    // has to hold on both sides instead.
    AnimationCurve one({Keyframe{2, 7, 5, 5}});
    for (float t : {-10.0f, 2.0f, 2.5f, 1e9f})
        EXPECT_EQ(one.Evaluate(t), 7.0f) << t;
    // NaN compares false with every time, so range checks cannot place it; the lone key's value is
    // still expected.
    EXPECT_EQ(one.Evaluate(std::nanf("")), 7.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    struct Case {
        const char* what;
        Keyframe left;
        Keyframe right;
    };
    // One infinite tangent on either side is enough, whatever its sign. Put through the Hermite
    // formula it would give NaN at u = 0, where h10 and h11 are 0 and 0 times infinity is NaN.
    const Case cases[] = {
        {"infinite out tangent on the left key", {0, 1, 0, kInf}, {1, 5, 0, 0}},
        {"infinite in tangent on the right key", {0, 1, 0, 0}, {1, 5, -kInf, 0}},
    };
    for (const Case& c : cases) {
        AnimationCurve curve({c.left, c.right});
        EXPECT_EQ(curve.Evaluate(0.0f), 1.0f) << c.what;
        EXPECT_EQ(curve.Evaluate(0.5f), 1.0f) << c.what;
        EXPECT_EQ(curve.Evaluate(0.999f), 1.0f) << c.what;
        // The step falls on the right key itself, so its own time already gives the new value.
        EXPECT_EQ(curve.Evaluate(1.0f), 5.0f) << c.what;
    }
}

TEST(AnimationCurve, AddKeyGivesAutomaticTangents) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(2, 4), 1);
    // The returned index is the place in time order, not the order of adding: 1 lands between 0
    // and 2 and pushes the key at 2 to index 2.
    EXPECT_EQ(curve.AddKey(1, 1), 1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(Times(curve), (std::vector<float>{0, 1, 2}));
    // Lone when added: flat.
    EXPECT_EQ(curve[0].inTangent, 0.0f);
    // Automatic tangents are worked out once, when the key is added. With (1, 1) in place the
    // first key would slope 1 and the last (4 - 1) / 1 = 3, yet 0 and 2 stay.
    EXPECT_EQ(curve[0].outTangent, 0.0f);
    // End key: slope to its one neighbour, (4 - 0) / 2.
    EXPECT_FLOAT_EQ(curve[2].inTangent, 2.0f);
    // Inner key: mean of slopes 1 and 3.
    EXPECT_FLOAT_EQ(curve[1].inTangent, 2.0f);
    EXPECT_FLOAT_EQ(curve[1].outTangent, 2.0f);

    EXPECT_EQ(curve.AddKey(1, 99), -1) << "a key already sits at t = 1";
    EXPECT_EQ(curve.AddKey(Keyframe{2, 99}), -1);
    // A NaN time has no place in a sorted list, so it is refused with -1 just as a duplicate time
    // is.
    EXPECT_EQ(curve.AddKey(std::nanf(""), 1), -1);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[1].value, 1.0f);

    EXPECT_EQ(curve.AddKey(Keyframe{-1, 3, 7, 8}), 0);
    EXPECT_EQ(curve[0].inTangent, 7.0f) << "explicit tangents are kept";
    EXPECT_EQ(curve[0].outTangent, 8.0f);
}

TEST(AnimationCurve, SmoothTangentsBlendsNeighbourSlopesByWeight) {
    // Slope 1 to the left of the middle key, 2 to its right.
    const std::vector<Keyframe> keys = {{0, 0, 9, 9}, {1, 1, 9, 9}, {3, 5, 9, 9}};
    struct Case {
        int32_t index;
        float weight;
        float expected;
    };
    // The left slope counts (1 + w) / 2 and the right one (1 - w) / 2, so w = 0.5 gives 0.75 * 1 +
    // 0.25 * 2 = 1.25. An end key has one neighbour, and its slope is taken whole whatever the
    // weight.
    const Case cases[] = {
        {1, 0.0f, 1.5f}, {1, 1.0f, 1.0f}, {1, -1.0f, 2.0f}, {1, 0.5f, 1.25f}, {0, 0.0f, 1.0f}, {2, 0.7f, 2.0f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve(keys);
        curve.SmoothTangents(c.index, c.weight);
        EXPECT_FLOAT_EQ(curve[c.index].inTangent, c.expected) << c.index << " w " << c.weight;
        EXPECT_FLOAT_EQ(curve[c.index].outTangent, c.expected) << c.index << " w " << c.weight;
        for (int32_t other = 0; other < curve.length(); ++other) {
            if (other != c.index) {
                EXPECT_EQ(curve[other].inTangent, 9.0f) << "only the given key changes";
            }
        }
    }
    // With no neighbour there is no slope to blend, so the tangent goes from 3 to flat.
    AnimationCurve lone({Keyframe{0, 1, 3, 3}});
    lone.SmoothTangents(0, 0.0f);
    EXPECT_EQ(lone[0].outTangent, 0.0f);
}

TEST(AnimationCurve, MoveKeyResortsAndKeepsTimesUnique) {
    AnimationCurve curve({Keyframe{0, 0}, Keyframe{1, 1}, Keyframe{2, 2}});
    // The result is the index after sorting again: without the moved key {1, 2} remain, and 1.5
    // goes in at index 1.
    EXPECT_EQ(curve.MoveKey(0, Keyframe{1.5f, 9}), 1);
    EXPECT_EQ(Times(curve), (std::vector<float>{1, 1.5f, 2}));
    EXPECT_EQ(curve[1].value, 9.0f);

    // Onto another key's time: stays at its own time with the new value.
    EXPECT_EQ(curve.MoveKey(0, Keyframe{2, 7}), 0);
    EXPECT_EQ(Times(curve), (std::vector<float>{1, 1.5f, 2}));
    EXPECT_EQ(curve[0].value, 7.0f);
    // The key that already held time 2 is neither overwritten nor dropped by the clash.
    EXPECT_EQ(curve[2].value, 2.0f);

    // Onto its own time is a plain replacement.
    EXPECT_EQ(curve.MoveKey(2, Keyframe{2, 4, 1, 1}), 2);
    EXPECT_EQ(curve[2].value, 4.0f);
    EXPECT_EQ(curve[2].inTangent, 1.0f);

    curve.RemoveKey(1);
    EXPECT_EQ(Times(curve), (std::vector<float>{1, 2}));
}

TEST(AnimationCurve, BadIndicesThrowAndLeaveKeysAlone) {
    AnimationCurve curve({Keyframe{0, 0}, Keyframe{1, 1}});
    // Two keys make 0 and 1 the valid indices, so 2 is the first one past the end.
    EXPECT_THROW(curve[2], std::out_of_range);
    EXPECT_THROW(curve[-1], std::out_of_range);
    EXPECT_THROW(curve.MoveKey(5, Keyframe{3, 3}), std::out_of_range);
    EXPECT_THROW(curve.RemoveKey(2), std::out_of_range);
    EXPECT_THROW(curve.SmoothTangents(-1, 0), std::out_of_range);
    EXPECT_EQ(curve.length(), 2);
}

TEST(AnimationCurve, KeysAreSortedOnConstruction) {
    // The key with a NaN time is dropped, since it would break the ordering a sort relies on; the
    // other three come out by time.
    AnimationCurve curve({Keyframe{3, 30}, Keyframe{1, 10}, Keyframe{std::nanf(""), 5}, Keyframe{2, 20}});
    EXPECT_EQ(Times(curve), (std::vector<float>{1, 2, 3}));
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 20.0f);
}

TEST(AnimationCurve, PresetCurves) {
    AnimationCurve linear = AnimationCurve::Linear(1, 10, 3, 20);
    for (float t : {1.0f, 1.5f, 2.0f, 2.9f})
        EXPECT_NEAR(linear.Evaluate(t), 10 + 5 * (t - 1), 1e-4f) << t;

    // Smoothstep shape: at u = .25, h01 = .15625 of the rise.
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 4, 8);
    EXPECT_NEAR(ease.Evaluate(1), 8 * 0.15625f, 1e-5f);
    EXPECT_NEAR(ease.Evaluate(2), 4.0f, 1e-5f);

    AnimationCurve constant = AnimationCurve::Constant(0, 5, 3);
    for (float t : {-1.0f, 0.0f, 2.5f, 9.0f})
        EXPECT_EQ(constant.Evaluate(t), 3.0f);

    // Start and end share time 2, and two keys cannot, so one key with the start value 1 remains.
    AnimationCurve point = AnimationCurve::Linear(2, 1, 2, 9);
    ASSERT_EQ(point.length(), 1);
    EXPECT_EQ(point.Evaluate(5), 1.0f);
}

TEST(AnimationCurve, WrapModesDecideTheValuesOutsideTheKeys) {
    // A linear rise from 0 at 1 s to 2 at 2 s.
    struct Case {
        engine::WrapMode pre, post;
        float time, value;
    };
    using engine::WrapMode;
    // The span is 1 s, from 1 to 2. Loop at 3.75 is 2.75 past the start, leaving 0.75 of a pass
    // and the value 1.5. PingPong at 2.25 is 0.25 into the way back, so it also reads at 0.75.
    // Before the keys, 0.75 loops to 1.75 but mirrors to 1.25.
    const Case cases[] = {
        {WrapMode::ClampForever, WrapMode::ClampForever, 3.5f, 2.0f},
        {WrapMode::ClampForever, WrapMode::ClampForever, 0.0f, 0.0f},
        {WrapMode::Once, WrapMode::Once, 2.5f, 2.0f},
        {WrapMode::ClampForever, WrapMode::Loop, 2.25f, 0.5f},
        {WrapMode::ClampForever, WrapMode::Loop, 3.75f, 1.5f},
        {WrapMode::ClampForever, WrapMode::PingPong, 2.25f, 1.5f},
        {WrapMode::ClampForever, WrapMode::PingPong, 3.25f, 0.5f},
        {WrapMode::Loop, WrapMode::ClampForever, 0.75f, 1.5f},
        {WrapMode::PingPong, WrapMode::ClampForever, 0.75f, 0.5f},
        {WrapMode::Loop, WrapMode::Loop, 1.5f, 1.0f}, // inside the keys nothing wraps
    };
    for (const Case& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 2.0f, 2.0f);
        curve.preWrapMode = c.pre;
        curve.postWrapMode = c.post;
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << c.time;
    }
    // Equal start and end times give a span of zero, which leaves looping nothing to repeat over.
    AnimationCurve single = AnimationCurve::Constant(1.0f, 1.0f, 4.0f);
    single.postWrapMode = WrapMode::Loop;
    EXPECT_EQ(single.Evaluate(9.0f), 4.0f) << "a curve without a span holds its value";
}
