#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <stdexcept>

// A 4x4 transform acting on column vectors (p' = M * p), stored column by column; mRC is
// row R, column C. TRS builds translate * rotate * scale, the local-to-parent matrix of a
// transform. Default-constructed it is the identity. Perspective and Ortho give
// clip-space matrices with depth in [-1, 1].
namespace engine {

struct Matrix4x4 {
    float m00 = 1.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 1.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 1.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 1.0f;

    static constexpr Matrix4x4 identity() { return {}; }
    static constexpr Matrix4x4 zero() { return {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; }

    // Column-major index 0..15.
    float& operator[](int index) {
        if (index < 0 || index > 15) throw std::out_of_range("Invalid matrix index");
        return this->*kElements[index];
    }
    float operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }
    float& operator()(int row, int column) {
        if (row < 0 || row > 3 || column < 0 || column > 3) throw std::out_of_range("Invalid matrix index");
        return this->*kElements[row + column * 4];
    }
    float operator()(int row, int column) const { return const_cast<Matrix4x4&>(*this)(row, column); }

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, Vector4 column);
    void SetRow(int index, Vector4 row);

    Vector3 MultiplyPoint(Vector3 point) const; // with the perspective divide
    Vector3 MultiplyPoint3x4(Vector3 point) const {
        return {m00 * point.x + m01 * point.y + m02 * point.z + m03,
                m10 * point.x + m11 * point.y + m12 * point.z + m13,
                m20 * point.x + m21 * point.y + m22 * point.z + m23};
    }
    Vector3 MultiplyVector(Vector3 vector) const {
        return {m00 * vector.x + m01 * vector.y + m02 * vector.z, m10 * vector.x + m11 * vector.y + m12 * vector.z,
                m20 * vector.x + m21 * vector.y + m22 * vector.z};
    }

    float determinant() const;
    // The zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    // Lengths of the basis columns; x turns negative when the basis is mirrored.
    Vector3 lossyScale() const;
    // The rotation part with scale divided out.
    Quaternion rotation() const;

    static Matrix4x4 Translate(Vector3 vector);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 vector);
    static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s);
    // Vertical field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

private:
    static constexpr float Matrix4x4::*kElements[16] = {
        &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
        &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
        &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
inline Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return {
        m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
        m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}
// Column by column with Vector4's approximate equality.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

} // namespace engine
