/*
 * Converts rotations between quaternions, Euler angles, angle and axis, and directions, and blends
 * between them. LookRotation goes through a rotation matrix, or through FromToRotation when up
 * yields no usable right axis; FromToRotation in turn uses AngleAxis for half turns. RotateTowards
 * measures the gap with Angle and passes the fraction to SlerpUnclamped. The direction and axis
 * builders answer a vector that normalizes to zero with the identity.
 */
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// Rotation matrix (row, column) to quaternion, picking the largest diagonal term for precision.
Quaternion FromRotationMatrix(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                              float m22) {
    // Each branch gets one component from a square root (1 + trace is 4 * w * w) and the other
    // three by dividing by it. The chosen component is at least about 0.5, which keeps the divisor
    // away from 0. A half turn about x has the diagonal 1, -1, -1, so s = 4, x = 1 and w = 0.
    Quaternion q;
    float trace = m00 + m11 + m22;
    if (trace > 0.0f) {
        float s = 0.5f / std::sqrt(trace + 1.0f);
        q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
    } else if (m00 > m11 && m00 > m22) {
        float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

float WrapDegrees(double radians) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
    double degrees = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
    if (degrees < 0.0) degrees += 360.0;
    float result = static_cast<float>(degrees);
    // Tiny negatives round up to exactly 360 in float.
    return result >= 360.0f ? 0.0f : result;
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    float hx = x * Mathf::Deg2Rad * 0.5f;
    float hy = y * Mathf::Deg2Rad * 0.5f;
    float hz = z * Mathf::Deg2Rad * 0.5f;
    float sx = std::sin(hx), cx = std::cos(hx);
    float sy = std::sin(hy), cy = std::cos(hy);
    float sz = std::sin(hz), cz = std::cos(hz);
    // Expanded AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::eulerAngles() const {
    // Done in double: near the poles the answer hangs on small differences of products.
    double len = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (len == 0.0) return Vector3::zero();
    double qx = x / len, qy = y / len, qz = z / len, qw = w / len;
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m20 = 2.0 * (qx * qz - qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    // Never negative, so x lies between -90 and 90 before wrapping; a pitch of -30 is reported as
    // 330.
    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    double ex = std::atan2(-m12, cosX);
    double ey, ez;
    // Below this the split between y and z is float noise, so all of it goes into y.
    if (cosX > 3e-4) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // At x = 90 only y - z can be recovered, and at x = -90 only y + z: Euler(90, 50, 20)
        // reads back as (90, 30, 0).
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    // Rounding can leave w just past 1, where acos gives NaN. A negative w means more than a half
    // turn: -0.5 gives 240 degrees.
    float cosHalf = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(cosHalf) * Mathf::Rad2Deg;
    float sinHalf = std::sqrt(1.0f - cosHalf * cosHalf);
    if (sinHalf < 1e-6f) {
        axis = Vector3::right();
        return;
    }
    axis = Vector3{q.x, q.y, q.z} / sinHalf;
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    Vector3 unit = axis.normalized();
    if (unit.sqrMagnitude() == 0.0f) return identity();
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(upwards, f);
    // upwards is not normalized, so a very short one lands here too, not just one parallel to f.
    if (r.sqrMagnitude() < 1e-10f) return FromToRotation(Vector3::forward(), f);
    r.Normalize();
    // f and r are perpendicular unit vectors, so u needs no normalizing. The three become the
    // columns of the matrix.
    Vector3 u = Vector3::Cross(f, r);
    return FromRotationMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    Vector3 from = fromDirection.normalized();
    Vector3 to = toDirection.normalized();
    if (from.sqrMagnitude() == 0.0f || to.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(from, to);
    if (d > 1.0f - 1e-6f) return identity();
    if (d < -1.0f + 1e-6f) {
        // Opposite: any axis perpendicular to from does a half turn.
        Vector3 axis = Vector3::Cross(from, Vector3::right());
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(from, Vector3::up());
        return AngleAxis(180.0f, axis);
    }
    // The cross product has length sin(angle) and d is cos(angle); normalized, (sin, 1 + cos)
    // becomes the sine and cosine of the half angle. At 90 degrees, 1 and 1 turn into 0.7071 each.
    // Near 180 both parts vanish, hence the branch above.
    Vector3 c = Vector3::Cross(from, to);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

// Dividing by the squared length makes this a true inverse for non-unit input as well: (0, 0, 0,
// 2) gives (0, 0, 0, 0.5).
Quaternion Quaternion::Inverse(Quaternion rotation) {
    float sqrNorm = Dot(rotation, rotation);
    if (sqrNorm == 0.0f) return identity();
    return {-rotation.x / sqrNorm, -rotation.y / sqrNorm, -rotation.z / sqrNorm, rotation.w / sqrNorm};
}

// Expects unit inputs, since their dot product serves as a cosine. If b gets flipped, t = 1
// returns -b, the same rotation but unequal to b under ==.
Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {
        // Take the short way round.
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa, wb;
    // sinTheta nears 0 for close rotations, so linear weights take over and the final Normalize
    // restores the length.
    if (cosTheta > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(cosTheta);
        float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    float s = 1.0f - t;
    return Normalize({a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Angle reports 0 below about 0.16 degrees, so the last step lands exactly on the target and
    // the division below never sees 0.
    if (angle == 0.0f) return to;
    // The cap prevents overshoot: 30 out of 90 degrees gives t = 1/3. A negative delta turns away
    // from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float mag = std::sqrt(Dot(q, q));
    if (mag < 1e-30f) return identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

} // namespace engine
