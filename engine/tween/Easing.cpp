/*
 * Turns linear progress into eased progress, one formula per curve. Most formulas don't clamp t,
 * so callers keep it within 0..1; the circular ones would take the root of a negative number
 * outside it. Results may leave 0..1 for the back and elastic curves. In-out curves join two
 * halves that meet at 0.5.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
constexpr float kHalfPi = Mathf::PI * 0.5f;

// Four parabolas that meet at height 1, each later one narrower and with a higher floor. 7.5625 is
// 2.75 squared, so the first reaches 1 at t = 1/2.75. At t = 0.5 the second applies: t becomes
// about -0.045 and the result about 0.766.
float BounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// Elastic curves with amplitude 1 and a period of 0.3 (0.45 for in-out).
float ElasticIn(float t, float period) {
  // At t = 0 the formula leaves a small remainder of the 2^-10 swing, so the ends are pinned to
  // exact values.
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  float s = period / 4;
  t -= 1;
  return -(std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * Mathf::PI) / period));
}
}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot) {
  // Looked up at each call, so a changed default also reaches running tweens that have no ease of
  // their own.
  if (ease == Ease::Unset) ease = TweenManager::defaultEaseType;
  if (ease == Ease::Unset) ease = Ease::OutQuad;
  switch (ease) {
    // Unset was replaced above, so only Linear arrives here.
    case Ease::Unset:
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(Mathf::PI * t) - 1);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      float u = t - 1;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      float u = t - 1;
      return 1 - 8 * u * u * u * u;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = t - 1;
      return u * u * u * u * u + 1;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16 * t * t * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * u * u * u * u * u + 1;
    }
    case Ease::InExpo:
      return t <= 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
      return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
      float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc:
      if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
      return 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
    case Ease::InElastic:
      return ElasticIn(t, 0.3f);
    case Ease::OutElastic:
      // The in curve turned about its centre; the bounce curves are derived from each other the
      // same way.
      return 1 - ElasticIn(1 - t, 0.3f);
    case Ease::InOutElastic:
      return t < 0.5f ? 0.5f * ElasticIn(2 * t, 0.45f) : 1 - 0.5f * ElasticIn(2 - 2 * t, 0.45f);
    case Ease::InBack:
      // Negative until t passes overshoot / (overshoot + 1), about 0.63 by default. At t = 0.5 it
      // gives about -0.088.
      return t * t * ((overshoot + 1) * t - overshoot);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((overshoot + 1) * u + overshoot) + 1;
    }
    case Ease::InOutBack: {
      float s = overshoot * 1.525f;
      if (t < 0.5f) {
        float u = 2 * t;
        return 0.5f * (u * u * ((s + 1) * u - s));
      }
      float u = 2 * t - 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::InBounce:
      return 1 - BounceOut(1 - t);
    case Ease::OutBounce:
      return BounceOut(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1 - BounceOut(1 - 2 * t)) : 0.5f * BounceOut(2 * t - 1) + 0.5f;
  }
  // Reached only by a value outside the enum, which is treated as linear.
  return t;
}

}  // namespace engine
