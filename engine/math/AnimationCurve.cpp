/*
 * Builds keyframe curves and evaluates them by finding the two keys around a time and blending
 * their values and tangents. The search needs keys sorted by time: AddKey keeps that order, the
 * constructor does not check it.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
  return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

void AnimationCurve::AddKey(float time, float value) {
  Keyframe k{time, value, 0, 0};
  // A new key goes before existing keys of the same time.
  auto it = std::lower_bound(keys.begin(), keys.end(), time, [](const Keyframe& a, float t) { return a.time < t; });
  keys.insert(it, k);
}

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // At s = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125. Tangents are slopes per unit of time,
  // hence the factor dt.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
