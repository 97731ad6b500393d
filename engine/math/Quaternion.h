// Rotation quaternion; Euler angles are degrees applied z, then x, then y.
#pragma once
#include "engine/math/Vector.h"

namespace engine {

// Stores a rotation as four floats, identity by default, and offers composing, inverting, blending
// and conversion to and from angles. The constructor keeps its values as given, so whoever fills
// the components directly must supply unit length or call Normalize before rotating vectors.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  // The right operand acts first: (a * b) * v equals a * (b * v) for unit quaternions, so swapping
  // the factors changes the result.
  Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y,
            w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x,
            w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vector3 operator*(const Vector3& v) const;
  // Exact and by component, so q and -q compare unequal although they rotate alike; Angle returns
  // 0 for such a unit pair.
  bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
  static Quaternion Inverse(const Quaternion& q);
  static Quaternion Normalize(const Quaternion& q);
  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Angle(const Quaternion& a, const Quaternion& b);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

  // Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
};

}  // namespace engine
