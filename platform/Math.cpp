/*
 * Turns rotations into matrices, matrices and directions into rotations, and builds, multiplies,
 * applies and inverts 4x4 transforms. Rotations pass through a plain 3x3 array indexed
 * [row][column]: ToMatrix fills it for EulerAngles and TRS, and FromMatrix reads the one
 * LookRotation assembles from three axes. Matrix4 stores columns one after another, so code here
 * goes through At(row, column), except Inverse, which works on the raw array. A default Matrix4 is
 * the identity, and several functions rely on the entries they leave untouched. Vectors are
 * columns on the right of a matrix, and no state is kept between calls.
 */
#include "platform/Math.h"

#include <algorithm>
#include <iterator>

namespace ts {
namespace {

// Brings an angle into [0, 360). fmod keeps the sign of its input, so -450 becomes -90 and then
// 270.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // Rounding can land exactly on 360 (or give -0); both mean 0.
  if (d >= 360.0f || d == 0.0f) d = 0.0f;
  return d;
}

// Row-major 3x3 rotation matrix of a unit quaternion.
void ToMatrix(const Quaternion& q, float r[3][3]) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // The columns are where the x, y and z axes end up. For +90 about y, y = w = 0.7071, so yy = wy
  // = 0.5 and the last column is (1, 0, 0): forward turns to right. The formulas hold only for
  // unit length, so callers normalise first.
  r[0][0] = 1 - 2 * (yy + zz); r[0][1] = 2 * (xy - wz);     r[0][2] = 2 * (xz + wy);
  r[1][0] = 2 * (xy + wz);     r[1][1] = 1 - 2 * (xx + zz); r[1][2] = 2 * (yz - wx);
  r[2][0] = 2 * (xz - wy);     r[2][1] = 2 * (yz + wx);     r[2][2] = 1 - 2 * (xx + yy);
}

// Expects orthonormal, right-way-round axes as columns. Each branch solves for one component from
// the diagonal, with s four times that component, and gets the others from sums or differences of
// mirrored entries divided by s. The branches pick a component of at least about 0.5, so s stays
// near 2 or more and the division is stable. A half turn about y has diagonal (-1, 1, -1) and
// trace -1, so the y branch runs with s = 4 and gives y = 1.
Quaternion FromMatrix(const float r[3][3]) {
  Quaternion q;
  float trace = r[0][0] + r[1][1] + r[2][2];
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q.w = 0.25f * s;
    q.x = (r[2][1] - r[1][2]) / s;
    q.y = (r[0][2] - r[2][0]) / s;
    q.z = (r[1][0] - r[0][1]) / s;
  } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
    float s = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2;
    q.w = (r[2][1] - r[1][2]) / s;
    q.x = 0.25f * s;
    q.y = (r[0][1] + r[1][0]) / s;
    q.z = (r[0][2] + r[2][0]) / s;
  } else if (r[1][1] > r[2][2]) {
    float s = std::sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2;
    q.w = (r[0][2] - r[2][0]) / s;
    q.x = (r[0][1] + r[1][0]) / s;
    q.y = 0.25f * s;
    q.z = (r[1][2] + r[2][1]) / s;
  } else {
    float s = std::sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2;
    q.w = (r[1][0] - r[0][1]) / s;
    q.x = (r[0][2] + r[2][0]) / s;
    q.y = (r[1][2] + r[2][1]) / s;
    q.z = 0.25f * s;
  }
  return q.Normalized();
}

}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  // Normalized returns the zero vector for a forward too short to have a direction; anything else
  // has length about 1, so 0.5 separates the two cleanly.
  if (f.Length() < 0.5f) return Identity();
  Vector3 r = Cross(up, f);
  if (r.Length() < 1e-6f) {
    // Looking straight along `up`: any right axis perpendicular to f will do.
    r = Cross(std::fabs(f.x) < 0.9f ? Vector3::Right() : Vector3::Forward(), f);
  }
  r = r.Normalized();
  // f and r are perpendicular unit vectors, so u is already of unit length.
  Vector3 u = Cross(f, r);
  float m[3][3] = {{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}};
  return FromMatrix(m);
}

