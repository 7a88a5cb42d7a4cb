/*
 * Does arithmetic on pairs of floats that are passed and returned by value. The class declares its
 * geometric helpers, and those that need vector arithmetic have their bodies after the free
 * operators, because those operators are not yet visible inside the class. Lengths, distances and
 * angles all come down to sqrMagnitude and Dot, with a square root taken only where a real length
 * is needed. The conversions to the wider vectors are only declared here, so code that converts
 * must include the header of the target type.
 */
#pragma once
#include "engine/math/Mathf.h"

#include <stdexcept>

// A 2-D point or direction (UI positions, swipe deltas). Equality is approximate, like
// the engine's: two vectors closer than 1e-5 are equal. Converts to and from Vector3
// (z dropped or zero) and Vector4.
namespace engine {

// Declarations are enough for the conversion operators below. Including the full headers here
// would be circular, since both include this one.
struct Vector3;
struct Vector4;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 negativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

    // An index other than 0 or 1, negative ones included, throws instead of reading past the two
    // floats.
    float& operator[](int index) {
        if (index == 0) return x;
        if (index == 1) return y;
        throw std::out_of_range("Invalid Vector2 index");
    }
    // Borrows the non-const overload so that the range check exists once. The result is a copy, so
    // a const vector cannot be changed through it.
    float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }

    operator Vector3() const; // defined in Vector3.h
    operator Vector4() const; // defined in Vector4.h

    constexpr Vector2& operator+=(Vector2 b) {
        x += b.x;
        y += b.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 b) {
        x -= b.x;
        y -= b.y;
        return *this;
    }
    constexpr Vector2& operator*=(float d) {
        x *= d;
        y *= d;
        return *this;
    }
    constexpr Vector2& operator/=(float d) {
        x /= d;
        y /= d;
        return *this;
    }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector2 from, Vector2 to);
    // Positive when to is counter-clockwise from from.
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal);
    // A quarter turn counter-clockwise with the length kept: (1, 0) becomes (0, 1).
    static Vector2 Perpendicular(Vector2 inDirection) { return {-inDirection.y, inDirection.x}; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator*(Vector2 a, float d) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator*(float d, Vector2 a) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator/(Vector2 a, float d) {
    return {a.x / d, a.y / d};
}
// Compares squared distance with 1e-5 squared, which saves the square root. Such closeness does
// not chain: a may equal b and b equal c while a and c differ.
inline bool operator==(Vector2 a, Vector2 b) {
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
inline bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}

// A vector of length 1e-5 or less has no dependable direction and gives zero, which also avoids
// dividing by 0. (3, 4) has length 5 and gives (0.6, 0.8).
inline Vector2 Vector2::normalized() const {
    float mag = magnitude();
    return mag > 1e-5f ? *this / mag : zero();
}
inline float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}
inline Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
// A t outside 0..1 extrapolates: from x = 0 to x = 10, t = 1.5 gives 15.
inline Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
// Returns target itself once it is within reach, so repeated calls arrive exactly and do not
// overshoot. From (0, 0) to (3, 4) with a step of 2, 25 > 4, so the result is (1.2, 1.6). A
// negative step skips the reach test and moves away from target.
inline Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 delta = target - current;
    float sqrDist = delta.sqrMagnitude();
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}
// Multiplying the squared lengths first needs one square root, not two. Rounding can push the
// quotient just past 1, where acos gives NaN, hence the clamp. A zero vector gives 0.
inline float Vector2::Angle(Vector2 from, Vector2 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
// The sign comes from the 2-D cross product: (1, 0) to (0, 1) gives +90, the reverse gives -90.
inline float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}
// Expects a unit normal. (1, -1) against (0, 1) has dot -1 and gives (1, 1).
inline Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal) {
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}
// The division is reached only when the squared length exceeds a square, so it is never by 0.
inline Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    float sqrMag = vector.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) return vector / std::sqrt(sqrMag) * maxLength;
    return vector;
}
inline Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                                   float maxSpeed, float deltaTime) {
    // Supplies the shared routine with the two steps that depend on the vector type: the length
    // clamp, and a test that two vectors point to the same side.
    return SmoothDampTowards(
        current, target, currentVelocity, smoothTime, maxSpeed, deltaTime, ClampMagnitude,
        [](const Vector2& toTarget, const Vector2& pastTarget) { return Dot(toTarget, pastTarget) > 0.0f; });
}

} // namespace engine
