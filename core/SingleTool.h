// Float helpers of the riding code: clamped and fixed-step approaches, angle
// folding, cutting to a decimal scale, and the display format of numbers.
#pragma once
#include <string>

#include "core/DoubleTool.h"

class SingleTool {
 public:
  static float Lerp(float base, float target, float t);
  // Moves by the step `v` toward the target without passing it.
  static float LerpValue(float base, float target, float v);
  // One reduction only: 600 gives 240.
  static float To180Angle(float a) { return a <= 180 ? a : a - 360; }
  // Cut toward zero to steps of 1 / value; never rounds up.
  static float CutPoint(float single, float value);
  // The number with thousands separators and one decimal, the same as DoubleTool.
  static std::string ToStringN_(float value) { return DoubleTool::ToStringN_(value); }
};
