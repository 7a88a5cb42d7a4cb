/*
 * Checks a static random generator whose draws all advance one shared four-word state. InitState
 * derives that state from a seed, SetState restores a saved one, and value, Range and the shape
 * functions consume it, so each test sets the state before it draws. Some tests pin exact words
 * and results; the others hold thousands of draws against bounds, counts and means. Fixed seeds
 * make those samples repeat from run to run, so a statistical check changes its verdict only when
 * the sequence itself changes.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

using engine::Random;

namespace {
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
} // namespace

TEST(Random, SeedGivesAFixedState) {
    // Pinned so a saved state or a seeded replay means the same on every build.
    Random::InitState(1);
    // The next draw can be traced by hand as an xorshift step: t = 1 ^ (1 << 11) = 0x801, and
    // 0xdbffe6dc ^ (0xdbffe6dc >> 19) ^ t ^ (t >> 8) = 0xdbfff5aa, the s3 expected below.
    EXPECT_EQ(Random::state(), (Random::State{0x1u, 0x6c078966u, 0x714acb3fu, 0xdbffe6dcu}));
    float v = Random::value();
    EXPECT_EQ(Random::state().s3, 0xdbfff5aau);
    // The low 23 bits are divided by 2^23 - 1, not 2^23, so the largest pattern gives exactly 1.
    EXPECT_EQ(v, static_cast<float>(0xdbfff5aau & 0x7FFFFFu) / 8388607.0f);
    Random::value();
    EXPECT_EQ(Random::state().s3, 0x8be31b0au);
}

TEST(Random, SameSeedSameSequence) {
    auto draw = [](int32_t seed) {
        Random::InitState(seed);
        std::vector<float> out;
        for (int i = 0; i < 8; ++i)
            out.push_back(static_cast<float>(Random::Range(kMin, kMax)));
        for (int i = 0; i < 8; ++i)
            out.push_back(Random::value());
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    EXPECT_EQ(draw(kMin), draw(kMin));
}

TEST(Random, SavedStateReplaysTheSequence) {
    Random::InitState(7);
    // Steps away from the seeded state, so that the copy saved next comes from the middle of a
    // sequence.
    Random::value();
    Random::State saved = Random::state();
    std::vector<int32_t> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(Random::Range(0, 1000));
    Random::SetState(saved);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Random::Range(0, 1000), first[i]);
}

// Shifts and xors turn zeros into zeros, so a generator left in this state would never get out of
// it.
TEST(Random, AllZeroStateIsReplaced) {
    Random::SetState(Random::State{});
    EXPECT_NE(Random::state(), Random::State{});
    int nonZero = 0;
    for (int i = 0; i < 10; ++i)
        nonZero += Random::Range(kMin, kMax) != 0;
    EXPECT_GT(nonZero, 0);
}

TEST(Random, IntegerRangeStaysInsideItsBounds) {
    struct Case {
        int32_t min;
        int32_t max;
        int32_t expectLow;  // smallest possible result
        int32_t expectHigh; // largest possible result
    };
    // max is exclusive, which is why {-3, 3} ends at 2. From kMin to kMax the width is 2^32 - 1,
    // more than int32_t can hold, so these rows fail if the width is computed in signed 32-bit
    // arithmetic.
    const Case cases[] = {
        {0, 1, 0, 0},
        {5, 5, 5, 5}, // empty range gives min
        {5, 3, 5, 5}, // reversed range gives min
        {-3, 3, -3, 2},
        {kMin, kMax, kMin, kMax - 1},
        {kMin, kMin + 1, kMin, kMin},
        {kMax - 1, kMax, kMax - 1, kMax - 1},
        {kMin, 0, kMin, -1},
        {-1, kMax, -1, kMax - 1},
    };
    Random::InitState(12345);
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            int32_t v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.expectLow) << c.min << ".." << c.max;
            ASSERT_LE(v, c.expectHigh) << c.min << ".." << c.max;
        }
    }
}

TEST(Random, IntegerRangeHitsEveryValueEvenly) {
    Random::InitState(99);
    std::map<int32_t, int> counts;
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i)
        ++counts[Random::Range(-1, 2)];
    // Only -1, 0 and 1 may turn up, each about 20000 times, give or take 2000.
    ASSERT_EQ(counts.size(), 3u);
    for (auto [value, count] : counts) {
        EXPECT_GE(value, -1);
        EXPECT_LE(value, 1);
        EXPECT_NEAR(count, kDraws / 3, kDraws / 30) << value;
    }
    // The full range reaches both halves and both ends' neighbourhoods.
    int negative = 0, positive = 0;
    int64_t lowest = kMax, highest = kMin;
    for (int i = 0; i < 4000; ++i) {
        int32_t v = Random::Range(kMin, kMax);
        negative += v < 0;
        positive += v > 0;
        lowest = std::min<int64_t>(lowest, v);
        highest = std::max<int64_t>(highest, v);
    }
    EXPECT_NEAR(negative, 2000, 200);
    EXPECT_NEAR(positive, 2000, 200);
    // Dividing before multiplying keeps the product inside int32_t: the limit is -2126008764, and
    // its mirror image on the next line.
    EXPECT_LT(lowest, kMin / 100 * 99);
    EXPECT_GT(highest, kMax / 100 * 99);
}

TEST(Random, UnitValueIncludesBothEnds) {
    // States whose next draw has the 23 value bits all clear, then all set.
    Random::SetState(Random::State{0u, 1u, 1u, 0u});
    EXPECT_EQ(Random::value(), 0.0f);
    Random::SetState(Random::State{0u, 1u, 1u, 0x007FFFF0u});
    EXPECT_EQ(Random::value(), 1.0f);

    struct Case {
        float min;
        float max;
    };
    // Reversed bounds are allowed here and run from the first to the second, unlike the integer
    // overload, which returns min. For the widest row max - min is infinite in float, hence the
    // isfinite check below.
    const Case cases[] = {{2.0f, 5.0f},
                          {5.0f, 2.0f},
                          {-1e30f, 1e30f},
                          {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                          {1.5f, 1.5f}};
    for (const Case& c : cases) {
        Random::SetState(Random::State{0u, 1u, 1u, 0u});
        EXPECT_EQ(Random::Range(c.min, c.max), c.min);
        Random::SetState(Random::State{0u, 1u, 1u, 0x007FFFF0u});
        EXPECT_EQ(Random::Range(c.min, c.max), c.max);
        Random::InitState(3);
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        for (int i = 0; i < 1000; ++i) {
            float v = Random::Range(c.min, c.max);
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
}

TEST(Random, UnitValueMeanIsAHalf) {
    Random::InitState(5);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

TEST(Random, ShapesStayInsideAndCoverEveryDirection) {
    Random::InitState(2024);
    constexpr int kDraws = 4000;
    // Component sums per shape: a generator that favours one side pulls a mean away from zero,
    // which the length checks alone would not show.
    double sphere[3] = {}, circle[2] = {}, surface[3] = {};
    int sphereOutsideHalf = 0;
    for (int i = 0; i < kDraws; ++i) {
        engine::Vector3 p = Random::insideUnitSphere();
        float m = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        ASSERT_LE(m, 1.0f);
        sphereOutsideHalf += m > 0.5f;
        sphere[0] += p.x, sphere[1] += p.y, sphere[2] += p.z;

        engine::Vector3 s = Random::onUnitSphere();
        ASSERT_NEAR(std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z), 1.0f, 1e-5f);
        surface[0] += s.x, surface[1] += s.y, surface[2] += s.z;

        engine::Vector2 c = Random::insideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
        circle[0] += c.x, circle[1] += c.y;

        engine::Quaternion q = Random::rotation();
        ASSERT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    }
    for (double sum : sphere)
        EXPECT_NEAR(sum / kDraws, 0.0, 0.05);
    for (double sum : surface)
        EXPECT_NEAR(sum / kDraws, 0.0, 0.05);
    for (double sum : circle)
        EXPECT_NEAR(sum / kDraws, 0.0, 0.05);
    // Uniform in volume: 7/8 of the points lie outside half the radius.
    EXPECT_NEAR(sphereOutsideHalf / double(kDraws), 0.875, 0.03);
}
