/*
 * Builds, combines, inverts and takes apart 4x4 transforms. The factories start from the identity
 * or from zero() and overwrite the elements that differ, with TRS extending Rotate. determinant
 * and inverse share the 2x2 minors worked out in Minors. In the other direction, lossyScale and
 * rotation recover their parts from the basis columns.
 */
#include "engine/math/Matrix4x4.h"

namespace engine {

Vector4 Matrix4x4::GetColumn(int index) const {
    if (index < 0 || index > 3) throw std::out_of_range("Invalid column index");
    return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    if (index < 0 || index > 3) throw std::out_of_range("Invalid row index");
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    if (index < 0 || index > 3) throw std::out_of_range("Invalid column index");
    for (int row = 0; row < 4; ++row)
        (*this)(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    if (index < 0 || index > 3) throw std::out_of_range("Invalid row index");
    for (int column = 0; column < 4; ++column)
        (*this)(index, column) = row[column];
}

// An affine matrix has 0, 0, 0, 1 as its bottom row, which makes w = 1, so the divide only changes
// the result for projections. There w must not be 0.
Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    Vector4 p = *this * Vector4{point.x, point.y, point.z, 1.0f};
    float invW = 1.0f / p.w;
    return {p.x * invW, p.y * invW, p.z * invW};
}

namespace {

// Products of 2x2 minors of the top two rows (s) and the bottom two rows (c); the
// determinant and every cofactor are sums of their products. Kept in double so
// near-singular transforms invert without visible drift.
struct Minors {
    // Suffixes 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23. Pairs whose suffixes
    // add up to 5 cover all four columns between them, which is why Determinant multiplies s0 by
    // c5, s1 by c4 and so on.
    double s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;

