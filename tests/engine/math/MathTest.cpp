/*
 * Checks the math value types against numbers worked out by hand and against identities such as a
 * matrix times its inverse. Many tests build a table of cases whose results are computed as the
 * table is filled, then walk it and compare, with a label or the input in the failure message. The
 * Expect helpers compare vectors and matrices element by element, and rotations by the angle
 * between them. Tests share nothing but a constant table of transforms, so they can run in any
 * order.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
// Readable failure messages; internal linkage so other test files may print their own way.
static void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
} // namespace engine

using engine::Bounds;
using engine::Color;
using engine::Color32;
using engine::Mathf;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// Compares each component by itself instead of using ==, which is approximate for Vector3. A
// tolerance of 0 is allowed and asks for equal components.
void ExpectVectorNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Measures the angle between the two, so q and -q count as the same rotation although all their
// components differ. The limit is exclusive: 0 would never pass.
void ExpectSameRotation(Quaternion actual, Quaternion expected, float maxDegrees, const std::string& what) {
    EXPECT_LT(Quaternion::Angle(actual, expected), maxDegrees) << what;
}

// The index runs down the columns, so a failure at element 4 means row 0 of column 1.
void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance, const std::string& what) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " element " << i;
}

// Prints six decimals, enough to tell the smallest angle in the tables, -0.0001, from zero.
std::string Describe(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

} // namespace

// ---- Mathf ----

TEST(Mathf, ScalarHelpersFollowEngineEdgeRules) {
    // The calls are made while the table is being filled, so each row holds a finished result and
    // the loop below only compares.
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    // Repeat(-1, 3) adds one length of 3 and gives 2. PingPong with length 2 has a cycle of 4: 3
    // lies one past the turn and gives 1, and -1 is the same place as 3. Angles are not wrapped
    // afterwards: LerpAngle from 350 to 10 gives 350 + 20 * 0.5 = 360, not 0. InverseLerp(4, 2, 5)
    // is (5 - 4) / (2 - 4) = -0.5, clamped to 0. SmoothStep at a quarter is 0.1875 - 0.03125 =
    // 0.15625, times 10.
    const Case cases[] = {
        {"Repeat wraps a negative into range", Mathf::Repeat(-1.0f, 3.0f), 2.0f},
        {"Repeat of a whole multiple is 0", Mathf::Repeat(7.5f, 2.5f), 0.0f},
        {"Repeat of a negative fraction", Mathf::Repeat(-0.25f, 1.0f), 0.75f},
        {"PingPong on the way back", Mathf::PingPong(3.0f, 2.0f), 1.0f},
        {"PingPong of the second cycle", Mathf::PingPong(5.0f, 2.0f), 1.0f},
        {"PingPong of a negative", Mathf::PingPong(-1.0f, 2.0f), 1.0f},
        {"PingPong at the turn", Mathf::PingPong(2.0f, 2.0f), 2.0f},
        {"DeltaAngle across many turns", Mathf::DeltaAngle(1080.0f, 90.0f), 90.0f},
        {"DeltaAngle backwards through 0", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"DeltaAngle forwards through 0", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle of a half turn is +180", Mathf::DeltaAngle(0.0f, -180.0f), 180.0f},
        {"LerpAngle takes the short way", Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
        {"LerpAngle clamps t", Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f},
        {"MoveTowards steps by the limit", Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
        {"MoveTowards does not overshoot", Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f},
        {"MoveTowards downwards", Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f},
        {"MoveTowardsAngle through 360", Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f},
        {"MoveTowardsAngle arrives", Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f},
        {"InverseLerp midway", Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f},
        {"InverseLerp of an empty range is 0", Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f},
        {"InverseLerp clamps", Mathf::InverseLerp(4.0f, 2.0f, 5.0f), 0.0f},
        {"Lerp clamps t", Mathf::Lerp(1.0f, 3.0f, 1.5f), 3.0f},
        {"LerpUnclamped extrapolates", Mathf::LerpUnclamped(1.0f, 3.0f, 1.5f), 4.0f},
        {"SmoothStep midpoint", Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f},
        {"SmoothStep quarter: 3/16 - 2/64", Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f},
        {"Sign of 0 is 1", Mathf::Sign(0.0f), 1.0f},
        {"Sign of a negative", Mathf::Sign(-2.0f), -1.0f},
        {"Round half to even down", Mathf::Round(2.5f), 2.0f},
        {"Round half to even up", Mathf::Round(3.5f), 4.0f},
        {"Round negative half to even", Mathf::Round(-2.5f), -2.0f},
        {"Round below half", Mathf::Round(2.49f), 2.0f},
        {"Round above half", Mathf::Round(2.51f), 3.0f},
        {"Clamp above", Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f},
        {"Clamp01 below", Mathf::Clamp01(-1.0f), 0.0f},
        {"Gamma 1 stays 1", Mathf::GammaToLinearSpace(1.0f), 1.0f},
        {"Gamma mid grey to linear", Mathf::GammaToLinearSpace(0.5f), 0.214041f},
        {"Linear mid to gamma", Mathf::LinearToGammaSpace(0.214041f), 0.5f},
        {"Gamma toe is linear", Mathf::GammaToLinearSpace(0.02f), 0.02f / 12.92f},
    };
    // Near 360 neighbouring floats are about 3e-5 apart, so for that row this tolerance asks for
    // the exact value.
    for (const Case& c : cases)
        EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.what;
}

TEST(Mathf, IntegerHelpersFollowEngineEdgeRules) {
    struct Case {
        const char* what;
        int32_t actual;
        int32_t expected;
    };
    // Halves go to the even neighbour. What int32_t can't hold goes to the nearest limit, and NaN
    // to 0. The power of two after 2^30 + 1 would be 2^31, which does not fit, and the result is
    // 0. ClosestPowerOfTwo(5) is 4, at distance 1 against 3, while 6 is 2 away from both 4 and 8
    // and goes up.
    const Case cases[] = {
        {"RoundToInt 0.5 goes to even 0", Mathf::RoundToInt(0.5f), 0},
        {"RoundToInt 1.5 goes to even 2", Mathf::RoundToInt(1.5f), 2},
        {"RoundToInt -1.5 goes to even -2", Mathf::RoundToInt(-1.5f), -2},
        {"FloorToInt of a negative", Mathf::FloorToInt(-0.5f), -1},
        {"CeilToInt of a negative", Mathf::CeilToInt(-0.5f), 0},
        {"RoundToInt of NaN saturates to 0", Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0},
        {"RoundToInt of a huge value saturates", Mathf::RoundToInt(1e20f), std::numeric_limits<int32_t>::max()},
        {"FloorToInt of minus infinity saturates", Mathf::FloorToInt(Mathf::NegativeInfinity),
         std::numeric_limits<int32_t>::min()},
        {"NextPowerOfTwo of 0", Mathf::NextPowerOfTwo(0), 1},
        {"NextPowerOfTwo of 1", Mathf::NextPowerOfTwo(1), 1},
        {"NextPowerOfTwo rounds up", Mathf::NextPowerOfTwo(5), 8},
        {"NextPowerOfTwo of a power", Mathf::NextPowerOfTwo(8), 8},
        {"NextPowerOfTwo of the largest power", Mathf::NextPowerOfTwo(1 << 30), 1 << 30},
        {"NextPowerOfTwo beyond int32_t", Mathf::NextPowerOfTwo((1 << 30) + 1), 0},
        {"ClosestPowerOfTwo down", Mathf::ClosestPowerOfTwo(5), 4},
        {"ClosestPowerOfTwo tie goes up", Mathf::ClosestPowerOfTwo(6), 8},
        {"ClosestPowerOfTwo up", Mathf::ClosestPowerOfTwo(7), 8},
        {"ClosestPowerOfTwo of 3", Mathf::ClosestPowerOfTwo(3), 4},
        {"Clamp int", Mathf::Clamp(7, 0, 5), 5},
        {"Abs int", Mathf::Abs(-4), 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;

    struct PowerCase {
        int32_t value;
        bool expected;
    };
    // 0 is the case to watch: the common test v & (v - 1) == 0 holds for it, yet it is no power of
    // two.
    for (PowerCase c : {PowerCase{0, false}, {1, true}, {64, true}, {65, false}, {-8, false}, {1 << 30, true}})
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.expected) << c.value;
}

TEST(Mathf, ApproximatelyIsRelativeToTheLargerOperand) {
    struct Case {
        float a;
        float b;
        bool expected;
    };
    // The permitted difference grows with the operands: at 1e6 a gap of 0.5 passes and 2 does not,
    // while at 1 even 0.00001 is too much. Next to 0 a purely relative limit would shrink to
    // nothing, so accepting 1e-44 needs a small absolute limit as well.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false}, {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false}, {0.0f, 0.0f, true},      {0.0f, 1e-44f, true},
        {0.0f, 1e-6f, false},       {-1.0f, 1.0f, false},    {-3.0f, -3.0f - 1e-6f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
    struct Case {
        float from;
        float to;
        float smoothTime;
        float maxSpeed;
    };
    // The last row is the one with a finite speed limit: 10 units at 4 per second take at least
    // 2.5 s, well within the 10 s simulated.
    const Case cases[] = {
        {0.0f, 10.0f, 0.3f, Mathf::Infinity}, {5.0f, -5.0f, 0.1f, Mathf::Infinity}, {0.0f, 10.0f, 0.3f, 4.0f}};
    const float dt = 1.0f / 60.0f;
    for (const Case& c : cases) {
        float value = c.from;
        // State of the damping, updated by each call through the reference. It must be kept from
        // frame to frame and start at 0 for each case.
        float velocity = 0.0f;
        float previous = value;
        for (int frame = 0; frame < 600; ++frame) {
            value = Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, c.maxSpeed, dt);
            // Moves monotonically towards the target and never past it.
            EXPECT_LE(std::fabs(c.to - value), std::fabs(c.to - previous) + 1e-6f) << frame;
            // The distance left and the whole way must have the same sign. On the way from 0 to 10
            // a value of 10.1 would give -0.1 * 10 = -1 and fail.
            EXPECT_GE((c.to - value) * (c.to - c.from), 0.0f) << frame;
            // With an infinite speed the limit is infinite too, so this only bites in the last
            // case, where a frame may move about 0.067. The factor leaves room for rounding.
            EXPECT_LE(std::fabs(value - previous), c.maxSpeed * dt * 1.001f) << frame;
            previous = value;
        }
        EXPECT_NEAR(value, c.to, 1e-3f);
        EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    }
}

TEST(Mathf, SmoothDampWithZeroDeltaTimeKeepsAFiniteVelocity) {
    float velocity = 0.0f;
    // Already at the target with no time passing: a velocity taken as distance over time would be
    // 0 / 0. That NaN would then be fed into each later call through the reference.
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.2f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_TRUE(std::isfinite(velocity));
    velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 3.0f, velocity, 0.2f, Mathf::Infinity, 0.0f), 1.0f);
    // With some way still to go, a step of no time must leave both the value and the velocity as
    // they were.
    EXPECT_EQ(velocity, 2.0f);
}

TEST(Mathf, SmoothDampAngleTurnsTheShortWay) {
    float angle = 350.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        float next = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        // Going the long way, down from 350 to 10, would make the angle fall and fail in the first
        // frames.
        EXPECT_GE(next, angle) << frame;
        angle = next;
    }
    // The result is not wrapped: the target 10 is reached as 350 + 20 = 370.
    EXPECT_NEAR(angle, 370.0f, 1e-2f);
}

TEST(Mathf, PerlinNoiseIsSmoothBoundedAndVaried) {
    // Start at the opposite ends of the range, so that the first sample replaces both.
    float minValue = 1.0f, maxValue = 0.0f;
    for (int i = 0; i < 40; ++i) {
        for (int j = 0; j < 40; ++j) {
            // Uneven steps put the samples at many different places between whole numbers. x runs
            // from -3 to about 3.75 and so covers negative input as well.
            float x = i * 0.173f - 3.0f, y = j * 0.219f + 11.0f;
            float n = Mathf::PerlinNoise(x, y);
            // Stops the test at the first value out of range, where an EXPECT could repeat the
            // failure for up to 1600 samples.
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            // Allows a slope of up to about 10, so a jump between neighbouring cells shows up
            // while ordinary change passes.
            EXPECT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 0.01f) << "continuous at " << x << ", " << y;
            EXPECT_EQ(Mathf::PerlinNoise(x, y), n) << "deterministic";
            minValue = Mathf::Min(minValue, n);
            maxValue = Mathf::Max(maxValue, n);
        }
    }
    // Guards against a function that meets the checks above by returning nearly the same value
    // everywhere.
    EXPECT_GT(maxValue - minValue, 0.4f);
    // Gradient noise is zero where both coordinates are whole numbers, and zero lies at 0.5 in the
    // range 0 to 1.
    for (float lattice : {0.0f, 3.0f, -7.0f, 255.0f, 256.0f})
        EXPECT_FLOAT_EQ(Mathf::PerlinNoise(lattice, lattice), 0.5f) << lattice;
    EXPECT_EQ(Mathf::PerlinNoise(Mathf::Infinity, 1.0f), 0.5f);
    // So far out only the range is checked: 0.5 give or take 0.5 is 0 to 1, and a NaN would fail.
    EXPECT_NEAR(Mathf::PerlinNoise(1e9f, -1e9f), 0.5f, 0.5f);
}

// ---- Vectors ----

TEST(Vector3, FollowsTheLeftHandedYUpZForwardFrame) {
    ExpectVectorNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward(), 0, "right x up");
    ExpectVectorNear(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right(), 0, "up x forward");
    // Fixes the sign: about the up axis, turning from forward to the right is positive and to the
    // left negative.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f);
}

TEST(Vector3, OperationsGiveHandValues) {
    struct Case {
        const char* what;
        Vector3 actual;
        Vector3 expected;
    };
    // Project does not need a unit axis: (2, 3, 4) on (0, 2, 0) is 6 / 4 of that axis, so (0, 3,
    // 0). A zero axis gives zero instead of a division by zero, and so does normalizing a vector
    // too short to have a usable direction. ClampMagnitude halves (3, 4, 0), since its length of 5
    // has to become 2.5. Slerp treats direction and length apart: halfway between lengths 2 and 4
    // is 3, at 45 degrees, so 3 / sqrt(2) on both axes.
    const Case cases[] = {
        {"sum and scalar", Vector3{1, 2, 3} + 2.0f * Vector3{1, 0, -1}, {3, 2, 1}},
        {"difference and divide", (Vector3{4, 2, 0} - Vector3{0, 2, 4}) / 2.0f, {2, 0, -2}},
        {"negate", -Vector3{1, -2, 3}, {-1, 2, -3}},
        {"Scale is component-wise", Vector3::Scale({1, 2, 3}, {4, 5, 6}), {4, 10, 18}},
        {"normalized", Vector3{3, 4, 0}.normalized(), {0.6f, 0.8f, 0}},
        {"normalized of a tiny vector is zero", Vector3{1e-6f, 0, 0}.normalized(), {0, 0, 0}},
        {"Project onto an axis", Vector3::Project({2, 3, 4}, {0, 2, 0}), {0, 3, 0}},
        {"Project onto zero", Vector3::Project({2, 3, 4}, {0, 0, 0}), {0, 0, 0}},
        {"ProjectOnPlane", Vector3::ProjectOnPlane({2, 3, 4}, Vector3::up()), {2, 0, 4}},
        {"Reflect off the floor", Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}},
        {"MoveTowards steps", Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}},
        {"MoveTowards does not overshoot", Vector3::MoveTowards({9, 0, 0}, {10, 0, 0}, 3), {10, 0, 0}},
        {"ClampMagnitude shortens", Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}},
        {"ClampMagnitude keeps short", Vector3::ClampMagnitude({3, 4, 0}, 6), {3, 4, 0}},
        {"Lerp clamps", Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2), {2, 4, 6}},
        {"LerpUnclamped extrapolates", Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, -0.5f), {-1, -2, -3}},
        {"Min", Vector3::Min({1, 5, 3}, {4, 2, 6}), {1, 2, 3}},
        {"Max", Vector3::Max({1, 5, 3}, {4, 2, 6}), {4, 5, 6}},
        {"Slerp turns and lerps length",
         Vector3::Slerp(Vector3::right() * 2, Vector3::forward() * 4, 0.5f),
         {3 / std::sqrt(2.0f), 0, 3 / std::sqrt(2.0f)}},
        {"Slerp clamps t", Vector3::Slerp(Vector3::right(), Vector3::up(), 3), {0, 1, 0}},
    };
    for (const Case& c : cases)
        ExpectVectorNear(c.actual, c.expected, 1e-5f, c.what);

    EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45.0f);
    // A zero vector has no direction, and the angle is defined as 0 instead of becoming NaN.
    EXPECT_EQ(Vector3::Angle({0, 0, 0}, {1, 1, 0}), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32.0f);
}

TEST(Vector3, SlerpBetweenOppositeDirectionsStaysOnTheSphere) {
    // Between opposite directions no single arc is the shortest, so the test leaves open which way
    // the turn goes. It asks for unit length and a right angle to the start; a straight blend
    // would pass through zero.
    Vector3 mid = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    EXPECT_NEAR(mid.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(mid, Vector3::right()), 0.0f, 1e-5f);
}

TEST(Vector3, EqualityIsApproximate) {
    // The tolerance lies between the two differences used here: about 0.000001 still counts as
    // equal, 0.0001 does not.
    EXPECT_TRUE((Vector3{1, 2, 3} == Vector3{1, 2, 3.000001f}));
    EXPECT_FALSE((Vector3{1, 2, 3} == Vector3{1, 2, 3.0001f}));
    EXPECT_TRUE((Vector3{1, 2, 3} != Vector3{1, 2, 3.0001f}));
}

TEST(Vector3, IndexingReachesEachComponentAndRejectsOthers) {
    Vector3 v{1, 2, 3};
    // Writes through the index, so the operator has to return a reference to the component and not
    // a copy.
    v[1] = 5;
    EXPECT_EQ(v.y, 5.0f);
    EXPECT_EQ(v[2], 3.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(v[-1], std::out_of_range);
}

TEST(Vector3, SmoothDampReachesTargetAndRespectsMaxSpeed) {
    Vector3 position{0, 0, 0};
    Vector3 velocity{};
    const Vector3 target{3, 4, 0};
    const float dt = 1.0f / 30.0f;
    for (int frame = 0; frame < 300; ++frame) {
        Vector3 next = Vector3::SmoothDamp(position, target, velocity, 0.25f, 10.0f, dt);
        // The limit holds for the length of the step, here a third of a unit, and not for each
        // axis. Limiting x and y separately would let a diagonal step be longer.
        EXPECT_LE(Vector3::Distance(next, position), 10.0f * dt * 1.001f) << frame;
        // The distance left may not grow, apart from rounding, which also rules out swinging back
        // after passing the target.
        EXPECT_LE(Vector3::Distance(next, target), Vector3::Distance(position, target) + 1e-6f) << frame;
        position = next;
    }
    ExpectVectorNear(position, target, 1e-3f, "settled");
}

TEST(Vector2, ConvertsToAndFromVector3AndVector4) {
    // These conversions are implicit, so vectors of different sizes can be assigned to each other
    // and the extra components vanish without a cast.
    Vector3 fromTwo = Vector2{1, 2};
    ExpectVectorNear(fromTwo, {1, 2, 0}, 0, "z is zero");
    Vector2 fromThree = Vector3{1, 2, 3};
    EXPECT_EQ(fromThree.x, 1.0f);
    EXPECT_EQ(fromThree.y, 2.0f);
    Vector4 fromVector3 = Vector3{1, 2, 3};
    EXPECT_EQ(fromVector3.w, 0.0f);
    EXPECT_EQ(fromVector3.z, 3.0f);
    // w is simply left out and not divided by: the result is (1, 2, 3), not (0.25, 0.5, 0.75).
    Vector3 fromFour = Vector4{1, 2, 3, 4};
    ExpectVectorNear(fromFour, {1, 2, 3}, 0, "w is dropped");
}

TEST(Vector2, AnglesAndHelpersGiveHandValues) {
    // In two dimensions the sign is positive for the turn from +x to +y, the same turn that
    // Perpendicular makes below.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {-1, 0}), 180.0f);
    EXPECT_TRUE((Vector2::Perpendicular({1, 0}) == Vector2{0, 1}));
    EXPECT_TRUE((Vector2::Reflect({1, -1}, {0, 1}) == Vector2{1, 1}));
    // The step of 5 is longer than the distance of 1, so the result is the target itself.
    EXPECT_TRUE((Vector2::MoveTowards({0, 0}, {0, 1}, 5) == Vector2{0, 1}));
    EXPECT_FLOAT_EQ((Vector2{3, 4}.magnitude()), 5.0f);
    EXPECT_THROW(Vector2{}[2], std::out_of_range);
}

TEST(Vector4, NormalizesAndProjects) {
    Vector4 v{2, 0, 0, 0};
    v.Normalize();
    EXPECT_TRUE((v == Vector4{1, 0, 0, 0}));
    // The dot product is 8 and the squared length of the axis 4, so the result is twice the axis:
    // (0, 0, 0, 4).
    EXPECT_TRUE((Vector4::Project({1, 2, 3, 4}, {0, 0, 0, 2}) == Vector4{0, 0, 0, 4}));
    EXPECT_FLOAT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10.0f);
    EXPECT_TRUE((Vector4::Lerp({0, 0, 0, 0}, {4, 4, 4, 4}, 0.25f) == Vector4::one()));
}

// ---- Quaternion ----

TEST(Quaternion, RotatesBasisVectorsLikeTheEngine) {
    struct Case {
        const char* what;
        Quaternion rotation;
        Vector3 input;
        Vector3 expected;
    };
    // The three rows on order tell z, x, y apart from the reverse. With roll before pitch, right
    // goes to up and then to forward; with pitch first it would stay right and end at up. With
    // pitch before yaw, forward goes down and stays there; with yaw first it would end at right.
    // With roll before yaw, up goes to left and then to forward; with yaw first it would end at
    // left.
    const Case cases[] = {
        {"yaw 90 turns forward to right", Quaternion::Euler(0, 90, 0), Vector3::forward(), Vector3::right()},
        {"yaw 90 turns right to back", Quaternion::Euler(0, 90, 0), Vector3::right(), Vector3::back()},
        {"pitch 90 turns forward to down", Quaternion::Euler(90, 0, 0), Vector3::forward(), Vector3::down()},
        {"pitch 90 turns up to forward", Quaternion::Euler(90, 0, 0), Vector3::up(), Vector3::forward()},
        {"roll 90 turns up to left", Quaternion::Euler(0, 0, 90), Vector3::up(), Vector3::left()},
        {"roll 90 turns right to up", Quaternion::Euler(0, 0, 90), Vector3::right(), Vector3::up()},
        {"half turn about up", Quaternion::AngleAxis(180, Vector3::up()), Vector3::forward(), Vector3::back()},
        {"z before x: right -> up -> forward", Quaternion::Euler(90, 0, 90), Vector3::right(), Vector3::forward()},
        {"x before y: forward -> down stays down", Quaternion::Euler(90, 90, 0), Vector3::forward(), Vector3::down()},
        {"z before y: up -> left -> forward", Quaternion::Euler(0, 90, 90), Vector3::up(), Vector3::forward()},
        {"identity", Quaternion::identity(), Vector3{1, 2, 3}, Vector3{1, 2, 3}},
        {"default is identity", Quaternion{}, Vector3{1, 2, 3}, Vector3{1, 2, 3}},
        {"rotation keeps length", Quaternion::AngleAxis(90, {1, 0, 0}), Vector3{0, 3, 0}, Vector3{0, 0, 3}},
    };
    for (const Case& c : cases)
        ExpectVectorNear(c.rotation * c.input, c.expected, 1e-5f, c.what);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Includes negative angles, a pitch of 90 and more than two full turns (721), since the input
    // need not be in any range.
    const Vector3 angles[] = {{30, 40, 50}, {-80, 10, 170}, {90, 45, -45}, {0, 0, 0}, {359, 1, 721}};
    for (Vector3 e : angles) {
        // In a product of rotations the one on the right acts first, so this reads backwards: z,
        // then x, then y.
        Quaternion expected = Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                              Quaternion::AngleAxis(e.z, Vector3::forward());
        ExpectSameRotation(Quaternion::Euler(e), expected, 0.01f, Describe(e));
    }
}

TEST(Quaternion, EulerAnglesRoundTripToTheEngineRange) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // Negative angles come back plus 360: -30 as 330. A pitch of 100 has the same effect as 80
    // with yaw and roll turned by 180. At the poles the shared axis takes the difference or the
    // sum: for pitch 90, 30 - 20 = 10; for pitch -90, 30 + 20 = 50.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 40, 50}, {30, 40, 50}},
        {{10, 200, 300}, {10, 200, 300}},
        {{-30, -40, -50}, {330, 320, 310}},
        {{80, 10, 20}, {80, 10, 20}},
        {{100, 0, 0}, {80, 180, 180}}, // pitch past vertical flips yaw and roll
        {{0, 360, 0}, {0, 0, 0}},
        {{0, -0.0001f, 0}, {0, 359.9999f, 0}},
        // At the poles yaw and roll share one axis: all of it goes into y.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        {{270, 0, 45}, {270, 45, 0}},
    };
    for (const Case& c : cases) {
        Vector3 out = Quaternion::Euler(c.input).eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(out[axis], 0.0f) << Describe(c.input);
            // The upper end is exclusive: a full turn has to be reported as 0, never as 360.
            EXPECT_LT(out[axis], 360.0f) << Describe(c.input);
            // Compares around the circle, because 359.9999 and 0 are nearly the same angle
            // although their plain difference is almost 360.
            EXPECT_NEAR(Mathf::DeltaAngle(out[axis], c.expected[axis]), 0.0f, 2e-3f)
                << Describe(c.input) << " gave " << Describe(out) << " axis " << axis;
        }
    }
}

TEST(Quaternion, EulerAnglesDescribeTheSameRotationAcrossAGrid) {
    // Holds both poles, angles just short of them, where the conversion is least stable, and
    // pitches beyond the vertical.
    const float pitches[] = {-90, -89.9f, -60, -1, 0, 45, 89.9f, 90, 135, 180};
    const float others[] = {-180, -90, -13, 0, 37, 90, 179};
    for (float x : pitches)
        for (float y : others)
            for (float z : others) {
                Quaternion q = Quaternion::Euler(x, y, z);
                // Compares rotations and not angles, because different triples can describe the
                // same rotation and need not come back as they went in.
                ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q, 0.05f, Describe({x, y, z}));
            }
}

TEST(Quaternion, LookRotationAimsForwardAndKeepsUpInPlane) {
    struct Case {
        const char* what;
        Vector3 forward;
        Vector3 up;
        Vector3 expectedForward;
        Vector3 expectedUp;
    };
    // Component of a unit vector halfway between two axes, about 0.7071.
    const float h = 1.0f / std::sqrt(2.0f);
    // The up vector is a hint: its part along forward is removed and the rest is brought to unit
    // length. For forward (h, h, 0), up (0, 1, 0) loses (0.5, 0.5, 0), which leaves (-0.5, 0.5, 0)
    // and so (-h, h, 0). In the last row (0, 1, 1) loses its z and becomes (0, 1, 0).
    const Case cases[] = {
        {"look right", Vector3::right(), Vector3::up(), Vector3::right(), Vector3::up()},
        {"look back", Vector3::back(), Vector3::up(), Vector3::back(), Vector3::up()},
        {"roll by up", Vector3::forward(), Vector3::right(), Vector3::forward(), Vector3::right()},
        {"diagonal tilts up", {1, 1, 0}, Vector3::up(), {h, h, 0}, {-h, h, 0}},
        {"unnormalized input", {0, 0, 5}, {0, 3, 0}, Vector3::forward(), Vector3::up()},
        {"up leaning forward is made square", Vector3::forward(), {0, 1, 1}, Vector3::forward(), Vector3::up()},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectVectorNear(q * Vector3::forward(), c.expectedForward, 1e-5f, c.what);
        ExpectVectorNear(q * Vector3::up(), c.expectedUp, 1e-5f, c.what);
    }
    // There is nothing to aim at, so the result is the identity and not a quaternion full of NaN.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Up parallel to forward cannot fix the roll, but forward must still be met.
    ExpectVectorNear(Quaternion::LookRotation(Vector3::down()) * Vector3::forward(), Vector3::down(), 1e-5f,
                     "looking straight down");
}

TEST(Quaternion, FromToRotationMapsOneDirectionOntoAnother) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // Opposite and equal directions have a zero cross product and so no axis that follows from it.
    // Three rows are opposite pairs and one is a pair of equals. The lengths differ on purpose:
    // only the directions may count.
    const Case cases[] = {{Vector3::right(), Vector3::up()},   {Vector3::forward(), Vector3::back()},
                          {Vector3::right(), Vector3::left()}, {{1, 2, 3}, {1, 2, 3}},
                          {{1, 2, 3}, {-3, 0.5f, 2}},          {{0, 0, 2}, {0, 0, -7}}};
    for (const Case& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectVectorNear(q * c.from.normalized(), c.to.normalized(), 1e-5f, Describe(c.from) + "->" + Describe(c.to));
        // The dot product of a quaternion with itself is its squared length, so this checks that
        // the result is a unit quaternion also in the cases without a natural axis.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(Quaternion, InverseUndoesTheRotation) {
    Quaternion q = Quaternion::Euler(12, -70, 33);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity(), 0.01f, "q * q^-1");
    ExpectVectorNear(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3}, 1e-5f, "round trip");
}

TEST(Quaternion, InterpolationTakesTheShortArc) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
    // The same rotation as b with all signs turned. Blending towards it without correcting the
    // sign would go the long way round, and halfway would be 135 degrees in the other direction
    // instead of 45.
    Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    const Quaternion quarter = Quaternion::AngleAxis(45, Vector3::up());
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), quarter, 0.01f, "Slerp midway");
    ExpectSameRotation(Quaternion::Slerp(a, negatedB, 0.5f), quarter, 0.01f, "Slerp to the negated twin");
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b, 0.01f, "Slerp clamps t");
    // Without the clamp, t = 2 goes on turning at the same rate: twice 90 degrees.
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::AngleAxis(180, Vector3::up()), 0.01f,
                       "SlerpUnclamped extrapolates");
    // Lerp in general turns at an uneven rate, but at the middle symmetry puts it on the same
    // rotation as Slerp.
    ExpectSameRotation(Quaternion::Lerp(a, negatedB, 0.5f), quarter, 0.01f, "Lerp midway");
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::AngleAxis(30, Vector3::up()), 0.01f,
                       "RotateTowards steps");
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 200), b, 0.01f, "RotateTowards arrives");
    EXPECT_NEAR(Quaternion::Angle(Quaternion::AngleAxis(30, Vector3::up()), Quaternion::AngleAxis(-30, Vector3::up())),
                60.0f, 1e-3f);
    // The dot product of these two is about -1, so its sign has to be ignored to arrive at 0
    // rather than a full turn.
    EXPECT_EQ(Quaternion::Angle(b, negatedB), 0.0f);
}

TEST(Quaternion, ToAngleAxisInvertsAngleAxis) {
    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(73, {1, 2, 3}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 73.0f, 1e-3f);
    // The axis comes back with unit length, whatever length was passed in.
    ExpectVectorNear(axis, Vector3{1, 2, 3}.normalized(), 1e-5f, "axis");
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // A rotation by 0 has no axis of its own; callers still receive a unit vector, the x axis.
    ExpectVectorNear(axis, Vector3::right(), 0, "identity axis");
}

TEST(Quaternion, NormalizeAndEquality) {
    Quaternion q{0, 2, 0, 0};
    q.Normalize();
    EXPECT_EQ(q, (Quaternion{0, 1, 0, 0}));
    // A zero quaternion can't be brought to unit length and becomes the identity.
    EXPECT_EQ((Quaternion{0, 0, 0, 0}).normalized(), Quaternion::identity());
    // Equality has a tolerance: the dot product for 0.1 degrees is only about 4e-7 below 1, for 1
    // degree about 4e-5. Small turns therefore compare equal, also in the other checks that use ==
    // on quaternions.
    EXPECT_EQ(Quaternion::AngleAxis(0.1f, Vector3::up()), Quaternion::identity());
    EXPECT_NE(Quaternion::AngleAxis(1.0f, Vector3::up()), Quaternion::identity());
    // An axis without direction gives no rotation at all, whatever the angle.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

// ---- Matrix4x4 ----

namespace {

// Ingredients of one transform, from which each matrix test builds its own matrix to compare with.
struct TrsCase {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// From simple to awkward: the identity, an ordinary transform, a pitch at the pole with very
// uneven scale, and a mirrored one with a negative x scale. A test that walks this table has to
// cope with the mirrored row.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, Quaternion::identity(), {1, 1, 1}},
    {{1, 2, 3}, Quaternion::Euler(30, 40, 50), {2, 3, 4}},
    {{-5, 0.5f, 100}, Quaternion::Euler(-90, 10, 0), {0.01f, 1, 5}},
    {{7, -3, 2}, Quaternion::Euler(170, -60, 15), {-1, 2, 1}},
};

} // namespace

TEST(Matrix4x4, TrsTimesItsInverseIsIdentity) {
    for (const TrsCase& c : kTrsCases) {
        Matrix4x4 m = Matrix4x4::TRS(c.position, c.rotation, c.scale);
        // Checked on both sides. The tolerance is wider than elsewhere because a scale of 0.01
        // puts factors of 100 into the inverse, next to a position of 100, and that enlarges
        // rounding errors.
        ExpectMatrixNear(m * m.inverse(), Matrix4x4::identity(), 1e-4f, Describe(c.position));
        ExpectMatrixNear(m.inverse() * m, Matrix4x4::identity(), 1e-4f, Describe(c.position));
    }
}

TEST(Matrix4x4, TrsMatchesScaleThenRotateThenTranslate) {
    // The origin shows the translation alone, the unit point a single column of the matrix, and
    // the last one mixes all the axes.
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 3}};
    for (const TrsCase& c : kTrsCases) {
        Matrix4x4 m = Matrix4x4::TRS(c.position, c.rotation, c.scale);
        ExpectMatrixNear(m,
                         Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(c.rotation) * Matrix4x4::Scale(c.scale),
                         1e-5f, "TRS vs product");
        for (Vector3 p : points) {
            // Computes the result without any matrix, so an error shared by TRS and the matrix
            // product can't hide.
            Vector3 expected = c.position + c.rotation * Vector3::Scale(c.scale, p);
            ExpectVectorNear(m.MultiplyPoint3x4(p), expected, 1e-4f, "MultiplyPoint3x4 " + Describe(p));
            // Agrees with the 3x4 version because the last row of a TRS matrix is 0, 0, 0, 1: the
            // w it divides by is 1.
            ExpectVectorNear(m.MultiplyPoint(p), expected, 1e-4f, "MultiplyPoint " + Describe(p));
            // Directions are not moved: the expected value leaves out the position, and the zero
            // vector stays zero.
            ExpectVectorNear(m.MultiplyVector(p), c.rotation * Vector3::Scale(c.scale, p), 1e-4f,
                             "MultiplyVector " + Describe(p));
        }
    }
}

TEST(Matrix4x4, DecomposesIntoScaleAndRotation) {
    for (const TrsCase& c : kTrsCases) {
        Matrix4x4 m = Matrix4x4::TRS(c.position, c.rotation, c.scale);
        Vector3 scale = m.lossyScale();
        // Holds for the mirrored row too: whatever way the flip is split between scale and
        // rotation, together they must give the same matrix.
        ExpectMatrixNear(Matrix4x4::TRS(c.position, m.rotation(), scale), m, 1e-4f, "rebuilt " + Describe(c.scale));
        // A mirror on one axis equals a mirror on another plus a turn, so the matrix doesn't tell
        // which scale was negative. The single parts are therefore compared only where all scales
        // are positive.
        if (c.scale.x > 0 && c.scale.y > 0 && c.scale.z > 0) {
            ExpectVectorNear(scale, c.scale, 1e-5f, "lossyScale");
            ExpectSameRotation(m.rotation(), c.rotation, 0.05f, "rotation");
        }
    }
    EXPECT_LT(Matrix4x4::Scale({-1, 1, 1}).lossyScale().x, 0.0f);
}

TEST(Matrix4x4, ElementAccessRowsColumnsAndTranspose) {
    Matrix4x4 m = Matrix4x4::zero();
    // Each element holds its own index, so a wrong position shows directly in the value read.
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<float>(i);
    // Column-major: element 4 is row 0 of column 1.
    EXPECT_EQ(m.m01, 4.0f);
    // Row 2 of column 3 is element 2 + 3 * 4 = 14.
    EXPECT_EQ(m(2, 3), 14.0f);
    EXPECT_EQ(m.GetColumn(1), (Vector4{4, 5, 6, 7}));
    EXPECT_EQ(m.GetRow(1), (Vector4{1, 5, 9, 13}));
    EXPECT_EQ(m.transpose().GetRow(1), m.GetColumn(1));
    m.SetColumn(0, {9, 8, 7, 6});
    // Row 3 of column 0 takes the last of the four values. It has to be read here, because SetRow
    // below overwrites it.
    EXPECT_EQ(m.m30, 6.0f);
    m.SetRow(3, {1, 1, 1, 1});
    EXPECT_EQ(m.m33, 1.0f);
    EXPECT_THROW(m[16], std::out_of_range);
    EXPECT_THROW(m(0, 4), std::out_of_range);
    EXPECT_THROW(m.GetColumn(-1), std::out_of_range);
    // A default matrix is the identity and not zero, so an unset transform changes nothing.
    EXPECT_EQ(Matrix4x4{}, Matrix4x4::identity());
}

TEST(Matrix4x4, SingularMatrixInvertsToZero) {
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    // A y scale of 0 flattens space into a plane, which can't be undone. The inverse is then the
    // zero matrix, and callers can tell the case by that or by the determinant.
    EXPECT_EQ(flat.determinant(), 0.0f);
    EXPECT_EQ(flat.inverse(), Matrix4x4::zero());
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
}

TEST(Matrix4x4, ProjectionsMapTheViewVolumeToClipSpace) {
    // Camera looks down -z in view space; depth goes from -1 at near to +1 at far.
    Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    struct Case {
        const char* what;
        Vector3 view;
        Vector3 clip;
    };
    // The vertical angle of 90 degrees makes the half height equal to the distance, and the aspect
    // of 2 doubles it for the width. At distance 1 the corner is (2, 1), at 100 it is (200, 100).
    // Both land on 1 or -1 only because MultiplyPoint divides by w.
    const Case perspective[] = {
        {"near centre", {0, 0, -1}, {0, 0, -1}},
        {"far centre", {0, 0, -100}, {0, 0, 1}},
        {"near top right", {2, 1, -1}, {1, 1, -1}},
        {"far bottom left", {-200, -100, -100}, {-1, -1, 1}},
    };
    for (const Case& c : perspective)
        ExpectVectorNear(p.MultiplyPoint(c.view), c.clip, 1e-4f, c.what);

    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10);
    // Depth is linear here, so the middle between 0.5 and 10, which is 5.25, lands on 0. With the
    // perspective matrix the middle of the depth range would not.
    const Case ortho[] = {
        {"near bottom left", {-4, -2, -0.5f}, {-1, -1, -1}},
        {"far top right", {4, 2, -10}, {1, 1, 1}},
        {"middle", {0, 0, -5.25f}, {0, 0, 0}},
    };
    for (const Case& c : ortho)
        ExpectVectorNear(o.MultiplyPoint(c.view), c.clip, 1e-5f, c.what);
}

// ---- Color ----

TEST(Color, ConvertsToBytesWithRoundingAndClamping) {
    struct Case {
        float channel;
        uint8_t expected;
    };
    // A channel is multiplied by 255 and rounded: 0.498 gives 126.99 and so 127, 0.0019 gives 0.48
    // and so 0, 0.0021 gives 0.54 and so 1. Values outside 0 to 1 are clamped first, so they can't
    // wrap around in the byte.
    const Case cases[] = {{0.0f, 0},     {1.0f, 255}, {0.5f, 128}, // 127.5 rounds to the even 128
                          {0.498f, 127}, {1.2f, 255}, {-0.1f, 0},  {0.0019f, 0}, {0.0021f, 1}};
    for (const Case& c : cases) {
        Color32 b = Color{c.channel, c.channel, c.channel, c.channel};
        EXPECT_EQ(b.r, c.expected) << c.channel;
        EXPECT_EQ(b.a, c.expected) << c.channel;
    }
    // Goes through all 256 byte values, because the way to float and back must not lose a single
    // step; plain truncation could drop one when the product lands just below a whole number.
    for (int v = 0; v < 256; ++v) {
        Color32 original{static_cast<uint8_t>(v), static_cast<uint8_t>(255 - v), static_cast<uint8_t>(v / 2), 255};
        Color asFloat = original;
        EXPECT_NEAR(asFloat.r, v / 255.0f, 1e-7f);
        EXPECT_EQ(static_cast<Color32>(asFloat), original) << v;
    }
}

TEST(Color, Color32LerpTruncatesAndClamps) {
    Color32 black{0, 0, 0, 0};
    Color32 white{255, 255, 255, 255};
    // 127.5 is cut to 127 here, while the conversion from Color rounds the same value to 128. The
    // two must not be swapped.
    EXPECT_EQ(Color32::Lerp(black, white, 0.5f).r, 127);
    EXPECT_EQ(Color32::Lerp(black, white, 2.0f), white);
    // Even the unclamped version has to limit its result to a byte: -255 becomes 0.
    EXPECT_EQ(Color32::LerpUnclamped(black, white, -1.0f), black);
    // 255 - 255 * 0.25 = 191.25, cut to 191.
    EXPECT_EQ(Color32::LerpUnclamped(white, black, 0.25f).g, 191);
}

TEST(Color, HsvRoundTripsAndKnownHues) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of the full circle. For (0.2, 0.1, 0.4) blue is the largest and the spread
    // is 0.3: saturation 0.3 / 0.4 = 0.75, hue (4 + 0.1 / 0.3) / 6 = 0.7222. Gray has no spread,
    // so its hue is reported as 0.
    const Case cases[] = {
        {Color::red(), 0.0f, 1.0f, 1.0f},
        {Color::green(), 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::blue(), 2.0f / 3.0f, 1.0f, 1.0f},
        {Color::gray(), 0.0f, 0.0f, 0.5f},
        {{1.0f, 0.5f, 0.0f, 1.0f}, 1.0f / 12.0f, 1.0f, 1.0f},
        {{0.2f, 0.1f, 0.4f, 1.0f}, 0.7222222f, 0.75f, 0.4f},
        {Color::magenta(), 5.0f / 6.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
    }
    // The last argument permits a brightness above 1; with false the same input is clamped to
    // white.
    EXPECT_EQ(Color::HSVToRGB(0, 0, 2, true), (Color{2, 2, 2, 1}));
    EXPECT_EQ(Color::HSVToRGB(0, 0, 2, false), Color::white());
    // Hue 1 is a full circle and meets hue 0, so it must not fall outside the last sector.
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::red());
}

TEST(Color, DefaultsOperatorsAndGrayscale) {
    EXPECT_EQ(Color{}, Color::black());
    // Alpha is opaque when it is left out, which matters to callers who pass three values.
    EXPECT_EQ((Color{1, 0, 0}).a, 1.0f);
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::grey(), Color::gray());
    EXPECT_FLOAT_EQ(Color::white().grayscale(), 1.0f);
    // Brightness is weighted by channel, with 0.299 for red; a plain average would give a third.
    EXPECT_FLOAT_EQ(Color::red().grayscale(), 0.299f);
    EXPECT_EQ((Color::white() * Color{0.5f, 0.25f, 1, 0}), (Color{0.5f, 0.25f, 1, 0}));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    // Alpha is extrapolated like the other channels and is not held at 1.
    EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color::white(), 2.0f), (Color{2, 2, 2, 2}));
    EXPECT_THROW(Color{}[4], std::out_of_range);
}

// ---- Rect and Bounds ----

TEST(Rect, ContainsTakesMinEdgesInAndMaxEdgesOut) {
    Rect r{1, 2, 3, 4}; // x 1..4, y 2..6
    struct Case {
        Vector2 point;
        bool inside;
    };
    // With the far edges left out, rectangles side by side never both claim a point: (4, 3) would
    // belong to the neighbour starting at x = 4.
    const Case cases[] = {{{1, 2}, true},  {{2.5f, 4}, true},   {{4, 3}, false},
                          {{2, 6}, false}, {{0.99f, 3}, false}, {{3.99f, 5.99f}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    // The z of a Vector3 plays no part in the test.
    EXPECT_TRUE(r.Contains(Vector3{2, 3, 100}));
    EXPECT_TRUE((r.center() == Vector2{2.5f, 4}));
    // Takes the edges, whereas the constructor takes a corner and a size: 4 - 1 = 3 wide and 6 - 2
    // = 4 high.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), r);
}

TEST(Rect, OverlapsAndEdgeSetters) {
    Rect a{0, 0, 2, 2};
    EXPECT_TRUE(a.Overlaps({1, 1, 2, 2}));
    EXPECT_FALSE(a.Overlaps({2, 0, 1, 1})) << "touching edges do not overlap";
    Rect flipped{3, 3, -2, -2}; // covers 1..3
    // With a negative size the minimum edge lies beyond the maximum edge, and the plain test finds
    // no overlap. Passing true puts the edges in order first, and then 1..3 meets 0..2.
    EXPECT_FALSE(a.Overlaps(flipped));
    EXPECT_TRUE(a.Overlaps(flipped, true));

    Rect r{1, 1, 4, 4};
    // Moves one edge and leaves the opposite one in place: the right edge stays at 1 + 4 = 5, so
    // the width becomes 5 - 2 = 3.
    r.SetXMin(2);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.width, 3.0f);
    r.SetYMax(10);
    EXPECT_EQ(r.height, 9.0f);
    // Unlike the edge setters, this moves the whole rectangle and keeps its size.
    r.SetCenter({0, 0});
    EXPECT_TRUE((r.center() == Vector2{0, 0}));
    EXPECT_TRUE((r.size() == Vector2{3, 9}));
}

TEST(Bounds, EncapsulateGrowsJustEnough) {
    struct Case {
        const char* what;
        Bounds start;
        Vector3 point;
        Vector3 min;
        Vector3 max;
    };
    // Bounds are given by centre and full size, so size 2 around the origin reaches from -1 to 1.
    // Only the sides that the point lies beyond may move. A box of size 0 still counts as a point:
    // the last row keeps (5, 5, 5) inside.
    const Case cases[] = {
        {"point inside leaves it", Bounds({0, 0, 0}, {2, 2, 2}), {0.5f, 0, 0}, {-1, -1, -1}, {1, 1, 1}},
        {"point outside on one axis", Bounds({0, 0, 0}, {2, 2, 2}), {3, 0, 0}, {-1, -1, -1}, {3, 1, 1}},
        {"point outside on all axes", Bounds({0, 0, 0}, {2, 2, 2}), {-2, 4, -3}, {-2, -1, -3}, {1, 4, 1}},
        {"empty box at a point", Bounds({5, 5, 5}, {0, 0, 0}), {6, 4, 5}, {5, 4, 5}, {6, 5, 5}},
    };
    for (const Case& c : cases) {
        // Works on a copy, because Encapsulate changes the box in place and the table is constant.
        Bounds b = c.start;
        b.Encapsulate(c.point);
        ExpectVectorNear(b.min(), c.min, 1e-6f, c.what);
        ExpectVectorNear(b.max(), c.max, 1e-6f, c.what);
        EXPECT_TRUE(b.Contains(c.point)) << c.what;
    }
    Bounds a({0, 0, 0}, {2, 2, 2});
    // The added box reaches from (4, -2, -1) to (6, 2, 1). The union runs from -1 to 6 in x, which
    // moves the centre to 2.5.
    a.Encapsulate(Bounds({5, 0, 0}, {2, 4, 2}));
    ExpectVectorNear(a.min(), {-1, -2, -1}, 1e-6f, "bounds min");
    ExpectVectorNear(a.max(), {6, 2, 1}, 1e-6f, "bounds max");
    ExpectVectorNear(a.center(), {2.5f, 0, 0}, 1e-6f, "bounds center");
}

TEST(Bounds, QueriesTreatFacesAsInside) {
    Bounds b({1, 1, 1}, {2, 2, 2}); // 0..2 on every axis
    EXPECT_TRUE(b.Contains({2, 2, 2}));
    EXPECT_FALSE(b.Contains({2.01f, 1, 1}));
    // The second box starts at x = 2, where the first ends. Sharing a face counts here, unlike the
    // edges in Rect::Overlaps.
    EXPECT_TRUE(b.Intersects(Bounds({3, 1, 1}, {2, 2, 2}))) << "touching faces";
    EXPECT_FALSE(b.Intersects(Bounds({3.5f, 1, 1}, {2, 2, 2})));
    // Each coordinate is clamped to the box by itself: 5 to 2, 1 stays, -1 to 0.
    ExpectVectorNear(b.ClosestPoint({5, 1, -1}), {2, 1, 0}, 0, "closest outside");
    ExpectVectorNear(b.ClosestPoint({0.5f, 1, 1}), {0.5f, 1, 1}, 0, "closest inside");
    // The gap to the closest point is (3, 0, 1), so the squared distance is 9 + 1 = 10; no root is
    // taken.
    EXPECT_FLOAT_EQ(b.SqrDistance({5, 1, -1}), 10.0f);
    EXPECT_EQ(b.SqrDistance({1, 1, 1}), 0.0f);

    // The amount is added to the whole size, so each face moves out by half of it: 0..2 becomes
    // -1..3.
    b.Expand(2);
    ExpectVectorNear(b.size(), {4, 4, 4}, 0, "Expand grows the size");
    b.SetMinMax({-1, 0, 0}, {3, 2, 8});
    ExpectVectorNear(b.center(), {1, 1, 4}, 0, "SetMinMax center");
    ExpectVectorNear(b.extents(), {2, 1, 4}, 0, "SetMinMax extents");
    // Shrinks the box from one side: x now runs from 1 to 3, so the centre and the size both
    // change while the maximum stays.
    b.SetMin({1, 0, 0});
    ExpectVectorNear(b.max(), {3, 2, 8}, 0, "SetMin keeps max");
}
