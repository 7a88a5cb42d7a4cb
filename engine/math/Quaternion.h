#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <stdexcept>

// A rotation as a unit quaternion. Euler angles are degrees applied Z, then X, then Y,
// each turning clockwise when looking along its positive axis (left-handed, y up, z
// forward), so AngleAxis(90, up) turns forward into right. Default-constructed it is the
// identity. Equality means within about 0.16 degrees with the same sign (q and -q differ).
namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    float& operator[](int index) {
        if (index == 0) return x;
        if (index == 1) return y;
        if (index == 2) return z;
        if (index == 3) return w;
        throw std::out_of_range("Invalid Quaternion index");
    }
    float operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }
    // Degrees, each in [0, 360). Near x = +-90 the whole yaw goes into y and z is 0.
    Vector3 eulerAngles() const;
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // Degrees in [0, 360] and a unit axis; the identity gives angle 0 and axis right.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Rotation whose forward is `forward` and whose up is as close to `upwards` as possible.
    // A zero forward gives the identity; an up parallel to forward is ignored.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    static Quaternion Inverse(Quaternion rotation);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // Angle in degrees between two rotations, 0..180.
    static float Angle(Quaternion a, Quaternion b);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Unit length; a zero quaternion gives the identity.
    static Quaternion Normalize(Quaternion q);
};

// a * b rotates by b first, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline Vector3 operator*(Quaternion rotation, Vector3 point) {
    // v' = v + 2w(u x v) + 2u x (u x v), u the vector part.
    Vector3 u{rotation.x, rotation.y, rotation.z};
    Vector3 t = 2.0f * Vector3::Cross(u, point);
    return point + rotation.w * t + Vector3::Cross(u, t);
}

inline bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::Dot(a, b) > 1.0f - 1e-6f;
}
inline bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

} // namespace engine