    explicit Minors(const Matrix4x4& m) {
        // Widening one factor makes the whole product double, which holds the product of two
        // floats exactly.
        s0 = double(m.m00) * m.m11 - double(m.m10) * m.m01;
        s1 = double(m.m00) * m.m12 - double(m.m10) * m.m02;
        s2 = double(m.m00) * m.m13 - double(m.m10) * m.m03;
        s3 = double(m.m01) * m.m12 - double(m.m11) * m.m02;
        s4 = double(m.m01) * m.m13 - double(m.m11) * m.m03;
        s5 = double(m.m02) * m.m13 - double(m.m12) * m.m03;
        c5 = double(m.m22) * m.m33 - double(m.m32) * m.m23;
        c4 = double(m.m21) * m.m33 - double(m.m31) * m.m23;
        c3 = double(m.m21) * m.m32 - double(m.m31) * m.m22;
        c2 = double(m.m20) * m.m33 - double(m.m30) * m.m23;
        c1 = double(m.m20) * m.m32 - double(m.m30) * m.m22;
        c0 = double(m.m20) * m.m31 - double(m.m30) * m.m21;
    }
    double Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

} // namespace

// Narrowing can give 0 for a matrix that inverse() still handles: a Scale of 1e-16 on each axis
// has determinant 1e-48, too small for a float but not for a double.
float Matrix4x4::determinant() const {
    return static_cast<float>(Minors(*this).Determinant());
}

Matrix4x4 Matrix4x4::inverse() const {
    Minors n(*this);
    double det = n.Determinant();
    // Products of four finite floats cannot overflow a double, so a non-finite determinant means
    // an infinite or NaN element.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    double k = 1.0 / det;
    auto f = [k](double v) { return static_cast<float>(v * k); };
    Matrix4x4 r;
    // These are the transposed cofactors over the determinant. The sums stay in double until f
    // scales and narrows them.
    r.m00 = f(m11 * n.c5 - m12 * n.c4 + m13 * n.c3);
    r.m01 = f(-m01 * n.c5 + m02 * n.c4 - m03 * n.c3);
    r.m02 = f(m31 * n.s5 - m32 * n.s4 + m33 * n.s3);
    r.m03 = f(-m21 * n.s5 + m22 * n.s4 - m23 * n.s3);
    r.m10 = f(-m10 * n.c5 + m12 * n.c2 - m13 * n.c1);
    r.m11 = f(m00 * n.c5 - m02 * n.c2 + m03 * n.c1);
    r.m12 = f(-m30 * n.s5 + m32 * n.s2 - m33 * n.s1);
    r.m13 = f(m20 * n.s5 - m22 * n.s2 + m23 * n.s1);
    r.m20 = f(m10 * n.c4 - m11 * n.c2 + m13 * n.c0);
    r.m21 = f(-m00 * n.c4 + m01 * n.c2 - m03 * n.c0);
    r.m22 = f(m30 * n.s4 - m31 * n.s2 + m33 * n.s0);
    r.m23 = f(-m20 * n.s4 + m21 * n.s2 - m23 * n.s0);
    r.m30 = f(-m10 * n.c3 + m11 * n.c1 - m12 * n.c0);
    r.m31 = f(m00 * n.c3 - m01 * n.c1 + m02 * n.c0);
    r.m32 = f(-m30 * n.s3 + m31 * n.s1 - m32 * n.s0);
    r.m33 = f(m20 * n.s3 - m21 * n.s1 + m22 * n.s0);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            r(row, column) = (*this)(column, row);
    return r;
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 c0{m00, m10, m20};
    Vector3 c1{m01, m11, m21};
    Vector3 c2{m02, m12, m22};
    float sx = c0.magnitude();
    // The sign cannot tell which axis was mirrored, so x takes it: a TRS scale of (2, -3, 4) reads
    // back as (-2, 3, 4).
    if (Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f) sx = -sx;
    return {sx, c1.magnitude(), c2.magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    // Only the forward and up columns are needed; their length and the mirror sign drop out.
    return Quaternion::LookRotation(Vector3{m02, m12, m22}, Vector3{m01, m11, m21});
}

Matrix4x4 Matrix4x4::Translate(Vector3 vector) {
    Matrix4x4 m;
    m.m03 = vector.x;
    m.m13 = vector.y;
    m.m23 = vector.z;
    return m;
}

// Expects a unit quaternion, as nothing here divides by its length. A quarter turn about y, (0,
// 0.7071, 0, 0.7071), makes yy and wy 1, so m02 = 1 and m22 = 0: forward maps to right.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    m.m10 = xy + wz;
    m.m20 = xz - wy;
    m.m01 = xy - wz;
    m.m11 = 1.0f - (xx + zz);
    m.m21 = yz + wx;
    m.m02 = xz + wy;
    m.m12 = yz - wx;
    m.m22 = 1.0f - (xx + yy);
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 vector) {
    Matrix4x4 m;
    m.m00 = vector.x;
    m.m11 = vector.y;
    m.m22 = vector.z;
    return m;
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s) {
    Matrix4x4 m = Rotate(q);
    // A scale multiplied on the right scales whole columns, so this equals Translate * Rotate *
    // Scale without two matrix products. The position stays unscaled.
    m.m00 *= s.x;
    m.m10 *= s.x;
    m.m20 *= s.x;
    m.m01 *= s.y;
    m.m11 *= s.y;
    m.m21 *= s.y;
    m.m02 *= s.z;
    m.m12 *= s.z;
    m.m22 *= s.z;
    m.m03 = pos.x;
    m.m13 = pos.y;
    m.m23 = pos.z;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    float depth = zNear - zFar;
    // The identity would leave m33 at 1, but w has to come out as exactly -z.
    Matrix4x4 m = zero();
    m.m00 = f / aspect;
    m.m11 = f;
    // With zNear 1 and zFar 3 these two are -2 and -3: z = -1 gives -1 over w = 1, and z = -3
    // gives 3 over w = 3, so depth runs from -1 to 1.
    m.m22 = (zFar + zNear) / depth;
    m.m23 = 2.0f * zFar * zNear / depth;
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    // Negative because the view looks down -z, as in Perspective; here w stays 1 and depth is
    // linear in z.
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

// Applies b first, then a. The result is built apart from both operands, so m = m * n works.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            r(row, column) = a(row, 0) * b(0, column) + a(row, 1) * b(1, column) + a(row, 2) * b(2, column) +
                             a(row, 3) * b(3, column);
    return r;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 4; ++i)
        if (a.GetColumn(i) != b.GetColumn(i)) return false;
    return true;
}

} // namespace engine
