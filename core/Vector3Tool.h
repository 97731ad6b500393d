// Vector, angle and flat-geometry helpers of the riding and track code. The
// planar tests come for the x-y plane and, with the suffix Z, for the
// horizontal x-z plane of the y-up world. Main thread only: results also land
// in the shared scratch `_v`.
#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

// Apart from `_v` the class holds constants only, so calls depend on each other just through that
// scratch. Results come back by value, which means a later call cannot change a result the caller
// has already stored.
class Vector3Tool {
 public:
  // The unit directions fix the frame used here: x is right, y is up and z is forward. Being
  // constexpr, they are ready before any static object that uses them in its own initialiser.
  static constexpr engine::Vector3 back{0, 0, -1};
  static constexpr engine::Vector3 down{0, -1, 0};
  static constexpr engine::Vector3 forward{0, 0, 1};
  static constexpr engine::Vector3 left{-1, 0, 0};
  static constexpr engine::Vector3 one{1, 1, 1};
  static constexpr engine::Vector3 right{1, 0, 0};
  static constexpr engine::Vector3 up{0, 1, 0};
  static constexpr engine::Vector3 zero{0, 0, 0};
  // One object for the whole program. Distance leaves the difference v1 - v2 here and Lerp leaves
  // its result, so read or copy it before calling another helper.
  static inline engine::Vector3 _v{};

  static float Distance(const engine::Vector3& v1, const engine::Vector3& v2);
  static engine::Vector3 Lerp(const engine::Vector3& base, const engine::Vector3& target, float t);
  // `v` is a step length, not a fraction. Each component walks towards its own target and stops
  // there, so components with different gaps arrive at different times and the path need not be
  // straight.
  static engine::Vector3 LerpValue(const engine::Vector3& base, const engine::Vector3& target, float v);
  // Takes its argument by value, so the caller's angles stay as they were.
  static engine::Vector3 To180Angle(engine::Vector3 v);
  // Works on angles in degrees and goes the short way across the 0/360 seam instead of sweeping
  // back through 180.
  static engine::Vector3 LerpAngles(const engine::Vector3& base, const engine::Vector3& target, float t);
  static engine::Vector3 LerpAnglesValue(const engine::Vector3& base, const engine::Vector3& target, float v);
  // The result is in degrees. `n` decides only the sign: reversing it turns -90 into 90 for the
  // same two vectors.
  static float AngleSigned(const engine::Vector3& v1, const engine::Vector3& v2, const engine::Vector3& n);
  static engine::Vector3 Cross(const engine::Vector3& lhs, const engine::Vector3& rhs) {
    return engine::Vector3::Cross(lhs, rhs);
  }
  static float Dot(const engine::Vector3& lhs, const engine::Vector3& rhs) { return engine::Vector3::Dot(lhs, rhs); }
  // A zero vector has no direction: it normalises to zero, never to NaN.
  static engine::Vector3 normalize(const engine::Vector3& v);
  // A quarter turn about y that keeps the length: (0, 0, 1) becomes (1, 0, 0). Since y is carried
  // over, the result is perpendicular to `v` only when y is 0; (0, 1, 1) gives (1, 1, 0), which
  // still points upwards.
  static engine::Vector3 forward_to_right(const engine::Vector3& v) { return {v.z, v.y, -v.x}; }
  // Normally each component is drawn between its own two bounds. With sameX one value fills all
  // three, so y and z can lie outside the bounds given for them.
  static engine::Vector3 Random(const engine::Vector3& minVector, const engine::Vector3& maxVector, bool sameX);
  // Each component uniform over every finite float.
  static engine::Vector3 random();

