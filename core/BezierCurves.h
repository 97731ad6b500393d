// Points on linear and quadratic curves (t is not clamped).
#pragma once
#include "engine/math/Vector.h"

class BezierCurves {
 public:
  static engine::Vector3 GetPoint_LinearIntrepolation(const engine::Vector3& p0, const engine::Vector3& p1, float t);
  static float GetAmount_LinearIntrepolation(float p0, float p1, float t);
  // The end point is the second argument and the control point the third.
  static engine::Vector3 GetPoint_QuadraticBezier(const engine::Vector3& p0, const engine::Vector3& p2,
                                                  const engine::Vector3& p1, float t);
};
