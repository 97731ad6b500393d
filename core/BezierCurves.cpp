/*
 * Blends two or three values by weights that depend on t.
 */
#include "core/BezierCurves.h"

using engine::Vector3;

Vector3 BezierCurves::GetPoint_LinearIntrepolation(const Vector3& p0, const Vector3& p1, float t) {
  return p0 + (p1 - p0) * t;
}

float BezierCurves::GetAmount_LinearIntrepolation(float p0, float p1, float t) { return (p1 - p0) * t + p0; }

Vector3 BezierCurves::GetPoint_QuadraticBezier(const Vector3& p0, const Vector3& p2, const Vector3& p1, float t) {
  float u = 1 - t;
  // At t 0.5 the weights are 0.25, 0.5 and 0.25.
  return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}
