/*
 * Vector maths for 3D and 2D: distances, blends, angles, random vectors and planar tests. The
 * planar tests are written once, on the two-coordinate points below; the 3D methods project onto
 * x-y, or onto x-z where the name ends in Z, and ignore the remaining coordinate. Distance and
 * both Lerp methods also overwrite their class's _v as a side effect.
 */
#include "core/Vector3Tool.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "core/SingleTool.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

using engine::Vector2;
using engine::Vector3;

namespace {
// Planar coordinates (a, b) of a point: x-y, or x-z for the horizontal plane.
struct P {
  float a, b;
};
P XY(const Vector3& v) { return {v.x, v.y}; }
P XZ(const Vector3& v) { return {v.x, v.z}; }
P Of(const Vector2& v) { return {v.x, v.y}; }

// Twice the signed area of the triangle p1, p2, p3: positive if they run counterclockwise (a to
// the right, b up), negative if clockwise, 0 on one line. (0, 0), (1, 0), (0, 1) gives 0 * -1 - 1
// * -1 = 1.
float SignOf(P p1, P p2, P p3) { return (p1.a - p3.a) * (p2.b - p3.b) - (p2.a - p3.a) * (p1.b - p3.b); }
// Left as seen walking from v1 to v2, with a to the right and b up; a point on the line is not
// left. From (0, 0) to (1, 0), the point (0, 1) gives 1 and is left.
bool IsLeftOf(P v, P v1, P v2) { return (v.b - v1.b) * (v2.a - v1.a) - (v.a - v1.a) * (v2.b - v1.b) > 0; }
// Inside means on the same side of all three edges, so the corners may run either way round. A 0
// counts as not negative, so a point on an edge is inside a counterclockwise triangle but outside
// a clockwise one.
bool InTriangleOf(P v, P v1, P v2, P v3) {
  bool s1 = SignOf(v, v1, v2) < 0;
  bool s2 = SignOf(v, v2, v3) < 0;
  bool s3 = SignOf(v, v3, v1) < 0;
  return s1 == s2 && s2 == s3;
}
// Splits the shape along the diagonal v1 to v3, so the corners must be given in order around the
// outline.
bool InRectangleOf(P v, P v1, P v2, P v3, P v4) { return InTriangleOf(v, v1, v2, v3) || InTriangleOf(v, v1, v3, v4); }
// Finds the crossing as fractions, s along a1-a2 and u along b1-b2. For (0, 0)-(2, 2) and (0,
// 2)-(2, 0), den is -8 and e is (0, -2), so u and s are both 0.5 and out is (1, 1).
bool IntersectionOf(P a1, P a2, P b1, P b2, P& out) {
  P d1{a2.a - a1.a, a2.b - a1.b};
  P d2{b2.a - b1.a, b2.b - b1.b};
  P e{a1.a - b1.a, a1.b - b1.b};
  float den = d1.a * d2.b - d1.b * d2.a;
  // Segments lying on the same line also end here, even if they overlap.
  if (den == 0) return false;  // parallel
  float u = (d1.a * e.b - d1.b * e.a) / den;
  float s = (e.b * d2.a - e.a * d2.b) / den;
  // Touching at an end counts as crossing. The negated form also rejects NaN, which fails every
  // comparison.
  if (!(u >= 0 && u <= 1 && s >= 0 && s <= 1)) return false;
  out = {a1.a + d1.a * s, a1.b + d1.b * s};
  return true;
}
}  // namespace

float Vector3Tool::Distance(const Vector3& v1, const Vector3& v2) {
  _v = v1 - v2;
  return _v.magnitude();
}

// t is held to 0..1, so the result never passes either end.
Vector3 Vector3Tool::Lerp(const Vector3& base, const Vector3& target, float t) {
  _v = base + (target - base) * engine::Mathf::Clamp01(t);
  return _v;
}

// v is applied to x, y and z separately, not along the straight line between the vectors.
Vector3 Vector3Tool::LerpValue(const Vector3& base, const Vector3& target, float v) {
  return {SingleTool::LerpValue(base.x, target.x, v), SingleTool::LerpValue(base.y, target.y, v),
          SingleTool::LerpValue(base.z, target.z, v)};
}

Vector3 Vector3Tool::To180Angle(Vector3 v) {
  return {SingleTool::To180Angle(v.x), SingleTool::To180Angle(v.y), SingleTool::To180Angle(v.z)};
}

// Both sides are converted before blending; halfway between a raw 350 and 10 would be 180, the
// opposite direction.
Vector3 Vector3Tool::LerpAngles(const Vector3& base, const Vector3& target, float t) {
  return Lerp(To180Angle(base), To180Angle(target), t);
}

Vector3 Vector3Tool::LerpAnglesValue(const Vector3& base, const Vector3& target, float v) {
  return LerpValue(To180Angle(base), To180Angle(target), v);
}

// n decides which way is positive and must be a unit vector, or the angle is skewed. The factor is
// 180 / pi.
float Vector3Tool::AngleSigned(const Vector3& v1, const Vector3& v2, const Vector3& n) {
  return std::atan2(Dot(n, Cross(v1, v2)), Dot(v1, v2)) * 57.29578f;
}

