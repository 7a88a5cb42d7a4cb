/*
 * Provides the three-float counterpart of Vector2, with the same split between declarations in the
 * class and bodies after the operators. It also completes Vector2's conversion to Vector3, which
 * needs the full type. Project, ProjectOnPlane and SignedAngle are built from Dot and Cross, and
 * normalized() is the common way to get a direction. Near-zero lengths are caught before dividing
 * in normalized, Angle, Project and Slerp, which then return a defined value instead of NaN.
 */
#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

#include <stdexcept>

// A 3-D point or direction in the left-handed, y-up, z-forward world. Equality is
// approximate, like the engine's: two vectors closer than 1e-5 are equal. Component-wise
// product is Scale(a, b), not an operator, so a slip between scale and dot cannot compile.
namespace engine {

// Vector4.h includes this header, so the type can only be declared here.
struct Vector4;

// Bodies that use Vector3 arithmetic stay below the operators: inside the class only
// Vector2's operators are visible, and the implicit conversion would silently drop z.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Constructors rather than aggregate parenthesised init, which clang 14 lacks.
    constexpr Vector3() = default;
    // With z defaulted, two arguments give a point in the z = 0 plane.
    constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector3 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    // Valid indices are 0 to 2; anything else throws.
    float& operator[](int index) {
        if (index == 0) return x;
        if (index == 1) return y;
        if (index == 2) return z;
        throw std::out_of_range("Invalid Vector3 index");
    }
    // Goes through the checked overload above and hands back a copy.
    float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const;
    void Normalize() { *this = normalized(); }

    // Implicit in this direction while Vector2 converts back just as implicitly, so an expression
    // such as a Vector2 plus a Vector3 is ambiguous and does not compile. Convert one side by hand
    // to choose the dimension.
    operator Vector2() const { return {x, y}; }
    operator Vector4() const; // defined in Vector4.h

    constexpr Vector3& operator+=(Vector3 b) {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 b) {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        return *this;
    }
    constexpr Vector3& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        return *this;
    }
    constexpr Vector3& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        return *this;
    }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments negates the result. Cross(right(), up()) is (0, 0,
    // 1), which is forward(). Parallel vectors give zero, which Slerp relies on to detect an
    // unusable helper axis.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees, negative when the turn from -> to is clockwise about axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Project(Vector3 vector, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal);
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // Turns a towards b as directions while lerping the length; t is clamped to [0, 1].
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(Vector3 a, float d) {
    return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator*(float d, Vector3 a) {
    return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator/(Vector3 a, float d) {
    return {a.x / d, a.y / d, a.z / d};
}
// The limit applies to the whole distance, not to each component: a difference of 6e-6 in all
// three gives 1.08e-10 squared, which is over the limit, so the vectors are unequal.
inline bool operator==(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
inline bool operator!=(Vector3 a, Vector3 b) {
    return !(a == b);
}

// Defined here because Vector3 must be a complete type before it can be returned.
inline Vector2::operator Vector3() const {
    return {x, y, 0.0f};
}

// Gives zero, not a unit vector, for lengths up to 1e-5, so callers that need a true direction
// must allow for that.
inline Vector3 Vector3::normalized() const {
    float mag = magnitude();
    return mag > 1e-5f ? *this / mag : zero();
}
inline float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}
inline Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
inline Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
// The zero-distance test comes first because the last line would otherwise divide 0 by 0. Towards
// (1, 2, 2) from the origin the distance is 3, so a step of 1.5 gives (0.5, 1, 1).
inline Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 delta = target - current;
    float sqrDist = delta.sqrMagnitude();
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}
// The clamp keeps rounding errors out of acos, whose domain ends at -1 and 1. If either vector is
// close to zero the angle is reported as 0.
inline float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
// Only the side that axis points to matters, not its length. From right() to up() the cross
// product is forward(), so the angle is +90 about forward() and -90 about back().
inline float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}
// Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) on (2, 0, 0)
// gives 6 / 4 = 1.5 times the normal, or (3, 0, 0).
inline Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < 1e-15f) return zero();
    return onNormal * (Dot(vector, onNormal) / sqrMag);
}
// Removes the part along the normal, so (3, 4, 0) with normal (2, 0, 0) leaves (0, 4, 0). A
// near-zero normal removes nothing and the vector comes back unchanged.
inline Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    return vector - Project(vector, planeNormal);
}
// Unlike Project, this does not divide by the normal's length, so inNormal must already be
// normalized.
inline Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}
// Vectors within the limit are returned untouched, free of rounding from a needless divide and
// multiply.
inline Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    float sqrMag = vector.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) return vector / std::sqrt(sqrMag) * maxLength;
    return vector;
}
inline Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                                   float maxSpeed, float deltaTime) {
    // Same arrangement as in Vector2: the clamp and the same-side test are passed in, and the
    // caller's velocity is handed on for the next step.
    return SmoothDampTowards(
        current, target, currentVelocity, smoothTime, maxSpeed, deltaTime, ClampMagnitude,
        [](const Vector3& toTarget, const Vector3& pastTarget) { return Dot(toTarget, pastTarget) > 0.0f; });
}
// Splits both inputs into length and unit direction, rotates the direction and interpolates the
// length separately. From (2, 0, 0) to (0, 4, 0) at t = 0.5 the length is 3 and the turn 45
// degrees, giving about (2.12, 2.12, 0).
inline Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float lengthA = a.magnitude();
    float lengthB = b.magnitude();
    // A vector this short has no direction to turn from or to, so a straight blend is used.
    if (lengthA < 1e-5f || lengthB < 1e-5f) return LerpUnclamped(a, b, t);
    Vector3 dirA = a / lengthA;
    Vector3 dirB = b / lengthB;
    float cosTheta = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    float length = lengthA + (lengthB - lengthA) * t;
    // Within about 0.8 degrees the perpendicular part computed below becomes too small to be
    // accurate. A normalized straight blend is nearly the same turn.
    if (cosTheta > 0.9999f) return LerpUnclamped(dirA, dirB, t).normalized() * length;
    // Unit direction perpendicular to dirA in the plane of the turn; any one will do when opposite.
    Vector3 ortho = dirB - dirA * cosTheta;
    // The directions are opposite here, since nearly equal ones have already returned. The limit
    // is the square of the 1e-5 below which normalizing would give zero.
    if (ortho.sqrMagnitude() < 1e-10f) {
        // Crossing with right() fails only when dirA lies along x, and then up() is sure to be
        // perpendicular to it.
        ortho = Cross(dirA, right());
        if (ortho.sqrMagnitude() < 1e-10f) ortho = Cross(dirA, up());
    }
    ortho.Normalize();
    float theta = std::acos(cosTheta) * t;
    // dirA and ortho are perpendicular unit vectors, so the cosine and sine mix has length 1 and
    // the product has exactly the blended length, apart from rounding.
    return (dirA * std::cos(theta) + ortho * std::sin(theta)) * length;
}

} // namespace engine