Vector3 Quaternion::EulerAngles() const {
  Quaternion q = Normalized();
  float r[3][3];
  ToMatrix(q, r);
  // Pitch from its sine and cosine (asin alone loses precision near +-90), yaw from where
  // forward points. Roll is what remains once pitch and yaw are undone, so the three
  // always rebuild this rotation, even near +-90 pitch where yaw and roll share an axis.
  float cx = std::sqrt(r[1][0] * r[1][0] + r[1][1] * r[1][1]);
  // With the order z, x, y, the middle row is (cos x sin z, cos x cos z, -sin x). cx is therefore
  // never negative and pitch stays within -90..90; after wrapping, -30 comes back as 330.
  float x = std::atan2(-r[1][2], cx);
  // Looking straight up or down, forward says nothing about yaw: take it from the right
  // axis instead, leaving no roll.
  float y = cx < 1e-6f ? std::atan2(-r[2][0], r[0][0]) : std::atan2(r[0][2], r[2][2]);
  Quaternion yx =
      AngleAxis(y * kRad2Deg, Vector3::Up()) * AngleAxis(x * kRad2Deg, Vector3::Right());
  // Inverse only negates x, y and z, which is a true inverse because yx is a unit quaternion. What
  // is left turns about z alone, so its half angle lies in z and w.
  Quaternion rest = yx.Inverse() * q;
  float z = 2 * std::atan2(rest.z, rest.w);
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Matrix4 Matrix4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  float r[3][3];
  ToMatrix(q.Normalized(), r);
  Matrix4 out;
  const float sc[3] = {s.x, s.y, s.z};
  // Scaling whole columns applies the scale along the object's own axes, before rotation and
  // translation.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) out.At(row, col) = r[row][col] * sc[col];
  out.At(0, 3) = t.x;
  out.At(1, 3) = t.y;
  out.At(2, 3) = t.z;
  return out;
}

Matrix4 Matrix4::Perspective(float fovY, float aspect, float n, float f) {
  Matrix4 out;
  float c = 1.0f / std::tan(fovY * kDeg2Rad * 0.5f);
  // The identity's 1 at (3, 3) has to go: w must equal the view-space z alone for the divide in
  // MultiplyPoint to give perspective.
  std::fill(std::begin(out.m), std::end(out.m), 0.0f);
  out.At(0, 0) = c / aspect;
  out.At(1, 1) = c;
  // View space looks along +z; map near..far to -1..1.
  out.At(2, 2) = (f + n) / (f - n);
  out.At(2, 3) = -2.0f * f * n / (f - n);
  out.At(3, 2) = 1.0f;
  return out;
}

Matrix4 Matrix4::Orthographic(float halfHeight, float aspect, float n, float f) {
  Matrix4 out;
  // The bottom row stays 0, 0, 0, 1, so w is 1 and size does not change with distance. Depth n
  // maps to -1 and f to 1.
  out.At(0, 0) = 1.0f / (halfHeight * aspect);
  out.At(1, 1) = 1.0f / halfHeight;
  out.At(2, 2) = 2.0f / (f - n);
  out.At(2, 3) = -(f + n) / (f - n);
  return out;
}

// The product applies b first, then a.
Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 out;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, col);
      out.At(row, col) = sum;
    }
  return out;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
  float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
  float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
  float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
  float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
  // Under a perspective matrix w is the view-space z, so a point level with the eye would
  // otherwise divide by zero.
  if (std::fabs(w) < 1e-12f) w = 1e-12f;
  return {x / w, y / w, z / w};
}

Vector3 Matrix4::MultiplyVector(Vector3 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
          At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4 Matrix4::Inverse() const {
  // Cofactor expansion; the matrices here are small affine or projection matrices.
  const float* a = m;
  float inv[16];
  // inv collects the transposed cofactors in the same column-major layout as m; dividing them by
  // the determinant gives the inverse.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
           a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
           a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
           a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
           a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
            a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
           a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
           a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
            a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
            a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
           a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
           a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
            a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
            a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // The first row of inv times the first column of m reuses cofactors already computed.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4 out;
  // A matrix with almost no volume yields the identity. For a TRS matrix the determinant is the
  // product of the scales, so a zero scale on one axis ends here, and so does a uniform scale of
  // 1e-7 (determinant 1e-21).
  if (std::fabs(det) < 1e-20f) return out;
  for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
  return out;
}

}  // namespace ts
