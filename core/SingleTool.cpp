#include "core/SingleTool.h"

#include <cmath>


#include "engine/math/Mathf.h"
float SingleTool::Lerp(float base, float target, float t) { return engine::Mathf::Lerp(base, target, t); }

float SingleTool::LerpValue(float base, float target, float v) {
  if (base < target) {
    base += v;
    return base > target ? target : base;
  }
  if (base > target) {
    base -= v;
    return base < target ? target : base;
  }
  return base;
}

float SingleTool::CutPoint(float single, float value) {
  // Truncating in floating point gives the same result as a cut to a 32-bit
  // integer wherever that fits, and cannot overflow where it does not.
  return static_cast<float>(std::trunc(static_cast<double>(single) * value) / value);
}