// A zero vector, or one whose length is infinite or NaN, gives zero instead of spreading NaN or
// infinity.
Vector3 Vector3Tool::normalize(const Vector3& v) {
  float m = v.magnitude();
  return m > 0 && std::isfinite(m) ? v * (1 / m) : zero;
}

// With sameX one draw from the x range fills all three components, and the y and z ranges are not
// used.
Vector3 Vector3Tool::Random(const Vector3& minVector, const Vector3& maxVector, bool sameX) {
  float x = engine::Random::Range(minVector.x, maxVector.x);
  if (sameX) return {x, x, x};
  float y = engine::Random::Range(minVector.y, maxVector.y);
  float z = engine::Random::Range(minVector.z, maxVector.z);
  return {x, y, z};
}

Vector3 Vector3Tool::random() {
  // Drawn around zero: max - min of the whole range would overflow to infinity.
  auto draw = [] { return (engine::Random::value() * 2 - 1) * FLT_MAX; };
  float x = draw();
  float y = draw();
  float z = draw();
  return {x, y, z};
}

float Vector3Tool::Sign(const Vector3& p1, const Vector3& p2, const Vector3& p3) { return SignOf(XY(p1), XY(p2), XY(p3)); }
float Vector3Tool::SignZ(const Vector3& p1, const Vector3& p2, const Vector3& p3) { return SignOf(XZ(p1), XZ(p2), XZ(p3)); }
bool Vector3Tool::IsLeft(const Vector3& v, const Vector3& v1, const Vector3& v2) { return IsLeftOf(XY(v), XY(v1), XY(v2)); }
bool Vector3Tool::IsLeftZ(const Vector3& v, const Vector3& v1, const Vector3& v2) { return IsLeftOf(XZ(v), XZ(v1), XZ(v2)); }
bool Vector3Tool::InTriangle(const Vector3& v, const Vector3& v1, const Vector3& v2, const Vector3& v3) {
  return InTriangleOf(XY(v), XY(v1), XY(v2), XY(v3));
}
bool Vector3Tool::InTriangleZ(const Vector3& v, const Vector3& v1, const Vector3& v2, const Vector3& v3) {
  return InTriangleOf(XZ(v), XZ(v1), XZ(v2), XZ(v3));
}
bool Vector3Tool::InRectangle(const Vector3& v, const Vector3& v1, const Vector3& v2, const Vector3& v3,
                              const Vector3& v4) {
  return InRectangleOf(XY(v), XY(v1), XY(v2), XY(v3), XY(v4));
}
bool Vector3Tool::InRectangleZ(const Vector3& v, const Vector3& v1, const Vector3& v2, const Vector3& v3,
                               const Vector3& v4) {
  return InRectangleOf(XZ(v), XZ(v1), XZ(v2), XZ(v3), XZ(v4));
}
// vr is untouched when there is no crossing; otherwise x and y are written and z keeps the
// caller's value.
bool Vector3Tool::Intersection(const Vector3& a1, const Vector3& a2, const Vector3& b1, const Vector3& b2, Vector3& vr) {
  P out{};
  if (!IntersectionOf(XY(a1), XY(a2), XY(b1), XY(b2), out)) return false;
  vr.x = out.a;
  vr.y = out.b;
  return true;
}
// The second planar coordinate is z here, so y is the one that keeps the caller's value.
bool Vector3Tool::IntersectionZ(const Vector3& a1, const Vector3& a2, const Vector3& b1, const Vector3& b2, Vector3& vr) {
  P out{};
  if (!IntersectionOf(XZ(a1), XZ(a2), XZ(b1), XZ(b2), out)) return false;
  vr.x = out.a;
  vr.z = out.b;
  return true;
}

Vector2 Vector2Tool::Lerp(const Vector2& base, const Vector2& target, float t) {
  _v = base + (target - base) * engine::Mathf::Clamp01(t);
  return _v;
}
float Vector2Tool::Sign(const Vector2& p1, const Vector2& p2, const Vector2& p3) { return SignOf(Of(p1), Of(p2), Of(p3)); }
bool Vector2Tool::IsLeft(const Vector2& v, const Vector2& v1, const Vector2& v2) { return IsLeftOf(Of(v), Of(v1), Of(v2)); }
bool Vector2Tool::InTriangle(const Vector2& v, const Vector2& v1, const Vector2& v2, const Vector2& v3) {
  return InTriangleOf(Of(v), Of(v1), Of(v2), Of(v3));
}
bool Vector2Tool::InRectangle(const Vector2& v, const Vector2& v1, const Vector2& v2, const Vector2& v3,
                              const Vector2& v4) {
  return InRectangleOf(Of(v), Of(v1), Of(v2), Of(v3), Of(v4));
}
bool Vector2Tool::Intersection(const Vector2& a1, const Vector2& a2, const Vector2& b1, const Vector2& b2, Vector2& vr) {
  P out{};
  if (!IntersectionOf(Of(a1), Of(a2), Of(b1), Of(b2), out)) return false;
  vr = {out.a, out.b};
  return true;
}

int MathTool::Abs(int v) {
  // INT_MIN has no positive counterpart and negating it would overflow, so it comes back unchanged
  // and the result can be negative.
  if (v == INT_MIN) return v;
  return v < 0 ? -v : v;
}