  static float Sign(const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p3);
  static float SignZ(const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p3);
  static bool IsLeft(const engine::Vector3& v, const engine::Vector3& v1, const engine::Vector3& v2);
  // Looks along the line from v1 to v2, so swapping the two swaps the sides. A point exactly on
  // the line is not left of it, and height plays no part.
  static bool IsLeftZ(const engine::Vector3& v, const engine::Vector3& v1, const engine::Vector3& v2);
  static bool InTriangle(const engine::Vector3& v, const engine::Vector3& v1, const engine::Vector3& v2,
                         const engine::Vector3& v3);
  // The corners may run in either direction round the triangle. Heights are ignored, so a point
  // far above it still counts as inside.
  static bool InTriangleZ(const engine::Vector3& v, const engine::Vector3& v1, const engine::Vector3& v2,
                          const engine::Vector3& v3);
  static bool InRectangle(const engine::Vector3& v, const engine::Vector3& v1, const engine::Vector3& v2,
                          const engine::Vector3& v3, const engine::Vector3& v4);
  static bool InRectangleZ(const engine::Vector3& v, const engine::Vector3& v1, const engine::Vector3& v2,
                           const engine::Vector3& v3, const engine::Vector3& v4);
  // True when the segments meet; then the meeting point's plane coordinates go
  // to `vr` (its third coordinate stays). `vr` is untouched otherwise.
  static bool Intersection(const engine::Vector3& line1_v1, const engine::Vector3& line1_v2,
                           const engine::Vector3& line2_v1, const engine::Vector3& line2_v2, engine::Vector3& vr);
  // Segments that merely touch at an end do meet. Parallel ones that lie apart, and segments
  // shrunk to a single point, give false.
  static bool IntersectionZ(const engine::Vector3& line1_v1, const engine::Vector3& line1_v2,
                            const engine::Vector3& line2_v1, const engine::Vector3& line2_v2, engine::Vector3& vr);
};

class Vector2Tool {
 public:
  static constexpr engine::Vector2 one{1, 1};
  static constexpr engine::Vector2 right{1, 0};
  static constexpr engine::Vector2 up{0, 1};
  static constexpr engine::Vector2 zero{0, 0};
  static constexpr engine::Vector2 _0_0{0, 0};
  static constexpr engine::Vector2 _1_0{1, 0};
  static constexpr engine::Vector2 _0_1{0, 1};
  static constexpr engine::Vector2 _1_1{1, 1};
  // Separate from the scratch of Vector3Tool, so planar calls here do not disturb that one.
  static inline engine::Vector2 _v{};

  static engine::Vector2 Lerp(const engine::Vector2& base, const engine::Vector2& target, float t);
  static float Sign(const engine::Vector2& p1, const engine::Vector2& p2, const engine::Vector2& p3);
  static bool IsLeft(const engine::Vector2& v, const engine::Vector2& v1, const engine::Vector2& v2);
  static bool InTriangle(const engine::Vector2& v, const engine::Vector2& v1, const engine::Vector2& v2,
                         const engine::Vector2& v3);
  static bool InRectangle(const engine::Vector2& v, const engine::Vector2& v1, const engine::Vector2& v2,
                          const engine::Vector2& v3, const engine::Vector2& v4);
  static bool Intersection(const engine::Vector2& line1_v1, const engine::Vector2& line1_v2,
                           const engine::Vector2& line2_v1, const engine::Vector2& line2_v2, engine::Vector2& vr);
};

class Vector4Tool {
 public:
  static constexpr engine::Vector4 zero{0, 0, 0, 0};
};

class QuaternionTool {
 public:
  static constexpr engine::Quaternion identity{0, 0, 0, 1};
  // Clamps t to 0..1 first, so 1.5 gives the target and -1 the base. A NaN fails both comparisons
  // and is passed on.
  static engine::Quaternion Lerp(const engine::Quaternion& base, const engine::Quaternion& target, float t) {
    return engine::Quaternion::Lerp(base, target, t < 0 ? 0 : (t > 1 ? 1 : t));
  }
};

// The overloads are for int and float; a double argument converts equally well to both, so such a
// call does not compile.
class MathTool {
 public:
  // The most negative integer has no positive counterpart and comes back unchanged.
  static int Abs(int v);
  // Negative zero passes the `>= 0` test and keeps its sign, and NaN stays NaN.
  static float Abs(float v) { return v >= 0 ? v : 0 - v; }
};
