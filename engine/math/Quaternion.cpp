/*
 * Builds, blends and takes apart rotations. Most builders end in Normalize or start from a
 * normalized axis, because rotating a vector is only correct for unit quaternions. Input without a
 * direction, such as a zero axis, gives identity instead of a division by zero. Since q and -q are
 * the same rotation, the comparing and blending functions look at the sign of the dot product to
 * take the shorter way.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

Vector3 Quaternion::operator*(const Vector3& v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vector3 q{x, y, z};
  Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  // Dividing by the squared length makes this a true inverse for quaternions that are not unit
  // length as well.
  float n = Dot(q, q);
  if (n < 1e-12f) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  float n = std::sqrt(Dot(q, q));
  if (n < 1e-12f) return identity();
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // fmin keeps rounding from pushing acos out of its domain. Angles below about 0.16 degrees are
  // reported as exactly 0, which RotateTowards uses to land on its target.
  float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b0, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = Dot(a, b0) < 0 ? Quaternion{-b0.x, -b0.y, -b0.z, -b0.w} : b0;
  return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b0, float t) {
  t = Mathf::Clamp01(t);
  float cosom = Dot(a, b0);
  Quaternion b = b0;
  if (cosom < 0) {
    cosom = -cosom;
    b = {-b0.x, -b0.y, -b0.z, -b0.w};
  }
  // For nearly equal rotations sin(omega) approaches zero and the division below would lose
  // precision; a normalized straight blend is close enough there.
  if (cosom > 0.9995f) return Lerp(a, b, t);
  float omega = std::acos(cosom);
  float so = std::sin(omega);
  float s0 = std::sin((1 - t) * omega) / so, s1 = std::sin(t * omega) / so;
  return {a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1};
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshooting.
  return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  // Reached when up is zero or parallel to f. World forward replaces it, and if f lies along that
  // too, the right axis is taken.
  if (r.sqrMagnitude() == 0.0f) r = Vector3::Cross(Vector3::forward(), f).normalized();
  if (r.sqrMagnitude() == 0.0f) r = Vector3::right();
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times a component that is not near zero: w when the trace is
  // positive, otherwise the one belonging to the largest diagonal entry.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Normalize(q);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0) return identity();
  float d = Vector3::Dot(a, b);
  if (d > 1.0f - 1e-6f) return identity();
  // For opposite vectors the cross product vanishes, so a half turn about some perpendicular axis
  // is used; the second attempt covers a lying along the right axis.
  if (d < -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // Adding 1 to the cosine yields the half angle without trigonometry: at 90 degrees the vector
  // part has length 1 and w is 1, which normalizes to about 0.707 each.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // Makes a tiny negative angle read as 0 instead of almost 360.
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of q = qy * qx * qz (rotation matrix R = Ry * Rx * Rz).
  Quaternion q = Normalize(*this);
  float m12 = 2.0f * (q.y * q.z - q.w * q.x);  // -sin(x)
  float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    ex = std::asin(sx);
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // With x at about 90 degrees either way, y and z turn about the same axis and cannot be told
    // apart, so z is set to 0 and y carries the whole turn.
    ex = sx > 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

}  // namespace engine
