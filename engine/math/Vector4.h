/*
 * Extends the vector family to four floats and completes the conversions that Vector2 and Vector3
 * could only declare. It sits at the end of the include chain, so including it makes the
 * conversions between the three types usable. The fourth component gets no special treatment:
 * lengths, distances, equality and interpolation count w just like x, y and z. Code that holds
 * homogeneous points must therefore handle w itself.
 */
#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <stdexcept>

// Four floats: matrix rows and columns, homogeneous points, packed shader values.
// Equality is approximate like Vector3's. From a Vector3, w is 0.
namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    // Two or three arguments leave the remaining components at 0, w included.
    constexpr Vector4(float x, float y, float z = 0.0f, float w = 0.0f) : x(x), y(y), z(z), w(w) {}

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Vector4 positiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector4 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    // Accepts 0 to 3 in x, y, z, w order and throws for anything else.
    float& operator[](int index) {
        if (index == 0) return x;
        if (index == 1) return y;
        if (index == 2) return z;
        if (index == 3) return w;
        throw std::out_of_range("Invalid Vector4 index");
    }
    // Reuses the checked lookup above; the value returned is a copy.
    float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }
    // w adds to the length: (1, 2, 2, 4) sums to 25, so its magnitude is 5, while its first three
    // components alone have length 3.
    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const;
    void Normalize() { *this = normalized(); }

    operator Vector2() const { return {x, y}; }
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). A perspective
    // divide has to be done before converting.
    operator Vector3() const { return {x, y, z}; }

    constexpr Vector4& operator+=(Vector4 b) {
        x += b.x;
        y += b.y;
        z += b.z;
        w += b.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 b) {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        w -= b.w;
        return *this;
    }
    constexpr Vector4& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        w *= d;
        return *this;
    }
    constexpr Vector4& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        w /= d;
        return *this;
    }

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b);
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t);
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    static Vector4 Project(Vector4 a, Vector4 b);
    static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(Vector4 a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator*(float d, Vector4 a) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator/(Vector4 a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
}
// A difference in w alone is enough to make two vectors unequal, even if their Vector3 parts
// match.
inline bool operator==(Vector4 a, Vector4 b) {
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
inline bool operator!=(Vector4 a, Vector4 b) {
    return !(a == b);
}

inline Vector2::operator Vector4() const {
    return {x, y, 0.0f, 0.0f};
}
// With w at 0 the result acts as a direction, which a translation in a 4x4 matrix does not move.
// To use it as a point, set w to 1 afterwards.
inline Vector3::operator Vector4() const {
    return {x, y, z, 0.0f};
}

// Scales all four components by the four-part length, so the xyz part of the result is generally
// not a unit vector. Lengths up to 1e-5 give zero.
inline Vector4 Vector4::normalized() const {
    float mag = magnitude();
    return mag > 1e-5f ? *this / mag : zero();
}
inline float Vector4::Distance(Vector4 a, Vector4 b) {
    return (a - b).magnitude();
}
// Keeps t within 0..1, so the result stays between a and b; use LerpUnclamped to go beyond them.
inline Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
inline Vector4 Vector4::LerpUnclamped(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}
// Measures the step in four dimensions, so a change in w uses up part of it. From zero towards (1,
// 2, 2, 4) the distance is 5, and a step of 2.5 gives (0.5, 1, 1, 2).
inline Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    Vector4 delta = target - current;
    float sqrDist = delta.sqrMagnitude();
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}
// b may have any length, because the squared length is divided out: (1, 2, 3, 4) on (0, 0, 0, 2)
// gives 8 / 4 = 2 times b, or (0, 0, 0, 4). A b close to zero gives zero instead of dividing by
// it.
inline Vector4 Vector4::Project(Vector4 a, Vector4 b) {
    float sqrMag = Dot(b, b);
    if (sqrMag < 1e-15f) return zero();
    return b * (Dot(a, b) / sqrMag);
}

} // namespace engine
