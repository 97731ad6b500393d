// Float helpers in the familiar engine vocabulary (degrees, clamps, lerps).
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// Stateless helpers that build on one another: the interpolations limit t through Clamp01, except
// LerpUnclamped, and the angle functions wrap through Repeat.
struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Epsilon = 1.401298e-45f;
  static constexpr float Infinity = INFINITY;

  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Equal ends would divide by zero, so they give 0.
  static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
  static float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
  }
  // floor rounds down, so negative input wraps upwards: Repeat(-30, 360) is 330. The clamp catches
  // rounding just outside the range.
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  // A triangle wave: for t = 3 and length 2, Repeat gives 3 and the result is 2 - |3 - 2| = 1.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
  }
  // Shortest signed difference between two angles in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    // From 10 to 350 this gives 340, which becomes -20.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
  }
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
  static bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, but at least about 9.5e-7 so that
    // values near zero can match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.0f);
  }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
  static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
  static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
};

}  // namespace engine
