#pragma once

// Small value types of the engine layer. Left-handed, y up, z forward; angles in degrees
// at every public boundary.

#include <cmath>

namespace ts {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }

  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vector3 operator*(float s, Vector3 a) { return a * s; }
  friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  Vector3& operator-=(Vector3 b) { return *this = *this - b; }

  friend float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // With x right, y up and z forward, Cross(Right, Up) == Forward.
  friend Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  friend Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vector3 Normalized() const {
    float l = Length();
    return l > 1e-12f ? *this / l : Vector3{};
  }
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

  // Rotation of `degrees` about `axis` (clockwise looking along the axis, as in a
  // left-handed frame: +90 about y turns forward (+z) to right (+x)).
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }

  // Euler angles in degrees applied z first, then x, then y (about the fixed axes).
  static Quaternion Euler(Vector3 e) {
    return AngleAxis(e.y, Vector3::Up()) * AngleAxis(e.x, Vector3::Right()) *
           AngleAxis(e.z, Vector3::Forward());
  }

  // A rotation whose forward is `forward` and whose up is as close to `up` as possible.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

  // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) == *this.
  Vector3 EulerAngles() const;

  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 1e-12f ? Quaternion{x / l, y / l, z / l, w / l} : Identity();
  }

  friend Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  friend Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = 2.0f * Cross(u, v);
    return v + q.w * t + Cross(u, t);
  }
};

// Column-major 4x4 matrix, used by picking and drawing.
struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4 TRS(Vector3 t, Quaternion r, Vector3 s);
  static Matrix4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
  static Matrix4 Orthographic(float halfHeight, float aspect, float nearZ, float farZ);
  Matrix4 Inverse() const;
  friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
  Vector3 MultiplyPoint(Vector3 p) const;   // with perspective divide
  Vector3 MultiplyVector(Vector3 v) const;  // no translation
  float& At(int row, int col) { return m[col * 4 + row]; }
  float At(int row, int col) const { return m[col * 4 + row]; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// A rectangle: x, y of one corner and its width and height. Camera viewports are
// normalised 0..1 of the screen with the origin bottom left; UI rectangles are in
// reference pixels with the origin top left.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace ts
